// Ctrl-F3: shows both file lists and deletes the file named, extension included.
#include <string>

#include "commands/commands.h"
#include "files/files.h"
#include "screen/screen.h"
#include "vector/vector.h"

namespace {

constexpr int location_delete = 7310;

}  // namespace

void delete_command(Program& p) {
    Session& s = p.session;
    const PictureScreen picture = enter_text_screen(p);
    list_picture_files(p);
    p.pc.graphics.set_colors(10, 0);
    p.pc.text.locate(21, 15);
    p.pc.text.print_text("DELETE FILE", true);
    p.pc.text.print_text("  Enter name to delete (include ext.)", true);
    p.pc.graphics.set_colors(12, 0);
    // The answer stays on its row of the text screen.
    set_vector_file_name(s, p.pc.text.input_line("", InputKind::text_item,
                                                 answer_room(p, "", InputKind::text_item, 80)));
    if (!s.lists.vector_file_name.empty()) {
        set_vector_file_name(s, s.files.default_drive + s.lists.vector_file_name);
        // The end below leaves the text screen the trap reports on.
        const FileStep deletion(p, TrapResume::on_text_screen);
        deletion.run([&] {
            at_location(location_delete, [&] { p.pc.files.delete_file(s.lists.vector_file_name); });
        });
    }
    leave_text_screen(p, picture);
}
