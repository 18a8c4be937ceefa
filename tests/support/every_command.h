#pragma once
// A drawing with every drawing command, colours, each put action and a text, partly made
// under a rotated, scaled and moved deformation, then saved as RT.
inline constexpr const char* every_command = R"(
    Enter Enter
    F10 "4"*5 "8"*3 F6 "6"*8 F5 "2"*4 F6
    F2 F7 Right*3 Down*2 Enter
    S-F5 "4"*3 Enter
    F8 F3 F4
    S-F4 "8"*2 Enter
    S-F3 "6" Enter
    S-F7 "2"*3 Enter
    S-F8 Space Enter S-F7 "2"*5 Enter
    S-F8 Space Enter S-F7 "4"*3 Enter
    S-F8 Space Enter S-F7 "8"*3 Enter
    S-F8 Space Enter S-F7 "6"*3 Enter
    F3 F1 F4
    C-F4 "0" Enter Enter "20" Enter "+"*8 Enter "30" Enter "+"*3 Enter "1.5" Enter
         "+" Enter "1.5" Enter Esc
    F10 "6"*2 F6 F7 Enter S-F5 Enter F8 F2 F4 S-F4 Enter
    A-F3 "1" Enter "HI" Enter Right*5 Up*3 Enter
    C-F2 "RT" Enter
)";
