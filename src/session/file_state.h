#pragma once
// The default drive, the creation mode and the file lists. Owner: files/.
#include <string>

struct FileState {
    std::string default_drive = "A:";
    float create_mode = 1;
    int list_section = 0;  // 1 while the vector files are listed, 2 the screen images
};
