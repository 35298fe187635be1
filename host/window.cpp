/*
 * Turns SDL's window, keyboard, mouse and touch events into actions on the interface and the
 * sniper gun, and shows or saves the drawn frames. `open` has to succeed first, since taps and
 * drawing both use the frame renderer it creates. Events run from `pump` or `inject` into
 * `handle`, which sends the mouse and the fingers through the same pointer functions. Each pointer
 * has its own Press, which carries its state from press to release. The interface list is rebuilt
 * for each routed event, so hits are tested against the current layout.
 */
#include "host/window.hpp"

#include <GLES3/gl3.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/console/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/slider.hpp"
#include "kits/touch/touch_input.hpp"
#include "kits/weapon/scope_controls.hpp"
#include "kits/weapon/sniper_gun.hpp"

namespace host {

namespace {

// A click that moves less than this is a tap, not a drag.
constexpr float tap_slop = 6.0f;

// Accepts null because a press may have landed on no control at all.
kits::ScopeControls* scope_controls(const engine::SceneObject* o) {
    return o ? o->get_component<kits::ScopeControls>() : nullptr;
}

bool gun_in_use() {
    const kits::SniperGun* gun = kits::SniperGun::active();
    return gun && gun->active_and_enabled();
}

// The scope's zoom slider: the drawn, interactable whole-number slider with as many steps
// as the gun has zoom levels.
engine::Slider* zoom_slider(const std::vector<UiElement>& elements, int steps) {
    for (const UiElement& e : elements) {
        auto* s = e.object->get_component<engine::Slider>();
        // The step count tells this slider from others: a range of 0 to 3 has 4 steps and matches
        // a gun with 4 zoom levels.
        if (s && s->interactable && s->whole_numbers && s->active_and_enabled() &&
            static_cast<int>(s->max_value - s->min_value) + 1 == steps)
            return s;
    }
    return nullptr;
}

}  // namespace

bool start_video(std::string& why) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as unset. Naming a driver in SDL_VIDEODRIVER is
    // enough to go on, as SDL has drivers that need no display.
    if ((!display || !*display) && (!wayland || !*wayland) && (!driver || !*driver)) {
        why = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display: ") + SDL_GetError();
        return false;
    }
    return true;
}

Window::~Window() {
    frame_.reset();  // its GL objects go before the context
    gl_.close();
    // `open` can fail before SDL_ttf is running, so its shutdown depends on whether it started.
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

// Failing to start SDL_ttf or to open the window ends the call with `error` filled in. Failing to
// open sound is just logged, and the game runs on silently.
bool Window::open(const WindowSettings& settings, std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!gl_.open("Police Chase", settings.width, settings.height, flags, error)) return false;
    window_ = gl_.window();
    SDL_SetWindowMinimumSize(window_, 320, 240);
    // Comes after `gl_.open` because the renderer's GL objects need a current context.
    frame_ = std::make_unique<FrameRenderer>(settings.content);
    if (settings.sound) {
        std::string why;
        if (!audio_.open(settings.content, why)) engine::log_info("police-chase: " + why);
    }
    started_ = SDL_GetTicks64();
    return true;
}

glm::vec2 Window::size() const {
    int w = 0, h = 0;
    gl_.drawable_size(w, h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Converts window points with y down into drawable pixels with y up. With a 1280x720 window on a
// 2560x1440 drawable, (100, 50) becomes (200, 100) and then (200, 1340).
glm::vec2 Window::to_ui(glm::vec2 p) const {
    // Mouse events come in window points; the drawable may have more pixels (high DPI).
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const glm::vec2 s = size();
    // A window size of zero falls back to a scale of 1 instead of dividing by zero.
    const glm::vec2 scale = ww > 0 && wh > 0 ? s / glm::vec2(ww, wh) : glm::vec2(1.0f);
    const glm::vec2 px = p * scale;
    return {px.x, s.y - px.y};
}

void Window::toggle_fullscreen() {
    // The desktop flag includes SDL's plain fullscreen bit, so this non-zero test is true for
    // either kind of fullscreen.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Empties the whole event queue before returning. The result is false once a quit event has been
// handled, and events queued behind it are still processed.
bool Window::pump(engine::Engine& world) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, world);
    return !closed_;
}

// Sends a made-up event through the real queue, so it takes the same path as a player's input,
// after anything already waiting there.
void Window::inject(SDL_Event event, engine::Engine& world) {
    if (window_) {
        event.window.windowID =
            SDL_GetWindowID(window_);  // the same field in every window-bound event
        SDL_PushEvent(&event);
    }
    pump(world);
}

void Window::handle(const SDL_Event& e, engine::Engine& world) {
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            // The releases may go to another window once focus is lost, so held pointers and keys
            // are let go here rather than staying down.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                cancel_pointers();
                keyboard_.release_all();
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key counts as one press until its release.
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.keysym.sym == SDLK_F11) {
                toggle_fullscreen();
                break;
            }
            keyboard_.key(ui_elements(world, size()), SDL_GetKeyName(e.key.keysym.sym), down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger's own events come too
            if (e.button.button == SDL_BUTTON_LEFT) {
                pointer_down(mouse_, {e.button.x, e.button.y}, world);
                // Must follow the pointer call, because the count is read from the routers' state
                // after the change.
                count_touches();
            }
            if (e.button.button == SDL_BUTTON_RIGHT) right_click(world);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT) {
                pointer_up(mouse_, {e.button.x, e.button.y}, world);
                count_touches();
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Motion is passed on whether or not a button is held; the router gets it either way.
            pointer_move(mouse_, {e.motion.x, e.motion.y}, {e.motion.xrel, e.motion.yrel}, world);
            break;
        case SDL_MOUSEWHEEL:
            wheel(e.wheel.y, world);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Touches come as fractions of the window; every finger is a pointer of its own.
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            // Fractions are scaled to window points, the unit mouse events use, so both can share
            // the pointer functions. Half of a 1280-point width becomes 640.
            const glm::vec2 at{e.tfinger.x * static_cast<float>(ww),
                               e.tfinger.y * static_cast<float>(wh)};
            const glm::vec2 d{e.tfinger.dx * static_cast<float>(ww),
                              e.tfinger.dy * static_cast<float>(wh)};
            const SDL_FingerID id = e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN) {
                // Indexing creates the finger's Press on first contact. Motion and release look it
                // up instead, so a finger forgotten by `cancel_pointers` is ignored until it
                // touches down again.
                pointer_down(fingers_[id], at, world);
            } else if (auto finger = fingers_.find(id); finger != fingers_.end()) {
                if (e.type == SDL_FINGERMOTION) pointer_move(finger->second, at, d, world);
                if (e.type == SDL_FINGERUP) {
                    pointer_up(finger->second, at, world);
                    // Erased after `pointer_up`, which still needs the Press, and before the
                    // count, which then no longer sees this finger.
                    fingers_.erase(finger);
                }
            }
            count_touches();
            break;
        }
        default:
            break;
    }
}

void Window::pointer_down(Press& press, glm::vec2 window_point, engine::Engine& world) {
    // The ad test below turns y back to run down from the top, but stays in drawable pixels: 1340
    // of 1440 becomes 100.
    const glm::vec2 at = to_ui(window_point);
    // A full-screen ad covers the game: the tap is its, whether on its button or not.
    if (frame_->ads().tap({at.x, size().y - at.y}, size())) {
        // Remembered so that the matching release is swallowed too, even if the ad has gone by
        // then. The router never sees this press.
        press.ad_took = true;
        return;
    }
    const PointerRouter::Down d = press.router.down(ui_elements(world, size()), at);
    // Kept in interface pixels, the same space `pointer_up` measures the movement in.
    press.pressed_at = at;
    // Through the scope a tap on the aiming surface, or on nothing, fires.
    press.on_scope = gun_in_use() && (!d.on_interface || scope_controls(d.control));
}

// Ends the press in the router first, then decides whether it was also a shot. Firing waits for
// the release because a drag that aims begins just like a tap: an offset of (3, 4) is 5 pixels and
// fires, while (6, 0) reaches the limit and does not.
void Window::pointer_up(Press& press, glm::vec2 window_point, engine::Engine& world) {
    if (press.ad_took) {
        press.ad_took = false;
        return;
    }
    const glm::vec2 at = to_ui(window_point);
    press.router.up(ui_elements(world, size()), at);
    if (press.on_scope && glm::length(at - press.pressed_at) < tap_slop) {
        // The scene's scope controls are preferred, and the gun is fired directly where there are
        // none. The gun is fetched again because the active one may have changed since the press.
        if (auto* controls = world.find_component<kits::ScopeControls>())
            controls->Fire();
        else if (kits::SniperGun* gun = kits::SniperGun::active())
            gun->fire();
    }
    press.on_scope = false;
}

void Window::pointer_move(Press& press, glm::vec2 window_point, glm::vec2 delta,
                          engine::Engine& world) {
    // Screen y is up on the interface, down in the window.
    press.router.move(ui_elements(world, size()), to_ui(window_point), {delta.x, -delta.y});
}

// Publishes the number of held pointers to the shared touch state, with the mouse counting as one
// finger. It has to run after each press, release or cancel, or game code reading that state would
// see an old count.
void Window::count_touches() const {
    int down = mouse_.router.holding() ? 1 : 0;
    for (const auto& [id, press] : fingers_) down += press.router.holding() ? 1 : 0;
    kits::touch::set_touch_count(down);
    kits::touch::set_held(down > 0);
}

void Window::cancel_pointers() {
    mouse_.router.cancel();
    // Each router is cancelled before the map is cleared, since clearing destroys it along with
    // its Press.
    for (auto& [id, press] : fingers_) press.router.cancel();
    fingers_.clear();
    count_touches();
}

// Turns wheel notches into zoom steps. Outside the zoom, scrolling up enters it, however many
// notches arrive, and scrolling down does nothing. Inside it the notches are added to the current
// step, and falling below step 0 leaves the zoom. With 4 steps, going from step 2 by 3 notches
// gives 5, which the slider branch limits to 3.
void Window::wheel(int steps, engine::Engine& world) {
    kits::SniperGun* gun = kits::SniperGun::active();
    if (!gun || !gun->active_and_enabled() || steps == 0) return;
    auto* controls = world.find_component<kits::ScopeControls>();
    if (!gun->zooming) {
        if (steps > 0) controls ? controls->ZoomIn() : gun->ZoomIn();
        return;
    }
    const int next = gun->clamped_zoom_index() + steps;
    if (next < 0) {
        controls ? controls->ZoomOut() : gun->ZoomOut();
        return;
    }
    // The scope's slider owns the zoom step while it shows; move it as a finger would.
    if (engine::Slider* slider = zoom_slider(ui_elements(world, size()), gun->zoom_steps()))
        slider->slide(slider->min_value +
                      static_cast<float>(std::min(next, gun->zoom_steps() - 1)));
    else
        gun->SetZoomIndex(next);
}

void Window::right_click(engine::Engine& world) {
    kits::SniperGun* gun = kits::SniperGun::active();
    if (!gun || !gun->active_and_enabled()) return;
    if (auto* controls = world.find_component<kits::ScopeControls>())
        controls->ToggleZoom();
    else
        gun->ToggleZoom();
}

void Window::present(const engine::Engine& world) {
    // Seconds since `open` finished, so 1500 ticks give 1.5.
    const double t = static_cast<double>(SDL_GetTicks64() - started_) / 1000.0;
    frame_->draw(world, size(), t);
    gl_.swap();
    if (audio_.is_open()) audio_.update(world);
}

// Draws a fresh frame and writes it as a PNG. After the read, each step depends on `ok`, so a
// failure skips the rest but still reaches the surface's release and the swap.
bool Window::save_png(const engine::Engine& world, const std::filesystem::path& file,
                      std::string& error) {
    // Read before swapping: after a swap the back buffer holds nothing defined.
    frame_->draw(world, size(), static_cast<double>(SDL_GetTicks64() - started_) / 1000.0);
    const glm::vec2 s = size();
    const int w = static_cast<int>(s.x), h = static_cast<int>(s.y);
    // The cast comes first so that the whole product is computed in `size_t` rather than `int`. A
    // 1280x720 picture takes 3,686,400 bytes.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
    // Rows of 4-byte pixels already end on a 4-byte boundary, so GL adds no padding and the buffer
    // size above is exact.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    bool ok = glGetError() == GL_NO_ERROR;
    if (!ok) error = "cannot read the window's picture";
    SDL_Surface* shot =
        ok ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
    if (ok && !shot) {
        error = std::string("cannot make the screenshot: ") + SDL_GetError();
        ok = false;
    }
    // GL's rows run from the bottom up; a PNG's from the top down. The window has no alpha.
    for (int y = 0; ok && y < h; ++y) {
        // Steps by `pitch` because SDL may make a surface's rows longer than their pixels.
        auto* row = static_cast<unsigned char*>(shot->pixels) +
                    static_cast<std::ptrdiff_t>(y) * shot->pitch;
        // With a height of 720, output row 0 takes GL row 719.
        std::memcpy(row, &pixels[static_cast<std::size_t>(h - 1 - y) * w * 4],
                    static_cast<std::size_t>(w) * 4);
        for (int x = 0; x < w; ++x) row[x * 4 + 3] = 255;
    }
    if (ok && file.has_parent_path()) {
        std::error_code ec;
        // A failure here is not reported by itself; if the folder is missing, the save below fails
        // and gives the error.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (ok && IMG_SavePNG(shot, file.c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        ok = false;
    }
    if (shot) SDL_FreeSurface(shot);
    gl_.swap();
    return ok;
}

}  // namespace host
