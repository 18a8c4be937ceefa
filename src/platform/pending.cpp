// Stand-ins for services not built yet. Each owner deletes its stand-ins as it builds them.
#include "platform/char_font.h"
#include "platform/display_services.h"
#include "platform/number_text.h"
#include "platform/render.h"

// ---- graphics, adapter, renderer (owner: graphics)
DisplayServices::DisplayServices(Host& host) : host_(host) {}
void DisplayServices::set_screen_mode(int mode) { mode_ = mode; }
void DisplayServices::clear_screen() {}
void DisplayServices::set_colors(std::optional<int>, std::optional<int>) {}
void DisplayServices::set_text_colors(int, int) {}
void DisplayServices::set_mode_control(std::uint8_t) {}
void DisplayServices::set_color_select(std::uint8_t) {}
void DisplayServices::draw_line(int, int, int, int, int) {}
void DisplayServices::draw_line_to(int, int, int) {}
void DisplayServices::draw_box(int, int, int, int, int) {}
void DisplayServices::fill_box(int, int, int, int, int) {}
void DisplayServices::plot(int, int, int) {}
int DisplayServices::read_pixel(int, int) const { return 0; }
void DisplayServices::draw_circle(int, int, int, int, std::optional<double>) {}
void DisplayServices::flood_fill(int, int, int, int) {}
void DisplayServices::get_block(int, int, int, int, BlockArray) {}
void DisplayServices::put_block(int, int, ConstBlockArray, int) {}
void DisplayServices::draw_macro(std::string_view) {}
void DisplayServices::screen_buffer_move(int) {}
std::uint32_t standard_colour(int) { return 0; }
std::vector<std::uint32_t> render_frame(const Adapter&, bool) {
    return std::vector<std::uint32_t>(frame_width * frame_height);
}
bool write_png(const char*, const std::vector<std::uint32_t>&) { return false; }

// ---- text output and the 8x8 character set (owner: text output)
void DisplayServices::locate(int, int, std::optional<bool>) {}
void DisplayServices::print_text(std::string_view, bool) {}
void DisplayServices::print_number(double, bool) {}
void DisplayServices::print_formatted(std::string_view, std::initializer_list<double>, bool) {}
const std::array<std::uint8_t, 8>& char_glyph(std::uint8_t) {
    static const std::array<std::uint8_t, 8> blank{};
    return blank;
}

// ---- keyboard, input, numbers, disk (owner: input and disk)
std::string DisplayServices::read_key() { return host_.poll_key(adapter_).value_or(""); }
char DisplayServices::wait_key() { return 0; }
std::string DisplayServices::input_line(std::string_view, InputKind) { return ""; }
void DisplayServices::set_num_lock() {}
void DisplayServices::open_file(int, std::string_view, FileMode) { throw Fault{53, 0}; }
std::string DisplayServices::read_item(int) { return ""; }
void DisplayServices::write_item(int, std::string_view) {}
bool DisplayServices::end_of_file(int) { return true; }
void DisplayServices::close_files(std::optional<int>) {}
void DisplayServices::list_files(std::string_view) { throw Fault{53, 0}; }
void DisplayServices::delete_file(std::string_view) { throw Fault{53, 0}; }
void DisplayServices::save_screen_image(std::string_view, int, int) {}
void DisplayServices::load_screen_image(std::string_view, int) {}
void DisplayServices::end_program() { throw ProgramEnded{}; }
Disk::Disk() = default;
Disk::~Disk() = default;
struct Disk::OpenFile {};
std::string number_text(float) { return " 0"; }
float read_number(std::string_view) { return 0; }
bool is_number(std::string_view) { return true; }
int to_int(double v) { return static_cast<int>(v); }
std::string fault_message(int) { return "Unprintable error"; }

// ---- speaker (owner: hosts)
void DisplayServices::play_tune(std::string_view) {}
void DisplayServices::tone(double, double) {}
void DisplayServices::beep() {}
double DisplayServices::random_unit() { return 0; }

// ---- help screens (owner: help pages)
void DisplayServices::show_help_screen(int) {}
