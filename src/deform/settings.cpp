// The deformation settings, changed only here.
#include "deform/deform.h"

// Changes the angle alone: the stored sines and cosines keep their old values until
// prepare_rotation runs. 90 degrees gives a rotation of about 1.57075 and an angle of -1.57075.
void set_rotation_degrees(Session& s, double degrees) {
    s.deform.rotation = static_cast<float>(degrees * radians_per_degree);
    s.deform.angle = -s.deform.rotation;
}

void set_bypass(Session& s, float bypass) {
    s.deform.bypass = bypass;
}

void set_deform_setting(Session& s, float Deformation::*setting, float value) {
    s.deform.*setting = value;
}

void set_deform_centre_x(Session& s, float x) {
    s.deform.centre_x = x;
}

void set_circle_scale(Session& s, float x, float y) {
    s.deform.circle_scale_x = x;
    s.deform.circle_scale_y = y;
}

void set_deformation(Session& s, const Deformation& settings) {
    s.deform = settings;
    // Must follow the copy, which overwrites the sines and cosines too; they are recomputed from
    // the new angle.
    prepare_rotation(s);
}

void reset_deformation(Session& s, float centre_x) {
    Deformation& d = s.deform;
    d.translation_x = d.translation_y = 0;
    d.centre_x = centre_x;
    d.centre_y = 100;
    d.rotation = d.angle = 0;
    d.scale_x = d.scale_y = 1;
    d.circle_scale_x = d.circle_scale_y = 1;
    // At exactly 1 the point transforms return their input unchanged.
    d.bypass = 1;
}
