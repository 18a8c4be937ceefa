// The whole program driven by a key script of any content through the headless host, from
// its start-up on. No key sequence may lead to a fault that nothing handles.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "dispatch/dispatch.h"
#include "fuzz_session.h"

namespace {

constexpr std::size_t most_keys = 3000;  // keeps one input well inside a second

// The files of the home folder and their sizes: no key may change them, since every name the
// user types lies on a drive.
std::map<std::string, std::uintmax_t> home_files() {
    std::map<std::string, std::uintmax_t> files;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz_folders().home))
        files[entry.path().filename().string()] = entry.file_size();
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> keys =
        keys_from_script(std::string_view(reinterpret_cast<const char*>(data), size));
    if (keys.size() > most_keys) keys.resize(most_keys);
    static const std::map<std::string, std::uintmax_t> home_before = home_files();
    clear_drive_a();
    static FuzzProgram fuzz;
    const FuzzProgram::Input input(fuzz);
    try {
        fuzz.run(std::move(keys), [](Program& p) { main_loop(p); });
    } catch (const Fault& fault) {
        std::fprintf(stderr, "unhandled fault %d at %d\n", fault.code, fault.where);
        std::abort();
    }
    if (home_files() != home_before) {
        std::fprintf(stderr, "the home folder was written to\n");
        std::abort();
    }
    return 0;
}
