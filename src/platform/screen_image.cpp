// Writing and reading screen image files.
#include "platform/screen_image.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "platform/file_services.h"

namespace {

// Display memory goes to disk as a 7-byte header, the raw bytes, an end mark and filler up to a
// whole record, and comes back by the same layout. Saving checks the range first, because the
// builder indexes memory unchecked; it passes no colours. Loading checks the header, copies into
// the adapter's memory inside a graphics watch, then looks for a colours line behind the end mark.
constexpr std::uint8_t image_mark = 0xFD;
constexpr std::uint16_t display_segment = 0xB800;
constexpr std::size_t header_size = 7;
constexpr std::size_t record_size = 128;
constexpr std::uint8_t end_mark = 0x1A;

// Low byte first, the order in which the loader rebuilds the length: 0xB800 is stored as 00 B8.
void put_word(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// "CGADRAW COLOURS 1 0 16" and a line end: mode, palette, background.
constexpr std::string_view colours_tag = "CGADRAW COLOURS ";

std::string colours_line(const ImageColours& c) {
    return std::string(colours_tag) + std::to_string(c.mode) + " " + std::to_string(c.palette) +
           " " + std::to_string(c.background) + "\r\n";
}

// One number of at most 3 digits, then `end`; false when the text is not that.
bool read_field(std::string_view& text, int& value, char end) {
    // Four characters are enough for three digits and the delimiter, so a longer number runs into
    // the limit and is refused.
    const char* last = text.data() + std::min<std::size_t>(text.size(), 4);
    const auto [next, error] = std::from_chars(text.data(), last, value);
    // The test against `last` must come before `*next`, which would otherwise read past the text
    // when a number ends it.
    if (error != std::errc() || next == text.data() || next - text.data() > 3 || next == last ||
        *next != end)
        return false;
    // The delimiter goes too, so the next call starts on a number: "1 0 16" becomes "0 16", then
    // "16".
    text.remove_prefix(static_cast<std::size_t>(next - text.data()) + 1);
    return true;
}

}  // namespace

std::optional<ImageColours> kept_image_colours(std::span<const std::uint8_t> trailer) {
    // Ordinary filler, a missing mark or a damaged line all mean "no colours kept", not a fault.
    if (trailer.empty() || trailer[0] != end_mark) return std::nullopt;
    std::string_view text(reinterpret_cast<const char*>(trailer.data()) + 1,
                          std::min<std::size_t>(trailer.size() - 1, 40));
    if (text.substr(0, colours_tag.size()) != colours_tag) return std::nullopt;
    text.remove_prefix(colours_tag.size());
    ImageColours c;
    if (!read_field(text, c.mode, ' ') || !read_field(text, c.palette, ' ') ||
        !read_field(text, c.background, '\r'))
        return std::nullopt;
    if (c.mode < 1 || c.mode > 2 || c.palette > 3 || c.background > 255) return std::nullopt;
    return c;
}

std::vector<std::uint8_t> screen_image_file(const DisplayMemory& memory, int offset, int length,
                                            const std::optional<ImageColours>& colours) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(header_size + static_cast<std::size_t>(length) + record_size);
    bytes.push_back(image_mark);
    put_word(bytes, display_segment);
    put_word(bytes, static_cast<std::uint16_t>(offset));
    put_word(bytes, static_cast<std::uint16_t>(length));
    bytes.insert(bytes.end(), memory.begin() + offset, memory.begin() + offset + length);
    bytes.push_back(end_mark);
    if (colours) {
        const std::string line = colours_line(*colours);
        bytes.insert(bytes.end(), line.begin(), line.end());
    }
    // Rounds up to whole records: 16384 image bytes make 7 + 16384 + 1 = 16392, which becomes 129
    // records or 16512 bytes. An exact multiple gains nothing.
    bytes.resize((bytes.size() + record_size - 1) / record_size * record_size, end_mark);
    return bytes;
}

void FileServices::save_screen_image(std::string_view name, int offset, int length) {
    if (offset < 0 || length < 0 || offset + length > display_memory_size)
        throw Fault{fault_illegal_call, 0};
    machine_.disk.write_bytes(name, screen_image_file(machine_.adapter.memory, offset, length));
}

std::optional<ImageColours> FileServices::load_screen_image(std::string_view name, int offset) {
    // The caller's offset decides where the picture lands; the segment and offset in the header
    // are not consulted.
    if (offset < 0 || offset >= display_memory_size) throw Fault{fault_illegal_call, 0};
    // The header's length is a 16-bit word, so no image needs more than this.
    const std::vector<std::uint8_t> bytes = machine_.disk.read_bytes(name, header_size + 0xFFFF);
    if (bytes.empty() || bytes[0] != image_mark) throw Fault{fault_bad_file_mode, 0};
    if (bytes.size() < header_size) throw Fault{fault_input_past_end, 0};
    const std::size_t length = bytes[5] | (bytes[6] << 8);
    // Leaves out the end mark and filler behind the image, and is smaller than `length` when the
    // file was cut short.
    const std::size_t present = std::min(length, bytes.size() - header_size);
    // Bytes that would land past the end of display memory are dropped.
    const std::size_t fits =
        std::min(present, static_cast<std::size_t>(display_memory_size - offset));
    graphics_.begin_watch(PrimitiveKind::image, 0, 199);
    std::copy_n(bytes.begin() + header_size, fits, machine_.adapter.memory.begin() + offset);
    graphics_.end_watch({PrimitiveKind::image, 0, 0, 0, 0, 0});
    // Raised only after the copy, so a cut file still shows the part it has. Passing this test
    // also keeps the subspan below within the bytes read.
    if (present < length) throw Fault{fault_input_past_end, 0};
    return kept_image_colours(std::span(bytes).subspan(header_size + length));
}
