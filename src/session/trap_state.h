#pragma once
// The disk error trap's last report. Owner: files/ (disk_error_trap).

// How the disk error trap goes on after its report; each file step names its own.
enum class TrapResume {
    main_loop,          // no file step: on to the main loop's next key
    after_step,         // the command goes on after the failed step (file load, save, plot)
    after_screen_load,  // as after_step, the cursor image drawn again for the load's end
    on_text_screen,     // a delete: reported on the text screen, which the delete's end leaves
};

struct TrapState {
    int trapped_fault = 0;  // the code of the last fault the disk error trap reported
    TrapResume resume = TrapResume::main_loop;  // how that report goes on
};
