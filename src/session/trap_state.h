#pragma once
// The disk error trap's last report. Owner: files/ (FileStep).

// How the disk error trap goes on after its report; each file step names its own.
enum class TrapResume {
    none,               // nothing reported yet
    after_step,         // the command goes on after the failed step (file load, save, plot)
    after_screen_load,  // as after_step, the cursor image drawn again for the load's end
    on_text_screen,     // a delete: reported on the text screen, which the delete's end leaves
    text_left_out,      // a text's font: the text is left out and its caller goes on
};

struct TrapState {
    int trapped_fault = 0;  // the code of the last fault the disk error trap reported
    TrapResume resume = TrapResume::none;  // how that report went on
};
