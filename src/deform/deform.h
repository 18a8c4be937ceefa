#pragma once
// Deformation: the dialog and the transforms between screen and list coordinates.
#include "session/program.h"

void replay_point(Program& p);  // point_x, point_y: list point to screen point
void deform_point(Program& p);  // point_x, point_y: screen point to list point
void clip_line(const Session& s, float& x0, float& y0, float& x1, float& y1);
void deform_dialog(Program& p);  // Ctrl-F4
// The sines and cosines of deform_angle that both transforms use.
void prepare_rotation(Session& s);
