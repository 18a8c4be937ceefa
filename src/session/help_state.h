#pragma once
// The help menu's choice. Owner: commands/ (the help menu).
struct HelpState {
    int choice = 0;        // the digit typed at the help menu
    int screen_index = 0;  // choice - 1, the page shown
};
