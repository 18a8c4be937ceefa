// Stand-ins for services not built yet. Each owner deletes its stand-ins as it builds them.
#include "platform/char_font.h"
#include "platform/display_services.h"
#include "platform/number_text.h"
#include "platform/render.h"

// ---- graphics, adapter, renderer (owner: graphics)
void DisplayServices::draw_circle(int, int, int, int, std::optional<double>) {}
void DisplayServices::flood_fill(int, int, int, int) {}
void DisplayServices::draw_macro(std::string_view) {}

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

// ---- speaker (owner: hosts)
void DisplayServices::play_tune(std::string_view) {}
void DisplayServices::tone(double, double) {}
void DisplayServices::beep() {}
double DisplayServices::random_unit() { return 0; }

// ---- help screens (owner: help pages)
void DisplayServices::show_help_screen(int) {}
