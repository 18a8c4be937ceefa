#include "host/screenshot.h"

#include <cctype>
#include <cstdio>
#include <set>

#include "platform/picture_as_seen.h"
#include "platform/render.h"

namespace {
constexpr int last_number = 9999;
}

std::string next_screenshot_name(const std::filesystem::path& folder) {
    std::set<std::string> taken;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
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

std::filesystem::path write_screenshot(const std::filesystem::path& folder, const Adapter& adapter,
                                       bool blink_on) {
    std::string name = next_screenshot_name(folder);
    if (name.empty()) return {};
    std::filesystem::path path = folder / name;
    if (!write_png(path.c_str(), seen_width, seen_height, picture_as_seen(adapter, blink_on)))
        return {};
    return path;
}
