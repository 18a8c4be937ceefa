#pragma once
// The graphics cursor and the reference point. Owner: screen/ (set_cursor, set_cursor_shown,
// set_reference; the cursor image is drawn there too).
struct CursorState {
    bool coordinate_display = true;  // the read-out of the cursor's coordinates is shown
    float x = 160, y = 100;
    float shown_x = 160, shown_y = 100;
    float ref_x = 160, ref_y = 100;
};
