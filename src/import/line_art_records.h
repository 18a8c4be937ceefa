#pragma once
// Line art written as a vector file of line, box and circle records, through the recorder the
// drawing commands use; a list that fills continues in linked parts, as Link makes them.
#include <filesystem>
#include <string>

#include "import/line_art.h"

struct ArtRecords {
    int shapes = 0;   // shapes drawn
    int records = 0;  // records written
    int parts = 1;    // files: the first and its linked parts
    int palette = 0, background = 8;
};

// `output` is NAME.PIC with an 8.3 name in an existing folder; throws ImportError when the
// file cannot be written (the reason says why).
ArtRecords write_line_art(const LineArt& art, int mode, const std::filesystem::path& output);
