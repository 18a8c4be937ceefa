// The page's program: the drawing program on the web host, with drives A: and B: in folders
// the page keeps in the browser's store and the program's files (fonts, logos) in its home.
// A drawing shared as a link goes on drive S:, kept with the others.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dispatch/dispatch.h"
#include "host/key_script.h"
#include "host/share_link.h"
#include "platform/dos_name.h"
#include "platform/machine.h"
#include "recovery/recovery.h"
#include "web/page_bridge.h"
#include "web/web_host.h"

namespace {

// The folders page.js mounts and fills before the program starts.
constexpr const char* drive_a = "/drives/A";
constexpr const char* drive_b = "/drives/B";
constexpr const char* drive_shared = "/drives/S";
constexpr const char* home = "/program";
constexpr const char* state = "/drives/state";  // kept in the browser with the drives

std::vector<std::string> script_keys(const std::string& script) {
    try {
        return parse_key_script(script);
    } catch (const KeyScriptError& e) {
        page_status(
            ("the key script of the address was not used: " + std::string(e.what())).c_str());
        return {};
    }
}

// The link's files on S:, replacing files of the same names; the name to open, or "".
std::string take_shared_drawing() {
    const std::string packed = page_shared_drawing();
    if (packed.empty()) return "";
    try {
        const std::vector<SharedFile> files = unpack_shared_files(packed);
        std::filesystem::create_directories(drive_shared);
        for (const SharedFile& file : files) {
            std::FILE* out =
                std::fopen((std::filesystem::path(drive_shared) / file.name).c_str(), "wb");
            const bool written = out && std::fwrite(file.bytes.data(), 1, file.bytes.size(), out) ==
                                            file.bytes.size();
            if (out && std::fclose(out) != 0) throw ShareError(file.name + " could not be written");
            if (!written) throw ShareError(file.name + " could not be written");
        }
        page_store_drives();
        return "S:" + files.front().name;
    } catch (const ShareError& e) {
        page_status(
            ("the shared drawing of the address was not opened: " + std::string(e.what())).c_str());
        return "";
    }
}

// The host folder of a drive letter of the page.
std::filesystem::path drive_folder(char letter) {
    return letter == 'B' ? drive_b : letter == 'S' ? drive_shared : drive_a;
}

// The Share button: the drawing as last saved, with its linked parts. A change since the save
// would be missing from the link, so it asks for the save first.
void share_drawing(const Session& s, bool unsaved) {
    const std::string& name = s.lists.vector_file_name;
    const auto file = name.size() > 2 && name[1] == ':' ? dos_name(name.substr(2)) : std::nullopt;
    if (!file || unsaved) {
        page_status("save the drawing as a vector file (Ctrl-F2), then share it");
        return;
    }
    // A linked drawing is shared from its first part, named as the first link named it.
    std::string first = *file;
    if (s.lists.link_count > 0 && first.size() >= 3) first.replace(first.size() - 3, 3, "PIC");
    try {
        page_share(
            pack_shared_files(linked_drawing(drive_folder(name[0]) / host_file_name(first))));
    } catch (const ShareError& e) {
        page_status(("the drawing could not be shared: " + std::string(e.what())).c_str());
    }
}

}  // namespace

int main() {
    // New files readable and writable by their owner and readable by others, as on a desktop.
    ::umask(022);
    const bool dump = page_wants_dump();
    const std::string script = page_key_script();
    std::function<void(const Adapter&)> script_done;
    if (dump)
        script_done = [](const Adapter& adapter) {
            page_dump(adapter.memory.data(), static_cast<int>(adapter.memory.size()));
        };
    else if (!script.empty())
        script_done = [](const Adapter&) {};
    WebHost host(script_keys(script), drive_a, script_done);
    Machine machine;
    machine.disk.map_drive('A', drive_a);
    machine.disk.map_drive('B', drive_b);
    machine.disk.map_drive('S', drive_shared);
    machine.disk.set_home({home});
    machine.disk.on_files_changed(page_store_drives);
    auto program = std::make_unique<Program>(host, machine);
    // The unsaved drawing is kept as the window keeps it, so that a closed tab loses nothing;
    // a replayed script keeps none, as a headless run.
    std::optional<RecoveryCopy> recovery;
    if (!host.replaying())
        recovery =
            claim_recovery_copy(state, [](const std::string& line) { page_status(line.c_str()); });
    // The copy is there exactly while the drawing differs from the file it was last saved to
    // or loaded from: then leaving the page asks first.
    if (recovery)
        recovery->changed = [&recovery] {
            page_store_drives();
            page_unsaved(!recovery->written.empty());
        };
    host.on_share([&] { share_drawing(program->session, recovery && !recovery->written.empty()); });
    const std::string shared = take_shared_drawing();
    std::string ending = "The program has ended. Reload the page to start it again.";
    try {
        start_up(*program, recovery ? &*recovery : nullptr, shared);
    } catch (const RunEnded&) {
    } catch (const ProgramEnded&) {
        if (recovery) discard_recovery_copy(*recovery);  // the exit question answered
        page_store_drives();
    } catch (const Fault& fault) {
        ending = "The program stopped: " + fault_message(fault.code) +
                 (fault.where != 0 ? " in " + std::to_string(fault.where) : "") +
                 ". Reload the page to start it again.";
    } catch (const std::exception& e) {
        ending = std::string("The program stopped on an internal error: ") + e.what() +
                 ". Reload the page to start it again.";
    }
    // A run that ends inside the script still gives its dump.
    host.finish_script(machine.adapter);
    page_program_ended(ending.c_str());
    return 0;
}
