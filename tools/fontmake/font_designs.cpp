// The five fonts' choices of glyphs and their fits.
#include "font_designs.h"

namespace {

// Sans capital I and small l are the same bar in the Hershey data.
const Edited serifed_capital_i{"I", serifed(3)};
Edited eight_with_top_loop(double narrowed_to) {
    return {"8", narrowed_above(-2, -6, narrowed_to)};
}
// A zero apart from O: narrower in the fonts read at 8 pixels, where a slash reads as a 9 and
// a dot fills it up into an 8, slashed in the others. In every font a broken bar, apart from l
// and I.
const Edited narrow_zero{"0", widened(0.75)};
const Edited slashed_zero{"0", slashed(0.22)};
const Edited broken_bar{"|", broken(5)};

// PLAIN and OUTLINE draw the same sans set. In small frames: the tail of e stops short of its
// bar and both ends of s short of its bowls, or they close up into a; the 9 ends without its
// hook, that closes it up into a 0; the middles of M and W stop short of the baseline and the
// top, or they fill up (M) and read as two letters (W); O is rounder than D and the tail of Q
// longer, or the three are one blob. l and a end in a tail, so that no l reads as I or | and
// no a as o; the arm of r stops short, so that rn does not read as m.
std::vector<Edited> sans_edits(const Edited& zero) {
    return {{"e", trimmed(0, 1)},
            {"s", trimmed(1, 1)},
            serifed_capital_i,
            {"6", trimmed(2, 0)},
            {"9", trimmed(0, 3)},
            {"l", tailed(4)},
            {"a", tailed(3)},
            {"r", trimmed(0, 1)},
            {"M", middle_shortened(0.3)},
            {"W", middle_shortened(0.45)},
            {"OQ", widened(1.15)},
            {"Q", tail_lengthened(5)},
            zero,
            broken_bar};
}

// PLAIN is read at 8 pixels too, where a capital is seven rows tall and its cell under six
// pixels wide: the W keeps to its cell; the 8's bowls meet at a narrow waist (its lower bowl's
// shoulders a row below it) and it is round at its foot, where the B has corners; the B's bowls
// end short of its right side at the middle and the corners; the bowl of the 9 closes above its
// tail, the bowl of the 6 is flat on top, apart from its stem, so that neither closes a second
// bowl. Signs that filled up into blobs: the bar of the dollar only outside its S, the asterisk
// larger with its arms at 45 degrees, the braces one line (the set draws them twice) with their
// ends and point a pixel clear of the stem, the per cent sign without the swash that joined its
// upper ring to the top of its slash.
std::vector<Edited> plain_edits() {
    std::vector<Edited> edits = sans_edits(narrow_zero);
    edits.push_back({"W", widened(0.875)});
    edits.push_back({"8", points_moved({{{-3, -4}, {-3, -3}},
                                        {{3, -4}, {3, -3}},
                                        {{-6, 0}, {-7, 1}},
                                        {{6, 0}, {7, 1}},
                                        {{-6, 7}, {-7, 7}},
                                        {{6, 7}, {7, 7}},
                                        {{-5, 8}, {-3.5, 8.5}},
                                        {{5, 8}, {3.5, 8.5}}})});
    edits.push_back(eight_with_top_loop(0.7));
    edits.push_back({"B", points_moved({{{5, -11}, {6, -10}},
                                        {{5, -3}, {6, -4}},
                                        {{5, -1}, {6, 1}},
                                        {{6, 0}, {6, 2}},
                                        {{5, 8}, {6, 7}}})});
    edits.push_back({"9", points_moved({{{0, 1}, {0, 0}}, {{-1, 1}, {-1, 0}}})});
    edits.push_back({"$", bar_only_outside()});
    edits.push_back(
        {"*",
         points_moved(
             {{{-5, -3}, {-5, -5}}, {{5, 3}, {5, 5}}, {{5, -3}, {5, -5}}, {{-5, 3}, {-5, 5}}})});
    edits.push_back({"*", enlarged(1.3)});
    edits.push_back({"%", stroke_end_trimmed(1, 5)});
    edits.push_back({"{}", strokes_dropped(2, 1)});
    edits.push_back({"{}", strokes_dropped(0, 1)});
    edits.push_back({"{", points_moved({{{0, -15}, {4, -16}},
                                        {{-1, -13}, {0, -13}},
                                        {{-1, -11}, {0, -10}},
                                        {{0, -9}, {0, -10}},
                                        {{1, -8}, {0, -8}},
                                        {{2, -6}, {0, -6}},
                                        {{2, -4}, {0, -3}},
                                        {{1, -2}, {0, -3}},
                                        {{1, 2}, {0, 3}},
                                        {{2, 4}, {0, 3}},
                                        {{2, 6}, {0, 6}},
                                        {{1, 8}, {0, 8}},
                                        {{0, 9}, {0, 10}},
                                        {{-1, 11}, {0, 10}},
                                        {{-1, 13}, {0, 13}},
                                        {{0, 15}, {4, 16}},
                                        {{-3, 0}, {-4, 0}}})});
    edits.push_back({"}", points_moved({{{0, -15}, {-4, -16}},
                                        {{1, -13}, {0, -13}},
                                        {{1, -11}, {0, -10}},
                                        {{0, -9}, {0, -10}},
                                        {{-1, -8}, {0, -8}},
                                        {{-2, -6}, {0, -6}},
                                        {{-2, -4}, {0, -3}},
                                        {{-1, -2}, {0, -3}},
                                        {{-1, 2}, {0, 3}},
                                        {{-2, 4}, {0, 3}},
                                        {{-2, 6}, {0, 6}},
                                        {{-1, 8}, {0, 8}},
                                        {{0, 9}, {0, 10}},
                                        {{1, 11}, {0, 10}},
                                        {{1, 13}, {0, 13}},
                                        {{0, 15}, {-4, 16}},
                                        {{3, 0}, {4, 0}}})});
    edits.push_back({"6", points_moved({{{1, -4}, {1, -3}},
                                        {{0, -4}, {0, -3}},
                                        {{6, -1}, {6, 0.5}},
                                        {{-5, 6}, {-6, 6}},
                                        {{6, 6}, {7, 6}}})});
    return edits;
}

// OUTLINE draws each stroke as its contour: a grave or a quote grows, or it turns into a ring;
// the bar of the dollar stays outside its S, or the two fill up into a section sign; e and 6
// open further, as their contours narrow the openings.
std::vector<Edited> outline_edits() {
    std::vector<Edited> edits = sans_edits(slashed_zero);
    edits.push_back(eight_with_top_loop(0.55));
    edits.push_back({"`'", enlarged(1.8)});
    edits.push_back({"$", bar_only_outside()});
    edits.push_back({"e", trimmed(0, 1)});
    edits.push_back({"6", trimmed(1, 0)});
    return edits;
}

}  // namespace

const std::vector<FontDesign>& font_designs() {
    static const std::vector<FontDesign> designs = {
        {"1", "PLAIN", "futural.jhf", {-12, 9, 16, 20, 1, false}, 0, {}, 7, plain_edits()},
        {"2", "OUTLINE", "futural.jhf", {-14, 9, 18, 28, 2, false}, 2, {}, 0, outline_edits()},
        // The barbs at the ends of S and the balls of a and c fill them in small frames; the
        // ball of the 5 closes it up into a 6, and its stem ends at the top of its bowl, or the
        // two read as the back of a 6. At 8 pixels, as in PLAIN, the bowl of the 6 is flat on top
        // and that of the 9 closes above its tail, which loses its ball; the 8 is round at its
        // foot; the middles of M (without the line beside its first diagonal) and W stop short,
        // and the W is narrowed to its cell; the f loses its ball and its bar reaches left of
        // the stem, or it reads as a long s.
        {"3",
         "ROMAN",
         "timesr.jhf",
         {-12, 9, 16, 24, 1, false, -5, -6},
         0,
         {},
         7,
         {{"S", trimmed(3, 2)},
          {"a", trimmed(4, 0)},
          {"c", trimmed(4, 0)},
          {"5", stroke_end_trimmed(1, 5)},
          {"5", points_moved({{{-7, -2}, {-6, -4}}})},
          {"l", tailed(5)},
          {"6", trimmed(6, 0)},
          {"6",
           points_moved(
               {{{1, -4}, {1, -3}}, {{0, -4}, {0, -3}}, {{6, -1}, {6, 0.5}}, {{5, -1}, {5, 0.5}}})},
          {"9", stroke_end_trimmed(0, 5)},
          {"9", points_moved({{{0, 1}, {0, 0}}, {{-1, 1}, {-1, 0}}})},
          {"8",
           points_moved(
               {{{-6, 7}, {-7, 7}}, {{6, 7}, {7, 7}}, {{-5, 8}, {-3, 8.5}}, {{5, 8}, {3, 8.5}}})},
          {"W", middle_shortened(0.45)},
          {"W", widened(0.9)},
          {"M", strokes_dropped(1, 1)},
          {"M", middle_shortened(0.3)},
          {"f", trimmed(5, 0)},
          {"f", points_moved({{{-5, -5}, {-6, -5}}})},
          eight_with_top_loop(0.65),
          narrow_zero,
          broken_bar},
         1.5},
        // The English blackletter capitals, but for I and J, which it draws alike, and its v,
        // pointed below, that no u is taken for; the German H, whose tail the B lacks, and its
        // round c that is no r;
        // a caret where the set has an up-arrow; a one with a flag, apart from l; an eight with a
        // narrower top loop, as its own is the six with a closed top.
        {"4",
         "GOTHIC",
         "gothitt.jhf",
         {-12, 9, 15, 24, 1, false, -5, -7.5, 3},
         0,
         {{"ABCDEFGHKLMNOPQRSTUVWXYZv", "gothgbt.jhf"},
          {"cH", "gothgrt.jhf"},
          {"^", "gothicita.jhf"}},
         0,
         {{"1", flagged(8)},
          {"ij", dots_shrunk(2.5)},
          eight_with_top_loop(0.6),
          narrow_zero,
          {"e", strokes_dropped(5, 1)},
          broken_bar}},
        // The italic Q, I and Z, as the script Q reads as Z, the script I as J and the script Z
        // as 2; a caret where the set has an up-arrow.
        {"5",
         "SCRIPT",
         "scripts.jhf",
         {-12, 9, 14, 24, 1, true, 0, -7, 0, 1.6},
         0,
         {{"QIZ", "timesi.jhf"}, {"^", "cursive.jhf"}},
         0,
         {{"ij", dots_raised(5)},
          {"vw", pointed_foot(1)},
          {"r", peak_raised(4)},
          slashed_zero,
          broken_bar}},
    };
    return designs;
}
