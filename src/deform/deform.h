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

// ---- the settings (this folder owns the deformation sub-record)
// Degrees as the dialog and the vector file give them: the rotation and the angle the
// transforms turn by (its opposite).
inline constexpr double radians_per_degree = 0.017452778;
void set_rotation_degrees(Session& s, double degrees);
void set_bypass(Session& s, float bypass);
// A translation, centre or scale setting of the dialog.
void set_deform_setting(Session& s, float Deformation::*setting, float value);
void set_deform_centre_x(Session& s, float x);
// The scales a circle record is drawn with.
void set_circle_scale(Session& s, float x, float y);
// All settings at once (as a vector file's deformation line gives them), turned ready.
void set_deformation(Session& s, const Deformation& settings);
// A new drawing's: bypassed, no move, the centre at (centre_x, 100), scales 1.
void reset_deformation(Session& s, float centre_x);
