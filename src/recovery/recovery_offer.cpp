// After the start notice: the question whether to restore the drawing a run left unsaved.
#include "frame/frame.h"
#include "player/player.h"
#include "recovery/recovery.h"
#include "recovery/recovery_file.h"
#include "screen/screen.h"
#include "vector/vector.h"

namespace {

constexpr WindowRect question_window{34, 51, 282, 96};

// True for yes. A close request leaves the question unanswered: the copy stays for next time.
std::optional<bool> ask_restore(Program& p, const RecoveredDrawing& drawing) {
    PromptWindow window(p, question_window, WindowStyle::block);
    std::optional<bool> answer;
    for (;;) {
        print_at(p, 8, 7, "Unsaved drawing found");
        print_at(p, 9, 7, "from a run that ended.");
        if (!drawing.came_from.empty()) print_at(p, 10, 7, "Changes to " + drawing.came_from);
        p.pc.text.locate(11, 7);
        const std::string typed = input_in_window(p, "RESTORE IT (Y/N)", InputKind::text_item);
        if (p.pc.text.close_requested()) break;
        if (typed == "Y" || typed == "y" || typed == "N" || typed == "n") {
            answer = typed == "Y" || typed == "y";
            break;
        }
        window.clear();
    }
    window.close();
    return answer;
}

void restore(Program& p, const RecoveredDrawing& drawing) {
    Session& s = p.session;
    if (drawing.display_mode == 2 && s.display.mode != 2) reset_for_mode(p, 2);
    load_vector_lines(p, drawing.lines);  // the header brings back the colours
    // The drawing goes on as it was: a linked one in its part, saved under its own name, and
    // unsaved until a save.
    set_vector_file_name(s, drawing.vector_file_name);
    set_link_count(s, drawing.link_count);
    note_lists_unsaved_from(s, drawing.came_from);
}

}  // namespace

bool offer_recovery(Program& p, RecoveryCopy& copy) {
    if (copy.file.empty()) return false;
    if (const std::optional<RecoveredDrawing> drawing = read_recovery_copy(copy.file, copy)) {
        const std::optional<bool> yes = ask_restore(p, *drawing);
        if (!yes) return false;
        if (!*yes) {
            discard_recovery_copy(copy);
            return false;
        }
        restore(p, *drawing);
        copy.written = drawing->text;  // kept as it is until the drawing changes
        return true;
    }
    // A copy another run kept beside the folder's own, left when that run ended: this run
    // takes it over, into its own copy, or discards it.
    for (const LeftCopy& left : copies_left_beside(copy)) {
        const std::optional<RecoveredDrawing> drawing = read_recovery_copy(left.file, copy);
        if (!drawing) continue;
        const std::optional<bool> yes = ask_restore(p, *drawing);
        if (!yes) return false;
        if (*yes) {
            restore(p, *drawing);
            keep_recovery_copy(p.session, copy);
            if (copy.written.empty()) return true;  // not kept here: the other copy stays
        }
        std::error_code ignored;
        std::filesystem::remove(left.file, ignored);
        return *yes;
    }
    return false;
}
