/*
 * Builds the title afresh from the stored parts, so the setters may come in any order and an empty
 * drawing or status leaves no dash.
 */
#include "host/window_title.h"

void WindowTitle::set_drive(char letter, const std::filesystem::path& folder) {
    drive_ = std::string(1, letter) + ": " +
             (folder.empty() ? std::string("no disk") : folder_for_title(folder, environment_));
}

std::string WindowTitle::text() const {
    std::string title = "cgadraw - ";
    if (!drawing_.empty()) title += drawing_ + " - ";
    title += drive_;
    if (!status_.empty()) title += " - " + status_;
    return title;
}
