// The main loop: read a key, classify it, move the cursor or run the key's command.
#include "commands/commands.h"
#include "dispatch/dispatch.h"
#include "files/files.h"
#include "frame/frame.h"
#include "help/help.h"
#include "platform/keys.h"
#include "screen/screen.h"

namespace {

void dispatch_key(Program& p) {
    Session& s = p.session;
    const bool extended = s.keys.key_text.size() == 2;
    const int scan = s.keys.key_scan;
    const int chr = s.keys.key_char;
    if (const auto pixel = pointer_pixel(s, s.keys.key_text)) {
        move_cursor_to(p, *pixel);
    } else if (extended && scan == keys::alt_h) {
        help_menu(p);
    } else if (extended && is_movement_key(scan)) {
        move_cursor(p, scan, 1);
    } else if (s.keys.key_text.size() == 1 && is_digit_key(chr)) {
        move_cursor(p, chr, 10);
    } else if (extended && is_function_key(scan)) {
        run_key_command(p, scan);
    }
}

}  // namespace

void main_loop_pass(Program& p) {
    read_command_key(p);
    try {
        // A close request ended whatever waited; it is answered here, with the exit question.
        if (p.pc.text.take_close_request())
            exit_command(p);
        else
            dispatch_key(p);
    } catch (const CommandCancelled&) {
        // Esc deep inside a command: on to the next key.
    } catch (const Fault& fault) {
        fatal_fault(p, fault);
    }
}

void main_loop(Program& p, RecoveryCopy* recovery) {
    for (;;) {
        main_loop_pass(p);
        if (recovery) keep_recovery_copy(p.session, *recovery);
    }
}
