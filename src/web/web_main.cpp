// The page's program: the drawing program on the web host, with drives A: and B: in folders
// the page keeps in the browser's store and the program's files (fonts, logos) in its home.
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/key_script.h"
#include "platform/display_services.h"
#include "recovery/recovery.h"
#include "dispatch/dispatch.h"
#include "web/page_bridge.h"
#include "web/web_host.h"

namespace {

// The folders page.js mounts and fills before the program starts.
constexpr const char* drive_a = "/drives/A";
constexpr const char* drive_b = "/drives/B";
constexpr const char* home = "/program";
constexpr const char* state = "/drives/state";  // kept in the browser with the drives

std::vector<std::string> script_keys(const std::string& script) {
    try {
        return parse_key_script(script);
    } catch (const KeyScriptError& e) {
        page_status(("the key script of the address was not used: " + std::string(e.what()))
                        .c_str());
        return {};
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
    DisplayServices pc(host);
    pc.disk().map_drive('A', drive_a);
    pc.disk().map_drive('B', drive_b);
    pc.disk().set_home({home});
    pc.disk().on_files_changed(page_store_drives);
    auto program = std::make_unique<Program>(pc);
    // The unsaved drawing is kept as the window keeps it, so that a closed tab loses nothing;
    // a replayed script keeps none, as a headless run.
    std::optional<RecoveryCopy> recovery;
    if (!host.replaying())
        recovery = claim_recovery_copy(state, [](const std::string& line) { page_status(line.c_str()); });
    if (recovery) recovery->changed = page_store_drives;
    std::string ending = "The program has ended. Reload the page to start it again.";
    try {
        start_up(*program, recovery ? &*recovery : nullptr);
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
    host.finish_script(pc.adapter());
    page_program_ended(ending.c_str());
    return 0;
}
