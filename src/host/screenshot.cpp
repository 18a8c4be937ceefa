/*
 * Saves the screen under the next free name; an empty path means either that no name was left or
 * that writing the PNG failed.
 */
#include "host/screenshot.h"

#include "platform/picture_as_seen.h"
#include "platform/render.h"

std::filesystem::path write_screenshot(const std::filesystem::path& folder, const Adapter& adapter,
                                       bool blink_on) {
    std::string name = next_screenshot_name(folder);
    if (name.empty()) return {};
    std::filesystem::path path = folder / name;
    if (!write_png(path.c_str(), seen_width, seen_height, picture_as_seen(adapter, blink_on)))
        return {};
    return path;
}
