// Draws the start-up logo with the program's own drawing services and writes it as the two
// screen image files that start-up loads: KOLTLOGO.1 (even lines, from offset 2037) and
// KOLTLOGO.2 (odd lines, from offset 10269), together covering pixel rows 50..150.
//
//   logomake OUTPUT_FOLDER [PREVIEW.png]
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/headless_host.h"
#include "platform/pc_services.h"
#include "platform/render.h"

namespace {

// The two halves end with the last even and odd lines of the band (rows 150 and 149).
constexpr int even_offset = 2037;
constexpr int odd_offset = 10269;
constexpr int even_length = scan_line_offset(150) + 80 - even_offset;
constexpr int odd_length = scan_line_offset(149) + 80 - odd_offset;
static_assert(even_length > 0 && odd_length > 0);

// Letters are built from bars on a grid of 4-pixel units; y 0 is the top of the small
// letters, 5 the base line, negative above (ascenders), above 5 below (descenders).
struct Bar {
    int x0, y0, x1, y1;
};
struct Letter {
    int width;
    std::array<Bar, 5> bars;
    int count;
};

constexpr int unit = 4;

constexpr Letter letter_c{4, {{{0, 0, 4, 1}, {0, 0, 1, 5}, {0, 4, 4, 5}}}, 3};
constexpr Letter letter_g{
    4, {{{0, 0, 4, 1}, {0, 0, 1, 5}, {0, 4, 4, 5}, {3, 0, 4, 8}, {0, 7, 4, 8}}}, 5};
constexpr Letter letter_a{
    4, {{{0, 0, 4, 1}, {3, 0, 4, 5}, {0, 2, 4, 3}, {0, 2, 1, 5}, {0, 4, 4, 5}}}, 5};
constexpr Letter letter_d{4, {{{3, -3, 4, 5}, {0, 0, 4, 1}, {0, 0, 1, 5}, {0, 4, 4, 5}}}, 4};
constexpr Letter letter_r{4, {{{0, 0, 1, 5}, {0, 0, 4, 1}, {3, 0, 4, 2}}}, 3};
constexpr Letter letter_w{5, {{{0, 0, 1, 5}, {2, 2, 3, 5}, {4, 0, 5, 5}, {0, 4, 5, 5}}}, 4};

void draw_letter(PcServices& pc, const Letter& letter, int left, int top, int colour) {
    for (int i = 0; i < letter.count; ++i) {
        const Bar& b = letter.bars[static_cast<std::size_t>(i)];
        pc.graphics.fill_box(left + b.x0 * unit, top + b.y0 * unit, left + b.x1 * unit - 1,
                             top + b.y1 * unit - 1, colour);
    }
}

// The name: "cga" in colour 3, "draw" in colour 1, each over a colour-2 shadow.
void draw_name(PcServices& pc, int left, int top) {
    const std::array<const Letter*, 7> name{&letter_c, &letter_g, &letter_a, &letter_d,
                                            &letter_r, &letter_a, &letter_w};
    for (int pass = 0; pass < 2; ++pass) {
        int x = left;
        for (std::size_t i = 0; i < name.size(); ++i) {
            const int colour = pass == 0 ? 2 : (i < 3 ? 3 : 1);
            const int shift = pass == 0 ? 2 : 0;
            draw_letter(pc, *name[i], x + shift, top + shift, colour);
            x += (name[i]->width + 1) * unit;
        }
    }
}

// A little landscape in a frame: a sun with rays over two hills.
void draw_picture(PcServices& pc) {
    pc.graphics.draw_box(24, 60, 112, 140, 2);
    pc.graphics.draw_box(26, 62, 110, 138, 2);
    pc.graphics.draw_circle(68, 88, 13, 3);
    pc.graphics.flood_fill(68, 88, 3, 3);
    constexpr std::array<std::array<int, 4>, 8> rays{{{68, 69, 68, 72},
                                                      {68, 104, 68, 107},
                                                      {46, 88, 50, 88},
                                                      {86, 88, 90, 88},
                                                      {53, 75, 56, 78},
                                                      {80, 78, 83, 75},
                                                      {53, 101, 56, 98},
                                                      {80, 98, 83, 101}}};
    for (const auto& r : rays) pc.graphics.draw_line(r[0], r[1], r[2], r[3], 3);
    pc.graphics.draw_line(27, 124, 48, 110, 1);
    pc.graphics.draw_line_to(66, 122, 1);
    pc.graphics.draw_line_to(90, 106, 1);
    pc.graphics.draw_line_to(109, 118, 1);
    pc.graphics.draw_line_to(109, 137, 1);
    pc.graphics.draw_line_to(27, 137, 1);
    pc.graphics.draw_line_to(27, 124, 1);
    pc.graphics.flood_fill(60, 130, 1, 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: logomake OUTPUT_FOLDER [PREVIEW.png]\n");
        return 2;
    }
    try {
        HeadlessHost host({});
        Machine machine;
        PcServices pc{host, machine};
        pc.files.disk().map_drive('A', std::filesystem::path(argv[1]));
        pc.graphics.set_screen_mode(1);
        pc.graphics.set_colors(8, 0);
        draw_picture(pc);
        draw_name(pc, 128, 70);
        pc.text.locate(15, 17);
        pc.text.print_text("keyboard drawing");
        pc.files.save_screen_image("A:KOLTLOGO.1", even_offset, even_length);
        pc.files.save_screen_image("A:KOLTLOGO.2", odd_offset, odd_length);
        if (argc == 3 && !write_png(argv[2], render_video(pc.graphics.adapter(), true))) {
            std::fprintf(stderr, "logomake: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const Fault& fault) {
        std::fprintf(stderr, "logomake: %s\n", fault_message(fault.code).c_str());
        return 1;
    }
    return 0;
}
