#include "host/sdl_host.h"

#include <algorithm>
#include <cstring>

#include "host/first_image_report.h"
#include "host/screenshot.h"
#include "host/sdl_display_gpu.h"
#include "platform/fault.h"
#include "platform/keys.h"
#include "platform/render.h"
#include "platform/utf8.h"

namespace {

constexpr int active_wait_ms = 5;
constexpr Uint64 fit_wait_ms = 1500;  // how long the desktop may take to frame the window
constexpr int idle_wait_ms = 20;      // after a while without keys or changes: fewer wake-ups
constexpr Uint64 idle_after_ms = 500;
constexpr Uint64 blink_half_period_ms = 267;  // the adapter blinks every 16 video images
constexpr std::size_t key_buffer_size = 16;   // as full as a PC's keyboard buffer gets

// The text a right-Alt press brought is the key's own character: Alt was a chord.
bool same_letter(char32_t typed, char32_t label) {
    if (typed >= 'A' && typed <= 'Z') typed += 'a' - 'A';
    return typed == label;
}

// A renderer whose GL runs on the CPU (Mesa's llvmpipe and its kin) is a software renderer too.
bool gl_on_cpu(const SDL_RendererInfo& info) {
    const std::string name = info.name ? info.name : "";
    if (name.rfind("opengl", 0) != 0) return false;
    constexpr unsigned gl_renderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get_string ? get_string(gl_renderer) : nullptr;
    if (!text) return false;
    const std::string renderer(reinterpret_cast<const char*>(text));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (renderer.find(cpu) != std::string::npos) return true;
    return false;
}

}  // namespace

SdlHost::SdlHost(const WindowOptions& options) : shown_title_(options.title), options_(options) {
    scaling_ = options.scaling;
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The window surface, when used, goes to the screen directly rather than through GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError(std::string("cannot open a window: ") + SDL_GetError());
    SDL_Rect usable{0, 0, 1280, 960};
    SDL_GetDisplayUsableBounds(0, &usable);
    const WindowSize size = window_size_for_scale(options.scale, {usable.w, usable.h});
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         size.width, size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (options.scale == 0 && !options.fullscreen) fit_until_ms_ = SDL_GetTicks64() + fit_wait_ms;
    // A desktop without a framebuffer of its own for windows (Wayland) takes any renderer.
    const bool shown = window_ && ((display_may_have_gpu(window_) && open_renderer(false)) ||
                                   SDL_GetWindowSurface(window_) || open_renderer(true));
    if (!shown) {
        std::string error = SDL_GetError();
        release();
        throw WindowError("cannot open a window: " + error);
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    SDL_ShowCursor(SDL_DISABLE);  // hidden over the window only
    SDL_StartTextInput();         // the layout's characters, dead keys composed
    if (options.fullscreen) toggle_fullscreen();
    start_counter_ = SDL_GetPerformanceCounter();
}

// A GPU renderer (with on_cpu_too, any renderer), or none: SDL's software renderer presents
// the whole window at every change, where drawing on the window's surface presents only what
// changed.
bool SdlHost::open_renderer(bool on_cpu_too) {
    renderer_ = SDL_CreateRenderer(window_, -1, on_cpu_too ? 0 : SDL_RENDERER_ACCELERATED);
    if (!renderer_) return false;
    SDL_RendererInfo info{};
    const bool on_gpu = SDL_GetRendererInfo(renderer_, &info) == 0 &&
                        (info.flags & SDL_RENDERER_ACCELERATED) && !gl_on_cpu(info);
    if (on_gpu || on_cpu_too) frame_ = create_video_texture();
    if (frame_) return true;
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
}

// The decorations are known only once the desktop has framed the window, a moment after it
// opens: where the title bar and borders take the window past the usable area, the next
// smaller multiple is taken. Tried at each pump until the frame is known or the time is up.
void SdlHost::fit_to_desktop() {
    if (fit_until_ms_ == 0) return;
    if (fullscreen_ || SDL_GetTicks64() > fit_until_ms_) {
        fit_until_ms_ = 0;  // no frame came: none, or the desktop draws it inside
        return;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_Rect usable{};
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 ||
        top + left + bottom + right == 0 ||
        SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable) != 0)
        return;
    fit_until_ms_ = 0;
    const WindowSize size =
        window_size_for_scale(0, {usable.w, usable.h}, {left + right, top + bottom});
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (size.width == width && size.height == height) return;
    SDL_SetWindowSize(window_, size.width, size.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

SDL_Texture* SdlHost::create_video_texture() {
    SDL_Texture* texture = SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, video_width, video_height);
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

SdlHost::~SdlHost() {
    release();
}

void SdlHost::release() {
    speaker_.reset();
    if (prescaled_) SDL_DestroyTexture(prescaled_);
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    prescaled_ = frame_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
}

double SdlHost::now_ticks() {
    double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start_counter_) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
    return seconds * ticks_per_second;
}

std::optional<std::string> SdlHost::poll_key(const Adapter& adapter) {
    if (keys_.empty()) {
        bool idle = SDL_GetTicks64() - last_activity_ms_ > idle_after_ms;
        pump(adapter, idle ? idle_wait_ms : active_wait_ms);
    }
    if (keys_.empty()) return std::nullopt;
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

void SdlHost::wait_until(double ticks, const Adapter& adapter) {
    for (;;) {
        double left = ticks - now_ticks();
        if (left <= 0) return;
        int ms = static_cast<int>(left / ticks_per_second * 1000) + 1;
        pump(adapter, std::min(ms, 10));
    }
}

void SdlHost::start_tone(double frequency, double ticks) {
    speaker().start(frequency, ticks);
}

// The sound system starts once the first video image is up (or at the first tone before it): it
// takes a while to find its devices, and the window should not wait for that.
SdlSpeaker& SdlHost::speaker() {
    if (!speaker_) speaker_.emplace(options_.mute);
    return *speaker_;
}

// Shows what changed, then sleeps on the event queue until an event or the time is up (an
// event already waiting returns at once) and handles everything that has arrived.
void SdlHost::pump(const Adapter& adapter, int wait_ms) {
    fit_to_desktop();
    present_if_due(adapter);
    speaker().idle_check();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, wait_ms)) {
        handle(event, adapter);
        while (SDL_PollEvent(&event)) handle(event, adapter);
        present_if_due(adapter);
    }
}

void SdlHost::handle(const SDL_Event& event, const Adapter& adapter) {
    switch (event.type) {
        case SDL_QUIT:  // the close button, the desktop's Alt-F4, SIGTERM
            close_requested();
            break;
        case SDL_KEYDOWN:
            handle_key(event.key, adapter);
            break;
        case SDL_KEYUP:
            handle_key_up(event.key, adapter);
            break;
        case SDL_TEXTINPUT:
            handle_text(event.text.text, adapter);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                pacer_.must_redraw();
                surface_stale_ = true;
            }
            // Keys let go elsewhere never send their release here: none stays held.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                decoder_.release_all();
                waiting_.reset();
                SDL_ResetKeyboard();
            }
            break;
        case SDL_RENDER_DEVICE_RESET:  // every texture is lost
            if (frame_) SDL_DestroyTexture(frame_);
            frame_ = create_video_texture();
            [[fallthrough]];
        case SDL_RENDER_TARGETS_RESET:  // the prescaled picture is lost
            if (prescaled_) SDL_DestroyTexture(prescaled_);
            prescaled_ = nullptr;
            pacer_.must_redraw();
            break;
        default:
            break;
    }
}

// A press whose meaning is the character it types waits for SDL's text input, which follows
// its key event (a dead key has none; the key after it brings the composed character). Chords
// take the layout's key code at once. A right Alt may be the layout's AltGr: the text tells.
void SdlHost::handle_key(const SDL_KeyboardEvent& key, const Adapter& adapter) {
    const Uint16 mod = key.keysym.mod;
    KeyPress press;
    press.usage = key.keysym.scancode;  // SDL scancodes are USB HID usages
    press.shift = mod & KMOD_SHIFT;
    press.ctrl = mod & KMOD_CTRL;
    press.alt = mod & KMOD_ALT;
    press.super = mod & KMOD_GUI;
    press.repeat = key.repeat != 0;
    const SDL_Keycode sym = key.keysym.sym;
    const char32_t label = sym >= ' ' && !(sym & SDLK_SCANCODE_MASK) ? sym : 0;
    waiting_.reset();
    const bool plain_or_right_alt =
        !(mod & (KMOD_LALT | KMOD_GUI)) && (!press.ctrl || (mod & KMOD_RALT));
    if (types_character(press.usage) && plain_or_right_alt) {
        waiting_ = WaitingPress{press, label};
        return;
    }
    press.character = label;
    act_on(decoder_.decode(press), adapter);
}

void SdlHost::handle_text(const char* text, const Adapter& adapter) {
    if (!waiting_) return;  // the text of a key that goes by its place, or of a chord
    const WaitingPress waiting = *waiting_;
    waiting_.reset();
    for (std::string_view rest = text; !rest.empty();) {
        const auto decoded = utf8_character(rest);
        if (!decoded) return;
        rest.remove_prefix(decoded->length);
        KeyPress press = waiting.press;
        press.character = decoded->code_point;
        if (press.alt && !same_letter(decoded->code_point, waiting.label)) {
            press.alt = press.ctrl = false;  // AltGr typed a character of its own
        } else if (press.alt) {
            press.character = waiting.label;
        }
        act_on(decoder_.decode(press), adapter);
    }
}

// A key let go: a right-Alt chord that brought no text is a chord after all.
void SdlHost::handle_key_up(const SDL_KeyboardEvent& key, const Adapter& adapter) {
    if (waiting_ && waiting_->press.usage == key.keysym.scancode) {
        KeyPress press = waiting_->press;
        press.character = waiting_->label;
        waiting_.reset();
        if (press.alt || press.ctrl) act_on(decoder_.decode(press), adapter);
    }
    act_on(decoder_.release(key.keysym.scancode), adapter);
}

void SdlHost::act_on(DecodedKey decoded, const Adapter& adapter) {
    switch (decoded.action) {
        case HostAction::pc_key:
            push_key(std::move(decoded.pc_key));
            break;
        case HostAction::refuse:
            speaker_->start(beep_frequency_hz, beep_ticks);
            break;
        case HostAction::toggle_fullscreen:
            toggle_fullscreen();
            break;
        case HostAction::toggle_scaling:
            scaling_ = scaling_ == Scaling::smooth ? Scaling::sharp : Scaling::smooth;
            title_note_ = scaling_ == Scaling::sharp ? "sharp pixels" : "smooth pixels";
            pacer_.must_redraw();
            surface_stale_ = true;
            break;
        case HostAction::screenshot: {
            std::filesystem::path written =
                write_screenshot(options_.screenshot_folder, adapter, blink_phase());
            title_note_ = written.empty() ? "the screen could not be written to " +
                                                options_.screenshot_folder.string()
                                          : "wrote " + written.filename().string();
            break;
        }
        case HostAction::none:
            break;
    }
    update_title();
}

void SdlHost::push_key(std::string key) {
    last_activity_ms_ = SDL_GetTicks64();
    pacer_.key_arrived();
    title_note_.clear();  // a note lasts until the next key
    if (keys_.size() < key_buffer_size) keys_.push_back(std::move(key));
}

// While Alt is held a close request is the desktop's reading of Alt-F4: hand the key on.
// Any other close request goes to the program, which ends its wait and asks its exit question
// (where a second close request answers yes). It is queued even when the keys fill the buffer.
void SdlHost::close_requested() {
    if (SDL_GetModState() & KMOD_ALT) {
        push_key(extended_key(keys::alt_f4));
        return;
    }
    push_key(close_request_key);
    if (keys_.back() != close_request_key) keys_.push_back(close_request_key);
}

void SdlHost::toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // With the whole screen ours, the desktop's own chords reach the program where it allows.
    SDL_SetWindowKeyboardGrab(window_, fullscreen_ ? SDL_TRUE : SDL_FALSE);
    pacer_.must_redraw();
}

// The title shows a pending chord prefix, or what the hardcopy key did.
void SdlHost::update_title() {
    std::string title = options_.title;
    if (decoder_.prefix() == StickyPrefix::alt) title += " - next key with Alt";
    if (decoder_.prefix() == StickyPrefix::ctrl) title += " - next key with Ctrl";
    if (decoder_.prefix() == StickyPrefix::shift) title += " - next key with Shift";
    if (!title_note_.empty()) title += " - " + title_note_;
    if (title == shown_title_) return;
    shown_title_ = title;
    SDL_SetWindowTitle(window_, title.c_str());
}

bool SdlHost::blink_phase() const {
    return (SDL_GetTicks64() / blink_half_period_ms) % 2 == 0;
}

void SdlHost::present_if_due(const Adapter& adapter) {
    const bool blink_on = shows_blinking(adapter) ? blink_phase() : true;
    const Uint64 now = SDL_GetTicks64();
    if (!pacer_.take_image(adapter, blink_on, now)) return;  // unchanged, or comes again next pump
    // A blinking cursor alone keeps the host in its slow idle wait.
    if (!pacer_.blink_only()) last_activity_ms_ = now;
    present(adapter, blink_on);
}

void SdlHost::present(const Adapter& adapter, bool blink_on) {
    video_pixels_.resize(video_width * video_height);
    render_video_into(adapter, blink_on, video_pixels_.data());
    if (renderer_)
        present_with_renderer();
    else
        present_on_surface();
    report_first_image();
}

void SdlHost::present_with_renderer() {
    void* pixels = nullptr;
    int pitch = 0;
    if (!frame_) return;
    if (SDL_LockTexture(frame_, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < video_height; ++y)
            std::memcpy(static_cast<std::uint8_t*>(pixels) + y * pitch,
                        video_pixels_.data() + y * video_width,
                        video_width * sizeof(std::uint32_t));
        SDL_UnlockTexture(frame_);
    }
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);  // pixels, also on HiDPI screens
    const VideoLayout layout = video_layout(out_w, out_h, scaling_);
    const SDL_Rect dest{layout.x, layout.y, layout.width, layout.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (scaling_ == Scaling::sharp) {  // the image texture samples the nearest pixel
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, frame_, nullptr, &dest);
        SDL_RenderPresent(renderer_);
        return;
    }
    if (!prescaled_ || layout.prescale_x != layout_.prescale_x ||
        layout.prescale_y != layout_.prescale_y) {
        if (prescaled_) SDL_DestroyTexture(prescaled_);
        prescaled_ = nullptr;
        if (SDL_RenderTargetSupported(renderer_))
            prescaled_ = SDL_CreateTexture(
                renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                video_width * layout.prescale_x, video_height * layout.prescale_y);
        if (prescaled_) SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
    }
    layout_ = layout;
    if (prescaled_ && SDL_SetRenderTarget(renderer_, prescaled_) == 0) {
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, prescaled_, nullptr, &dest);
    } else {
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, frame_, nullptr, &dest);
    }
    SDL_RenderPresent(renderer_);
}

// The window's own picture is kept: a present scales only the part of the image that changed
// since the last one and sends only that part of the window to the screen.
void SdlHost::present_on_surface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w <= 0 || surface->h <= 0) return;
    const int width = surface->w, height = surface->h;
    const VideoLayout layout = video_layout(width, height, scaling_);
    PixelArea area{0, 0, width, height};
    if (surface_stale_ || !scaler_ || !(scaler_->layout() == layout) ||
        window_pixels_.size() != static_cast<std::size_t>(width) * height) {
        scaler_.emplace(layout, scaling_);
        window_pixels_.assign(static_cast<std::size_t>(width) * height, 0);  // black bars
    } else {
        area = scaler_->window_area(changed_area(shown_pixels_.data(), video_pixels_.data()));
    }
    shown_pixels_ = video_pixels_;
    surface_stale_ = false;
    if (area.empty()) return;
    scaler_->draw(video_pixels_.data(), area, window_pixels_.data(), width);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const int bytes = surface->format->BytesPerPixel;
    SDL_ConvertPixels(
        area.width, area.height, SDL_PIXELFORMAT_RGB888,
        window_pixels_.data() + static_cast<std::size_t>(area.y) * width + area.x,
        width * static_cast<int>(sizeof(std::uint32_t)), surface->format->format,
        static_cast<std::uint8_t*>(surface->pixels) + area.y * surface->pitch + area.x * bytes,
        surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
}
