#pragma once
// The deformation: how list coordinates map to the screen. Owner: deform/ (settings.cpp).
struct Deformation {
    // The number typed at the deform dialog or read from a file: only 1 bypasses, and a text's
    // translation is weighed by 1 - bypass.
    float bypass = 1;
    float scale_x = 1, scale_y = 1;
    float centre_x = 160, centre_y = 100;
    float translation_x = 0, translation_y = 0;
    float rotation = 0, angle = 0;
    float replay_sin = 0, replay_cos = 0, record_sin = 0, record_cos = 0;
    float circle_scale_x = 1, circle_scale_y = 1;
};
