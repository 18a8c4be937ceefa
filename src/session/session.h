#pragma once
// The session state, one sub-record per part of the program. A default Session is the
// start-up state. Each sub-record is changed by its owner (named in its header); the others
// read it.
#include "session/block_state.h"
#include "session/command_lists.h"
#include "session/cursor_state.h"
#include "session/deformation.h"
#include "session/display_mode.h"
#include "session/file_state.h"
#include "session/fill_state.h"
#include "session/frame_state.h"
#include "session/help_state.h"
#include "session/interface_images.h"
#include "session/key_state.h"
#include "session/lettering_state.h"
#include "session/player_state.h"
#include "session/text_list.h"
#include "session/text_state.h"
#include "session/trap_state.h"
#include "session/window_state.h"

struct Session {
    DisplayMode display;
    CursorState cursor;
    FrameState frame;
    BlockState block;
    FillState fill;
    InterfaceImages images;
    FileState files;
    TrapState trap;
    Deformation deform;
    CommandLists lists;
    KeyState keys;
    WindowState window;
    PlayerState player;
    TextState text;
    LetteringState lettering;
    HelpState help;
};
