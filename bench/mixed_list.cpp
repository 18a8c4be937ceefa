/*
 * Builds the inputs of the replay benchmarks: a command list, the two captured images and a
 * deformation. The list is made by walking a fixed string of record letters, with a small seeded
 * generator supplying the positions. The current colour and the last box are carried from record
 * to record, so that a fill lands inside the box before it and stops at its colour. Text is
 * appended to one element until the next record would not fit, then the next element is begun.
 */
#include "mixed_list.h"

#include <string>

#include "vector/vector.h"

namespace {

constexpr std::size_t element_length = 254;

struct Numbers {
    unsigned state;
    int below(int n) {
        // Unsigned arithmetic is needed here: the product is meant to wrap.
        state = state * 1664525u + 1013904223u;
        // The low eight bits are dropped because they repeat soonest. The result is 0 to n - 1, so
        // n must be above zero.
        return static_cast<int>((state >> 8) % static_cast<unsigned>(n));
    }
    // Both ends are included: between(1, 3) is 1 + below(3), so 1, 2 or 3.
    int between(int low, int high) { return low + below(high - low + 1); }
};

std::string point(int x, int y) {
    return number_field(static_cast<float>(x)) + number_field(static_cast<float>(y));
}

// One turn of the mix: 32 records, one box filled inside it.
constexpr const char* mix = "cLLlLBPLcLLCLDLlcLGLTLLcLlCLLLcL";

}  // namespace

// The count of elements must be at least 1 and no more than the list holds, since the end is found
// by equality after a step forward.
int fill_mixed_list(Session& s, unsigned seed, int elements) {
    Numbers n{seed};
    for (std::string& element : s.lists.command_list) element.clear();
    s.lists.command_list[0] = "    A2";
    int colour = 3;
    int box_x = 0, box_y = 0, box_w = 0, box_h = 0;
    // Starts at 1 for the "A2" already placed in the first element.
    int records = 1;
    std::size_t element = 0;
    for (std::size_t k = 0;; ++k) {
        std::string record;
        switch (mix[k % 32]) {
            case 'c': {
                colour = n.between(1, 3);
                record = colour == 1 ? "]" : colour == 2 ? "'" : "`";
                break;
            }
            case 'L':
            case 'l': {
                // Every third line ends off the screen, in any direction.
                const bool off = n.below(3) == 0;
                // The wider range also covers the screen, so some of these ends still land on it.
                const int x = off ? n.between(-120, 440) : n.between(3, 316);
                const int y = off ? n.between(-90, 290) : n.between(3, 194);
                record = std::string(1, mix[k % 32]) + point(x, y);
                break;
            }
            case 'B': {
                box_w = n.between(12, 60);
                box_h = n.between(10, 40);
                // The limits depend on the size just drawn, so the right side never passes 314 nor
                // the bottom 194.
                box_x = n.between(4, 314 - box_w);
                box_y = n.between(4, 194 - box_h);
                record = "B" + point(box_x, box_y) + point(box_x + box_w, box_y + box_h);
                break;
            }
            case 'P': {
                // Gives 2, 3, 1 for colours 1, 2, 3, so the paint always differs from the box's
                // colour. The centre is at least 5 pixels from each side, well inside.
                const int paint = colour % 3 + 1;
                record = "P" + point(box_x + box_w / 2, box_y + box_h / 2) + std::to_string(paint) +
                         std::to_string(colour);
                break;
            }
            case 'C': {
                // Some circles stand partly off the screen.
                record = "C" + point(n.between(-20, 340), n.between(-20, 220)) +
                         point(n.between(3, 70), n.between(3, 70));
                break;
            }
            case 'D': {
                const int x = n.between(3, 280), y = n.between(3, 170);
                record = "D" + point(x, y) + point(x + n.between(4, 36), y + n.between(4, 24));
                break;
            }
            case 'G': {
                const int x = n.between(3, 290), y = n.between(3, 175);
                record = "G" + point(x, y) + point(x + n.between(6, 28), y + n.between(6, 20));
                break;
            }
            case 'T':
                record = "T" + point(n.between(3, 280), n.between(3, 170));
                break;
        }
        // A record is never split: with 250 characters present, one of 6 goes to the next element.
        // When no element is left, the record is dropped uncounted and the break leaves the loop.
        if (s.lists.command_list[element].size() + record.size() > element_length) {
            if (++element == static_cast<std::size_t>(elements)) break;
        }
        s.lists.command_list[element] += record;
        ++records;
    }
    return records;
}

void capture_cursor_images(Program& p) {
    p.pc.graphics.set_screen_mode(1);
    // The path draws a square and returns to its start, covering exactly the 5 by 5 block captured
    // next.
    p.pc.graphics.draw_macro("BM 163,102 L4U4R4D4");
    p.pc.graphics.get_block(159, 98, 163, 102, p.session.images.cursor_sprite);
    p.pc.graphics.draw_line(0, 11, 10, 11, 3);
    p.pc.graphics.get_block(0, 11, 30, 11, p.session.images.colour_marker);
    // Clearing comes last, once both images are captured, so neither drawing stays on the screen.
    p.pc.graphics.clear_screen();
}

void set_replay_deformation(Session& s) {
    s.deform.bypass = 0;
    s.deform.scale_x = s.deform.scale_y = 1.5f;
    // Sine and cosine must change together: their squares add up to 1, otherwise the rotation
    // would also change the size.
    s.deform.replay_sin = 0.5f;
    s.deform.replay_cos = 0.8660254f;
}
