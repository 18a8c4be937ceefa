#pragma once
// Stroke fonts, drawing text in them, and text records.
#include <string>
#include <string_view>

#include "platform/fault.h"
#include "session/program.h"

// Whether a replayed text's glyphs are turned by the angle in its record (the player's
// replays all turn them) or drawn upright.
enum class GlyphTurn { recorded, upright };
// The player, for each "X" record: counts it (text_count + 1) and draws that text record.
void replay_text(Program& p, GlyphTurn turn);
// The current text and font for the variable cursor's N key: its number of characters and
// the font's cell size in font units. False when no text has been placed yet.
bool current_text_size(Program& p, float& characters, float& cell_width, float& cell_height);

// ---- stroke fonts
enum class FontUse { entry, replay };

// Makes glyph_table hold the font "FONT.<extension>" from the home folder, unless it is the
// one loaded already. Throws Fault (53 missing, 62 short, 54 a cell size below 1, 64 a bad
// name); on a fault the font in memory stays as it was and no file is left open.
void load_font(Program& p, const std::string& extension, FontUse use);
// The extension of the font in memory ("" when none is loaded).
std::string loaded_font_extension(const Session& s);
// True when the extension names the font in memory (without regard to case).
bool is_loaded_font(const Session& s, const std::string& extension);
// load_font, a fault reported the way disk faults are: false when the font could not be
// loaded, and the text is left out.
bool load_font_or_report(Program& p, const std::string& extension, FontUse use);

// ---- the text and lettering state (this folder owns them)
void set_text_scale(Session& s, float x, float y);
// Where and at what angle draw_text starts.
void set_text_placement(Session& s, float origin_x, float origin_y, float angle);
void set_font_ext(Session& s, std::string extension);
void set_typed_text(Session& s, std::size_t slot, std::string text);
// Set while the most recent text was entered in screen-create mode (kept in slot 0).
void set_loose_text(Session& s, bool loose);

// Draws the text from origin_x/origin_y at text_scale_x/y and text_angle in `colour`, then the
// cursor sprite once. Faults inside a stroke abandon that stroke only.
void draw_text(Program& p, std::string_view text);
void draw_glyph(Program& p, int index);  // 1..99: codes 32..130

struct TextPoint {
    float x = 0, y = 0;
};
TextPoint glyph_transform(const Session& s, float x, float y);

// ---- text records (100 characters; positions below are 1-based)
constexpr std::size_t text_record_length = 100;
constexpr std::size_t longest_text = 40;  // what a record's text field holds
constexpr int most_texts = 100;
// The slot of the most recent text: text_count, or 0 for one entered in screen-create mode.
int current_text_index(const Session& s);
// A number's text cut to `width`, kept readable with its magnitude.
std::string text_record_number(float value, std::size_t width);
void write_record_field(std::string& record, std::size_t position, std::size_t width,
                        std::string_view text);
std::string read_record_field(const std::string& record, std::size_t position, std::size_t width);
// The number a field holds (0 when it holds none).
float read_record_number(const std::string& record, std::size_t position, std::size_t width);
std::string trim_blanks(const std::string& text);
// The font a record names: position 1, or positions 82-84 when that is a blank.
std::string record_font(const std::string& record);
