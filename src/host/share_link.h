#pragma once
// Drawings shared as links: the page's address index.html#pic=DATA carries a vector file and
// the parts it links to. DATA is the files packed one after the other (each its 8.3 name, a
// line feed, its length in decimal, a line feed, its bytes; the drawing's first part first),
// compressed as raw deflate and written in base64url without padding. The page inflates it
// itself (the browser's DecompressionStream), so only the native side compresses here.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct SharedFile {
    std::string name;   // 8.3, upper case, no drive
    std::string bytes;  // the file as stored
    bool operator==(const SharedFile&) const = default;
};

struct ShareError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Most parts a link carries, and most bytes its files hold together: a drawing of the
// program's largest chain of links fits well within both.
constexpr std::size_t most_shared_files = 1000;
constexpr std::size_t most_shared_bytes = 16 << 20;

// The vector file and the parts it links to, as a load follows them: each part's link element
// names the next, in the same folder. Throws ShareError when the file cannot be read or a link
// names a part outside its folder.
std::vector<SharedFile> linked_drawing(const std::filesystem::path& file);

std::string pack_shared_files(const std::vector<SharedFile>& files);
// The files of a packed link, every name checked to be a plain 8.3 name; throws ShareError.
std::vector<SharedFile> unpack_shared_files(std::string_view packed);

std::string base64url(std::string_view bytes);

// base + "#pic=" + DATA for the drawing (native only: zlib compresses).
std::string share_link(const std::filesystem::path& file, const std::string& base);
