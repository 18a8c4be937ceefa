// Writing and reading screen image files.
#include "platform/screen_image.h"

#include <algorithm>

#include "platform/display_services.h"

namespace {

constexpr std::uint8_t image_mark = 0xFD;
constexpr std::uint16_t display_segment = 0xB800;
// The mark byte and three 16-bit words: 1 + 3 * 2.
constexpr std::size_t header_size = 7;
constexpr std::size_t record_size = 128;
constexpr std::uint8_t end_mark = 0x1A;

// Words go out low byte first, so 0xB800 is stored as 00 B8; the loader puts the length together
// in the same order.
void put_word(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

}  // namespace

std::vector<std::uint8_t> screen_image_file(const DisplayMemory& memory, int offset, int length) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(header_size + static_cast<std::size_t>(length) + record_size);
    bytes.push_back(image_mark);
    put_word(bytes, display_segment);
    put_word(bytes, static_cast<std::uint16_t>(offset));
    put_word(bytes, static_cast<std::uint16_t>(length));
    bytes.insert(bytes.end(), memory.begin() + offset, memory.begin() + offset + length);
    bytes.push_back(end_mark);
    // Rounds up to whole records: 16000 image bytes make 16008 with header and end mark, which
    // grows to 126 records, 16128 bytes.
    bytes.resize((bytes.size() + record_size - 1) / record_size * record_size, end_mark);
    return bytes;
}

void DisplayServices::save_screen_image(std::string_view name, int offset, int length) {
    if (offset < 0 || length < 0 || offset + length > display_memory_size) throw Fault{fault_illegal_call, 0};
    disk_.write_bytes(name, screen_image_file(adapter_.memory, offset, length));
}

// The segment and offset stored in the file are not used; the offset argument alone decides where
// the image lands.
void DisplayServices::load_screen_image(std::string_view name, int offset) {
    if (offset < 0 || offset >= display_memory_size) throw Fault{fault_illegal_call, 0};
    // The header's length is a 16-bit word, so no image needs more than this.
    const std::vector<std::uint8_t> bytes = disk_.read_bytes(name, header_size + 0xFFFF);
    if (bytes.empty() || bytes[0] != image_mark) throw Fault{fault_bad_file_mode, 0};
    if (bytes.size() < header_size) throw Fault{fault_input_past_end, 0};
    const std::size_t length = bytes[5] | (bytes[6] << 8);
    // Goes by the header's length, so the end mark and filler of a complete file are not copied.
    const std::size_t present = std::min(length, bytes.size() - header_size);
    // Bytes that would land past the end of display memory are dropped.
    const std::size_t fits = std::min(present, static_cast<std::size_t>(display_memory_size - offset));
    begin_watch(0, 199);
    std::copy_n(bytes.begin() + header_size, fits, adapter_.memory.begin() + offset);
    end_watch({PrimitiveKind::image, 0, 0, 0, 0, 0});
    // Tested after the copy, so a cut file still leaves its bytes in display memory: with 16000
    // promised and 9000 there, up to 9000 land before the fault.
    if (present < length) throw Fault{fault_input_past_end, 0};
}
