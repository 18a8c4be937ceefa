/*
 * Limits fill borders to pixel values: 2 stays, 7 becomes the drawing colour.
 */
#include "drawing/fill_border.h"

#include "platform/number_text.h"

int fill_border_value(float border_colour, float colour) {
    return to_int(border_colour <= 3 ? border_colour : colour);
}
