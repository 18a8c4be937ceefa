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

constexpr Uint64 fit_wait_ms = 1500;  // how long the desktop may take to frame the window
constexpr Uint64 fit_retry_ms = 100;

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

SdlHost::SdlHost(const WindowOptions& options) : CoreHost(options.scaling), options_(options) {
    title_.set_drive('A', options.screenshot_folder);
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The window surface, when used, goes to the screen directly rather than through GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError(std::string("cannot open a window: ") + SDL_GetError());
    SDL_Rect usable{0, 0, 1280, 960};
    SDL_GetDisplayUsableBounds(0, &usable);
    const WindowSize size = window_size_for_scale(options.scale, {usable.w, usable.h});
    window_ =
        SDL_CreateWindow(title_.text().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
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
    SDL_StartTextInput();  // the layout's characters, dead keys composed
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

// With no key waiting, sleeps until an event comes or the picture changes by itself.
std::optional<std::string> SdlHost::poll_key(const Adapter& adapter) {
    if (!core_.has_key()) pump(adapter, std::nullopt);
    return core_.take_key();
}

void SdlHost::wait_until(double ticks, const Adapter& adapter) {
    for (;;) {
        double left = ticks - now_ticks();
        if (left <= 0) return;
        pump(adapter, static_cast<Uint64>(left / ticks_per_second * 1000) + 1);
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

// Shows what changed, then sleeps on the event queue until an event, the time given (none:
// no limit), or the next change the host makes itself: the blink, an image held back, the
// audio device's closing, the window's fitting. An event already waiting returns at once.
void SdlHost::pump(const Adapter& adapter, std::optional<Uint64> wait_ms) {
    fit_to_desktop();
    core_.present_if_due(adapter);
    speaker().idle_check();
    auto limit = [&](std::optional<Uint64> ms) {
        if (ms && (!wait_ms || *ms < *wait_ms)) wait_ms = ms;
    };
    limit(core_.ms_until_change(adapter));
    limit(speaker().ms_until_idle_check());
    if (fit_until_ms_ != 0) limit(fit_retry_ms);
    SDL_Event event;
    const bool got =
        wait_ms ? SDL_WaitEventTimeout(&event, static_cast<int>(*wait_ms)) : SDL_WaitEvent(&event);
    if (got) {
        handle(event, adapter);
        while (SDL_PollEvent(&event)) handle(event, adapter);
    }
    core_.present_if_due(adapter);
}

void SdlHost::handle(const SDL_Event& event, const Adapter& adapter) {
    switch (event.type) {
        case SDL_QUIT:  // the close button, the desktop's Alt-F4, SIGTERM
            core_.close_request((SDL_GetModState() & KMOD_ALT) != 0);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            pointer_down_ = true;
            handle_pointer(event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (pointer_down_ && (event.motion.state & SDL_BUTTON_LMASK))
                handle_pointer(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) pointer_down_ = false;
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
                core_.must_redraw();
                surface_stale_ = true;
            }
            // Keys let go elsewhere never send their release here: none stays held.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                core_.release_all();
                pointer_down_ = false;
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
            core_.must_redraw();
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
    core_.press(press, adapter);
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
        core_.press(press, adapter);
    }
}

// A key let go: a right-Alt chord that brought no text is a chord after all.
void SdlHost::handle_key_up(const SDL_KeyboardEvent& key, const Adapter& adapter) {
    if (waiting_ && waiting_->press.usage == key.keysym.scancode) {
        KeyPress press = waiting_->press;
        press.character = waiting_->label;
        waiting_.reset();
        if (press.alt || press.ctrl) core_.press(press, adapter);
    }
    core_.release(key.keysym.scancode, adapter);
}

// The mouse's place in window points to the picture in the renderer's or surface's pixels
// (more of them on a HiDPI screen).
void SdlHost::handle_pointer(int x, int y) {
    int points_w = 0, points_h = 0, pixels_w = 0, pixels_h = 0;
    SDL_GetWindowSize(window_, &points_w, &points_h);
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &pixels_w, &pixels_h);
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
        pixels_w = surface->w;
        pixels_h = surface->h;
    }
    if (points_w <= 0 || points_h <= 0) return;
    const double across = static_cast<double>(pixels_w) / points_w;
    const double down = static_cast<double>(pixels_h) / points_h;
    core_.pointer(video_layout(pixels_w, pixels_h, core_.scaling()), (x + 0.5) * across,
                  (y + 0.5) * down);
}

void SdlHost::beep() {
    speaker().start(beep_frequency_hz, beep_ticks);
}

std::string SdlHost::write_hardcopy(const Adapter& adapter, bool blink_on) {
    const std::filesystem::path written =
        write_screenshot(options_.screenshot_folder, adapter, blink_on);
    return written.empty()
               ? "the screen could not be written to " + options_.screenshot_folder.string()
               : "wrote " + written.filename().string();
}

void SdlHost::toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // With the whole screen ours, the desktop's own chords reach the program where it allows.
    SDL_SetWindowKeyboardGrab(window_, fullscreen_ ? SDL_TRUE : SDL_FALSE);
}

void SdlHost::show_status(const std::string& status) {
    title_.set_status(status);
    SDL_SetWindowTitle(window_, title_.text().c_str());
}

void SdlHost::show_drawing(const std::string& name) {
    title_.set_drawing(name);
    show_status(core_.status());
}

void SdlHost::show_drive(char letter, const std::filesystem::path& folder) {
    title_.set_drive(letter, folder);
    show_status(core_.status());
}

void SdlHost::present(const Adapter& adapter, bool blink_on, Scaling scaling) {
    video_pixels_.resize(video_width * video_height);
    render_video_into(adapter, blink_on, video_pixels_.data());
    if (renderer_)
        present_with_renderer(scaling);
    else
        present_on_surface(scaling);
    report_first_image();
}

void SdlHost::present_with_renderer(Scaling scaling) {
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
    const VideoLayout layout = video_layout(out_w, out_h, scaling);
    const SDL_Rect dest{layout.x, layout.y, layout.width, layout.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (scaling == Scaling::sharp) {  // the image texture samples the nearest pixel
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
void SdlHost::present_on_surface(Scaling scaling) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w <= 0 || surface->h <= 0) return;
    const int width = surface->w, height = surface->h;
    const VideoLayout layout = video_layout(width, height, scaling);
    PixelArea area{0, 0, width, height};
    if (surface_stale_ || !scaler_ || !(scaler_->layout() == layout) ||
        scaler_->scaling() != scaling ||
        window_pixels_.size() != static_cast<std::size_t>(width) * height) {
        scaler_.emplace(layout, scaling);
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
