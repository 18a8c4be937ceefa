#pragma once
// Deformation: the transforms between screen and list coordinates.
#include "session/program.h"

// A point in screen or in list coordinates.
struct Point {
    float x = 0, y = 0;
};

Point replay_point(const Session& s, Point list);    // list point to screen point
Point deform_point(const Session& s, Point screen);  // screen point to list point
// A scale factor as the transforms use it: 0 (only a file from elsewhere holds one) acts as 1,
// the dialog's own rule, instead of dividing by zero.
float usable_scale(float scale);
void clip_line(const Session& s, float& x0, float& y0, float& x1, float& y1);
// The sines and cosines of deform_angle that both transforms use.
void prepare_rotation(Session& s);
