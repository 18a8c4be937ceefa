#pragma once
// What the window's title says: the program, the drawing in hand, the current drive and its
// folder, then the host's status (a pending chord prefix, what was just written).
#include <filesystem>
#include <string>

#include "host/user_folder.h"

class WindowTitle {
  public:
    explicit WindowTitle(EnvironmentLookup environment) : environment_(std::move(environment)) {}

    // The folder empty: a drive with no disk in it.
    void set_drive(char letter, const std::filesystem::path& folder);
    void set_drawing(const std::string& name) { drawing_ = name; }
    void set_status(const std::string& status) { status_ = status; }

    std::string text() const;

  private:
    EnvironmentLookup environment_;
    std::string drive_ = "A:";
    std::string drawing_;
    std::string status_;
};
