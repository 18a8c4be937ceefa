#pragma once
// `cgadraw --import IN --to OUT`: a picture to a screen image, or line art to a vector file.
#include <filesystem>
#include <string>

struct ImportRequest {
    std::filesystem::path input, output;
    int mode = 1;
    std::string dither = "auto";      // none, bayer4, bayer8, floyd, atkinson or auto
    std::string palette = "auto";     // auto or a number
    std::string background = "auto";  // auto or a number
};

// The whole conversion; the process exit status: 0 written, 1 the input could not be brought
// in or the output not written (one line names the file and why, and nothing is written),
// 2 a request that cannot be carried out as given. The choices go to standard output.
int import_file(const ImportRequest& request);
