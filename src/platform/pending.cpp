// Stand-ins for services not built yet. Each owner deletes its stand-ins as it builds them.
#include "platform/char_font.h"
#include "platform/display_services.h"
#include "platform/number_text.h"
#include "platform/render.h"

// ---- help screens (owner: help pages)
void DisplayServices::show_help_screen(int) {}
