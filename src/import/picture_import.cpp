// The search: every allowed look is ranked on a picture a quarter the size, dithered the way
// that ranks looks best for photographs; the few best are then made at full size with every
// allowed dither and judged exactly.
#include "import/picture_import.h"

#include <algorithm>

namespace {

// Also the size below which no ranking is needed: with three looks or fewer, all of them go
// straight to full size. The copy of the best reads ranked[0] to ranked[2], so it relies on there
// being more looks than this.
constexpr std::size_t finalists = 3;

// The fitted picture averaged down 2 x 2 times 2 x 2: enough to rank how well a look's
// colours can stand for the picture's.
ScreenPicture quarter(const ScreenPicture& full) {
    ScreenPicture small;
    small.width = full.width / 4;
    small.height = full.height / 4;
    small.left = full.left / 4;
    small.top = full.top / 4;
    // A very narrow picture part could round to nothing: left 157 and right 159 both divide to 39.
    // The maximum keeps it at least one pixel wide, here 39 to 40.
    small.right = std::max(small.left + 1, full.right / 4);
    small.bottom = std::max(small.top + 1, full.bottom / 4);
    small.pixels.assign(static_cast<std::size_t>(small.width * small.height), Linear{});
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            Linear sum;
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx) {
                    const Linear c = full.at(4 * x + dx, 4 * y + dy);
                    // Each of the sixteen pixels weighs 1/16, so the sum is their mean, taken in
                    // linear light.
                    sum.r += c.r / 16;
                    sum.g += c.g / 16;
                    sum.b += c.b / 16;
                }
            small.pixels[static_cast<std::size_t>(y * small.width + x)] = sum;
        }
    return small;
}

double error_of(const ScreenPicture& frame, const std::vector<Lab>& source,
                const std::vector<std::uint8_t>& values, const std::vector<Linear>& light) {
    return mean_distance(frame, source, blurred_lab(shown_picture(frame, values, light)));
}

}  // namespace

std::vector<Linear> look_light(const ScreenLook& look) {
    std::vector<Linear> light;
    light.reserve(static_cast<std::size_t>(std::max(look.levels, 0)));
    for (int v = 0; v < look.levels; ++v)
        light.push_back(linear_of_rgb(look.colours[static_cast<std::size_t>(v)]));
    return light;
}

// Filled at the first request and not refilled, so the reference stays good as long as this object
// does. Widths other than 640 share slot 0, so callers must ask for 320 or 640. The source picture
// is held by reference and has to outlive the object.
const ScreenPicture& FittedPictures::at_width(int width) {
    std::optional<ScreenPicture>& slot = fitted_[width == 640 ? 1 : 0];
    if (!slot) slot = fit_to_screen(picture_, width);
    return *slot;
}

const std::vector<Lab>& FittedPictures::blurred_at_width(int width) {
    std::optional<std::vector<Lab>>& slot = blurred_[width == 640 ? 1 : 0];
    if (!slot) slot = blurred_lab(at_width(width));
    return *slot;
}

double seen_error(FittedPictures& fitted, const ScreenLook& look,
                  const std::vector<std::uint8_t>& values) {
    // Both pictures go through the same blur, the source's once for each width and the candidate's
    // anew for each call.
    return error_of(fitted.at_width(look.width), fitted.blurred_at_width(look.width), values,
                    look_light(look));
}

std::vector<ScreenLook> looks_for(const PictureChoice& choice) {
    std::vector<ScreenLook> looks;
    for (const ScreenLook& look : screen_looks(choice.mode)) {
        if (choice.palette && look.palette != *choice.palette) continue;
        if (choice.background && look.background != *choice.background) continue;
        looks.push_back(look);
    }
    // A palette and background given together may be one the search leaves out as a look
    // already tried (640x200 backgrounds past 15 show as those below 16).
    if (looks.empty() && choice.palette && choice.background &&
        look_allowed(choice.mode, *choice.palette, *choice.background))
        looks.push_back(screen_look(choice.mode, *choice.palette, *choice.background));
    return looks;
}

ImportedScreen import_picture(const Picture& picture, const PictureChoice& choice) {
    FittedPictures fitted(picture);
    std::vector<ScreenLook> looks = looks_for(choice);
    if (looks.size() > finalists) {
        // Ranked small: the error of Floyd-Steinberg on the quarter-size picture.
        std::optional<ScreenPicture> small[2];
        std::optional<std::vector<Lab>> small_blurred[2];
        std::vector<std::pair<double, std::size_t>> ranked;
        for (std::size_t i = 0; i < looks.size(); ++i) {
            // Slot 0 holds the 320 grid and slot 1 the 640 one. Looks of the same width share the
            // reduced picture and its blur, so neither is made again for each look.
            const int slot = looks[i].width == 640 ? 1 : 0;
            if (!small[slot]) {
                small[slot] = quarter(fitted.at_width(looks[i].width));
                small_blurred[slot] = blurred_lab(*small[slot]);
            }
            const std::vector<Linear> light = look_light(looks[i]);
            // A dither named in the choice does the ranking too; Floyd-Steinberg stands in when
            // none is given.
            const Dither d = choice.dither.value_or(Dither::floyd);
            ranked.emplace_back(error_of(*small[slot], *small_blurred[slot],
                                         dithered(*small[slot], light, d), light),
                                i);
        }
        // Pairs compare by error first and then by index, so looks with equal errors stay in the
        // order looks_for gave them.
        std::sort(ranked.begin(), ranked.end());
        std::vector<ScreenLook> best;
        for (std::size_t k = 0; k < finalists; ++k) best.push_back(looks[ranked[k].second]);
        looks = best;
    }
    std::vector<Dither> dithers(std::begin(all_dithers), std::end(all_dithers));
    if (choice.dither) dithers = {*choice.dither};
    std::optional<ImportedScreen> best;
    for (const ScreenLook& look : looks) {
        const std::vector<Linear> light = look_light(look);
        for (Dither d : dithers) {
            std::vector<std::uint8_t> values = dithered(fitted.at_width(look.width), light, d);
            // The error must be taken before the values are moved into best below.
            const double error = seen_error(fitted, look, values);
            // Strictly less: on a tie the earlier look, and within it the earlier dither, is kept.
            if (!best || error < best->error)
                best = ImportedScreen{look, d, error, std::move(values), {}};
        }
    }
    // The first candidate is always taken, so best is empty here just when looks_for found
    // nothing.
    if (!best) throw ImportError("no such palette or background in this display mode");
    // Packed once, for the winner; the candidates carry their memory empty until then.
    best->memory = display_memory_of(best->look, best->values);
    return *best;
}
