#pragma once
// The graphics cursor and the reference point. Owner: drawing/ (the cursor keys).
struct CursorState {
    float coordinate_display = 1;
    float x = 160, y = 100;
    float shown_x = 160, shown_y = 100;
    float ref_x = 160, ref_y = 100;
};
