/*
 * Passes calls from the web host to JavaScript in the page and brings the answers back. The
 * JavaScript bodies receive only numbers, so a pointer arrives as a byte address, shifted right by
 * 2 to index 32-bit values or by 3 to index doubles. Small results are written into buffers the
 * C++ side owns; the key script and the shared drawing, whose length is not known beforehand, come
 * back in a malloc block that the wrapper copies and frees.
 */
#include "web/page_bridge.h"

#include <emscripten.h>

#include <cstdlib>

// Each call goes to the page object that page.js puts on the module.
// The bodies are JavaScript, which clang-format would take for C++ (!== becomes != =).
// clang-format off
EM_JS(int, js_next_event, (int* modifiers, double* point, char* code, char* key, int text_size), {
    var e = Module.cgadrawPage.nextEvent();
    if (!e) return 0;
    HEAP32[modifiers >> 2] = e.modifiers || 0;
    HEAPF64[point >> 3] = e.x || 0;
    HEAPF64[(point >> 3) + 1] = e.y || 0;
    stringToUTF8(e.code || "", code, text_size);
    stringToUTF8(e.key || "", key, text_size);
    return e.kind;
});
// Suspends the C++ call until the page's promise settles. The browser runs its own handlers
// meanwhile, so new events can reach the queue while the program sleeps.
EM_ASYNC_JS(void, js_wait, (double ms), { await Module.cgadrawPage.wait(ms); });
EM_JS(double, js_now_ms, (), { return performance.now(); });
EM_JS(void, js_canvas_size, (int* out), {
    var size = Module.cgadrawPage.canvasSize();
    HEAP32[out >> 2] = size[0];
    HEAP32[(out >> 2) + 1] = size[1];
});
// The seven ints at place are read in the order page_present writes them. The pixels go over as a
// view of program memory, not a copy, so they hold this frame only until the caller fills its
// buffer again.
EM_JS(void, js_present, (const std::uint8_t* rgba, const int* place), {
    var p = HEAP32.subarray(place >> 2, (place >> 2) + 7);
    Module.cgadrawPage.present(HEAPU8.subarray(rgba, rgba + 640 * 400 * 4),
                               {x: p[0], y: p[1], width: p[2], height: p[3], prescaleX: p[4],
                                prescaleY: p[5], sharp: p[6] !== 0});
});
EM_JS(void, js_tone, (double frequency, double seconds), {
    Module.cgadrawPage.tone(frequency, seconds);
});
EM_JS(void, js_status, (const char* text), { Module.cgadrawPage.status(UTF8ToString(text)); });
EM_JS(void, js_toggle_fullscreen, (), { Module.cgadrawPage.toggleFullscreen(); });
// slice copies the pixels, so the page still has them after the caller's temporary buffer is gone.
EM_JS(void, js_hardcopy, (const char* path, const std::uint8_t* rgba, int width, int height), {
    Module.cgadrawPage.hardcopy(UTF8ToString(path),
                                HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, js_download_picture, (const std::uint8_t* rgba, int width, int height), {
    Module.cgadrawPage.downloadPicture(HEAPU8.slice(rgba, rgba + width * height * 4), width,
                                       height);
});
EM_JS(void, js_dump, (const std::uint8_t* memory, int size), {
    Module.cgadrawPage.dump(HEAPU8.subarray(memory, memory + size));
});
EM_JS(void, js_store_drives, (), { Module.cgadrawPage.storeDrives(); });
// lengthBytesUTF8 leaves out the closing zero, hence the 1 added. The block belongs to the caller,
// which has to free it.
EM_JS(char*, js_key_script, (), {
    var text = Module.cgadrawPage.keyScript();
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// The length goes back through size because packed bytes can include zeros. The extra byte keeps
// the request above zero for an empty drawing; no terminator is written.
EM_JS(char*, js_shared_drawing, (int* size), {
    var bytes = Module.cgadrawPage.sharedDrawing();
    HEAP32[size >> 2] = bytes.length;
    var copy = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, copy);
    return copy;
});
EM_JS(void, js_share, (const char* packed, int size), {
    Module.cgadrawPage.share(HEAPU8.slice(packed, packed + size));
});
EM_JS(void, js_unsaved, (int unsaved), { Module.cgadrawPage.unsaved(unsaved !== 0); });
EM_JS(int, js_wants_dump, (), { return Module.cgadrawPage.wantsDump() ? 1 : 0; });
EM_JS(void, js_program_ended, (const char* message), {
    Module.cgadrawPage.programEnded(UTF8ToString(message));
});
// clang-format on

PageEvent page_next_event() {
    // With an empty queue the JavaScript returns 0 and writes nothing, so these starting values
    // are what a none event carries.
    int modifiers = 0;
    double point[2] = {0, 0};
    char code[40] = {}, key[40] = {};  // names are short; a longer key is no single character
    PageEvent event;
    // One size serves both text buffers, so code and key must stay equally long; longer text is
    // cut to fit with its closing zero.
    event.kind = js_next_event(&modifiers, point, code, key, sizeof code);
    event.x = point[0];
    event.y = point[1];
    event.code = code;
    event.key = key;
    event.modifiers = modifiers;
    return event;
}

void page_wait(double ms) {
    js_wait(ms);
}
double page_now_ms() {
    return js_now_ms();
}

void page_canvas_size(int& width, int& height) {
    int size[2] = {0, 0};
    js_canvas_size(size);
    width = size[0];
    height = size[1];
}

void page_present(const std::uint8_t* rgba, const PagePlacement& placement) {
    // js_present picks these out by index, so the order here and there must change together.
    const int place[7] = {
        placement.x,          placement.y,          placement.width,        placement.height,
        placement.prescale_x, placement.prescale_y, placement.sharp ? 1 : 0};
    js_present(rgba, place);
}
void page_tone(double frequency, double seconds) {
    js_tone(frequency, seconds);
}
void page_status(const char* text) {
    js_status(text);
}
void page_toggle_fullscreen() {
    js_toggle_fullscreen();
}
void page_hardcopy(const char* path, const std::uint8_t* rgba, int width, int height) {
    js_hardcopy(path, rgba, width, height);
}
void page_download_picture(const std::uint8_t* rgba, int width, int height) {
    js_download_picture(rgba, width, height);
}
void page_dump(const std::uint8_t* memory, int size) {
    js_dump(memory, size);
}
void page_store_drives() {
    js_store_drives();
}

std::string page_key_script() {
    char* text = js_key_script();
    std::string script = text;
    std::free(text);
    return script;
}

bool page_wants_dump() {
    return js_wants_dump() != 0;
}

std::string page_shared_drawing() {
    int size = 0;
    char* bytes = js_shared_drawing(&size);
    // Built from the count, as the block has no closing zero to stop at.
    std::string packed(bytes, static_cast<std::size_t>(size));
    std::free(bytes);
    return packed;
}

void page_share(const std::string& packed) {
    js_share(packed.data(), static_cast<int>(packed.size()));
}
void page_unsaved(bool unsaved) {
    js_unsaved(unsaved ? 1 : 0);
}
void page_program_ended(const char* message) {
    js_program_ended(message);
}
