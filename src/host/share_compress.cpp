// The native half of share links: zlib's raw deflate, which the page's DecompressionStream
// ("deflate-raw") reads.
#include <zlib.h>

#include "host/share_link.h"

namespace {

// Compresses in a single call: deflateBound makes room for the worst case, so Z_FINISH can reach
// Z_STREAM_END without a loop. The negative window bits leave out zlib's header and checksum, as
// raw deflate requires.
std::string raw_deflate(const std::string& bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw ShareError("the compressor did not start");
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // total_out is read before deflateEnd, and the stream is released before the result is judged,
    // so the throw below does not skip that.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw ShareError("the drawing could not be compressed");
    return out;
}

}  // namespace

std::string share_link(const std::filesystem::path& file, const std::string& base) {
    return base + "#pic=" + base64url(raw_deflate(pack_shared_files(linked_drawing(file))));
}
