/*
 * Lists the folder once, then returns the lowest number whose name is not in that list, so gaps
 * left by deleted files are filled first.
 */
#include <cctype>
#include <cstdio>
#include <set>

#include "host/screenshot.h"

namespace {
constexpr int last_number = 9999;
}

std::string next_screenshot_name(const std::filesystem::path& folder) {
    std::set<std::string> taken;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Upper case like the names tried below, so cga0001.png counts as taken.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        taken.insert(name);
    }
    for (int n = 1; n <= last_number; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "CGA%04d.PNG", n);
        if (!taken.count(name)) return name;
    }
    return {};
}
