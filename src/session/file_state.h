#pragma once
// The default drive, the creation mode and the file lists. Owners: files/ (set_create_mode)
// and commands/ (the drive and the list section, which only the file commands change).
#include <string>

struct FileState {
    std::string default_drive = "A:";
    // The number typed at the creation toggle, shown there again as typed: 2 is screen create
    // (nothing recorded), any other value records.
    float create_mode = 1;
    int list_section = 0;  // 1 while the vector files are listed, 2 the screen images
};
