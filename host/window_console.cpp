// The console's `window` command: a script works the window as a player's hands would. The
// events go into SDL's queue and through the same handling as real ones, so a scripted
// click is hit-tested against what is drawn, exactly as a mouse click is.
//
//   window click X Y          left click at window pixel X, Y (origin top-left)
//   window press X Y | move X Y | release X Y
//   window finger N down|move|up X Y|REF   finger N of a touch screen (several may be down)
//   window tap REF            click the middle of REF's rectangle as drawn
//   window key NAME down|up   a key by SDL's name: Up, W, Space, G, H, P, Escape, Return
//   window wheel N            mouse wheel steps (up positive)
//   window rightclick
//   window screenshot PATH    the window as a PNG
// References: window.width, window.height, window.drawn (world things in the last
// picture), window.triangles, window.scoped.
#include <algorithm>
#include <charconv>

#include "engine/console/console.hpp"
#include "engine/core/object.hpp"
#include "host/window.hpp"

namespace host {

namespace {

// The whole string has to be one number in int range. from_chars stops at the first character it
// can't use, so "12px" fails because the end falls short of the string's, and a leading space or
// plus sign fails at once. A minus sign is accepted. On "12px" `out` already holds 12, so callers
// must test the result before using the value.
bool read_int(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// The braces zero the whole event first, so fields not set here hold 0 and not stack garbage.
// `state` follows from `type`, which keeps the two fields in agreement, as they are in an event
// from SDL itself.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

const char* usage =
    "window takes click X Y, press X Y, move X Y, release X Y, finger N down|move|up X Y, tap REF, "
    "key NAME down|up, wheel N, rightclick or screenshot PATH";

}  // namespace

// Both lambdas keep `this`, and the command also keeps a reference to the console, so the window
// and the console must outlive the registrations. Each subcommand checks its arguments before it
// injects anything: a malformed line returns an error and sends no event.
void Window::install(engine::Console& console) {
    console.add_command("window", [this, &console](engine::CommandCall& call) -> engine::Outcome {
        const auto& a = call.args;
        if (a.empty()) return engine::Outcome::error(usage);
        const std::string& what = a[0];
        engine::Engine& world = console.engine();
        const auto point = [&](int& x, int& y) {
            return a.size() == 3 && read_int(a[1], x) && read_int(a[2], y);
        };
        int x = 0, y = 0;
        if (what == "click" || what == "press" || what == "release" || what == "move") {
            if (!point(x, y))
                return engine::Outcome::error("window " + what +
                                              " takes two whole numbers, X and Y");
            // The relative motion is measured from the last scripted position, so it must be
            // worked out before last_mouse_ is overwritten. After a press at 100 50, `move 130 45`
            // carries xrel 30 and yrel -5. The left-button mask is set only while the mouse's
            // router is holding.
            if (what == "move") {
                SDL_Event e{};
                e.type = SDL_MOUSEMOTION;
                e.motion.x = x, e.motion.y = y;
                e.motion.xrel = x - last_mouse_.x, e.motion.yrel = y - last_mouse_.y;
                e.motion.state = mouse_.router.holding() ? SDL_BUTTON_LMASK : 0;
                last_mouse_ = {x, y};
                inject(e, world);
                return engine::Outcome::done();
            }
            last_mouse_ = {x, y};
            // A click passes both tests and sends down then up, while press and release each pass
            // just one. inject handles an event before it returns, so the down has taken full
            // effect when the up is built.
            if (what != "release")
                inject(mouse_button(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_LEFT), world);
            if (what != "press")
                inject(mouse_button(SDL_MOUSEBUTTONUP, x, y, SDL_BUTTON_LEFT), world);
            return engine::Outcome::done();
        }
        if (what == "finger") {
            int id = 0;
            // Four arguments mean a reference and five mean X and Y. The chain of && stops at the
            // first failure, so a[1] and a[2] are read only once the count is known to be right.
            bool ok = (a.size() == 4 || a.size() == 5) && read_int(a[1], id) && id >= 0 &&
                      (a[2] == "down" || a[2] == "move" || a[2] == "up");
            if (ok && a.size() == 5) ok = read_int(a[3], x) && read_int(a[4], y);
            if (!ok)
                return engine::Outcome::error(
                    "window finger takes N, down, move or up, and X Y or a reference");
            if (a.size() == 4) {  // the middle of what the reference names, as drawn
                engine::SceneObject* target = nullptr;
                std::string error;
                if (!console.resolve_object(a[3], target, error))
                    return engine::Outcome::error(error);
                bool found = false;
                // The first element drawn for the object wins. Element rectangles measure y from
                // the bottom and window events from the top, hence the flip: in a window 720 high,
                // a centre at y 100 becomes 620. A reference that resolves to null matches nothing
                // and ends in the error below.
                for (const UiElement& el : ui_elements(world, size())) {
                    if (!target || el.object != target) continue;
                    const glm::vec2 c = el.rect.centre();
                    x = static_cast<int>(c.x), y = static_cast<int>(size().y - c.y);
                    found = true;
                    break;
                }
                if (!found)
                    return engine::Outcome::error("window finger: " + a[3] +
                                                  " is not on the screen");
            }
            // SDL gives finger positions as fractions of the window, so pixels are divided by its
            // size: x 640 in a window 1280 wide is 0.5. Starting at 1 and clamping to at least 1
            // keeps the divisions below from dividing by zero.
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            const glm::vec2 s(static_cast<float>(std::max(ww, 1)),
                              static_cast<float>(std::max(wh, 1)));
            SDL_Event e{};
            e.type = a[2] == "down" ? SDL_FINGERDOWN
                     : a[2] == "up" ? SDL_FINGERUP
                                    : SDL_FINGERMOTION;
            e.tfinger.fingerId = id;
            e.tfinger.x = static_cast<float>(x) / s.x;
            e.tfinger.y = static_cast<float>(y) / s.y;
            // A finger not used before gets a fresh entry at 0, 0. The movement is read from the
            // old spot before `last = {x, y}` replaces it. A down also stores its spot, so the
            // next move is measured from where the finger landed.
            auto& last = last_finger_[id];
            e.tfinger.dx = e.type == SDL_FINGERMOTION ? static_cast<float>(x - last.x) / s.x : 0.0f;
            e.tfinger.dy = e.type == SDL_FINGERMOTION ? static_cast<float>(y - last.y) / s.y : 0.0f;
            e.tfinger.pressure = e.type == SDL_FINGERUP ? 0.0f : 1.0f;
            last = {x, y};
            inject(e, world);
            return engine::Outcome::done();
        }
        if (what == "tap") {
            if (a.size() != 2) return engine::Outcome::error("window tap takes one reference");
            engine::SceneObject* target = nullptr;
            std::string error;
            if (!console.resolve_object(a[1], target, error)) return engine::Outcome::error(error);
            // A null reference is an error, but an object that exists and isn't on the screen only
            // prints a line and counts as done, as a tap on nothing would.
            if (!target) return engine::Outcome::error("window tap: " + a[1] + " is null");
            const glm::vec2 s = size();
            for (const UiElement& e : ui_elements(world, s)) {
                if (e.object != target) continue;
                const glm::vec2 c = e.rect.centre();
                x = static_cast<int>(c.x), y = static_cast<int>(s.y - c.y);
                // Storing the spot lets a later `window rightclick` or `window move` start from
                // where the tap landed.
                last_mouse_ = {x, y};
                inject(mouse_button(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_LEFT), world);
                inject(mouse_button(SDL_MOUSEBUTTONUP, x, y, SDL_BUTTON_LEFT), world);
                return engine::Outcome::done();
            }
            console.print("window tap " + a[1] + ": nothing happens, it is not on the screen");
            return engine::Outcome::done();
        }
        if (what == "key") {
            if (a.size() != 3 || (a[2] != "down" && a[2] != "up"))
                return engine::Outcome::error("window key takes a key name and down or up");
            std::string name = a[1];
            // One pair of surrounding quotes is removed. The length test keeps a lone quote
            // character from being taken for both ends of a pair.
            if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
                name = name.substr(1, name.size() - 2);
            const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
            if (code == SDLK_UNKNOWN)
                return engine::Outcome::error("window key: no key is named \"" + name + "\"");
            SDL_Event e{};
            e.type = a[2] == "down" ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = a[2] == "down" ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = code;
            // The scancode is looked up from the key code under the current layout, so the event
            // names the same key in both fields.
            e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
            inject(e, world);
            return engine::Outcome::done();
        }
        if (what == "wheel") {
            int steps = 0;
            if (a.size() != 2 || !read_int(a[1], steps))
                return engine::Outcome::error("window wheel takes a whole number");
            SDL_Event e{};
            e.type = SDL_MOUSEWHEEL;
            e.wheel.y = steps;
            inject(e, world);
            return engine::Outcome::done();
        }
        if (what == "rightclick") {
            // The command takes no position: it uses the last scripted mouse spot, which is 0, 0
            // until a mouse command or a tap has set one.
            inject(
                mouse_button(SDL_MOUSEBUTTONDOWN, last_mouse_.x, last_mouse_.y, SDL_BUTTON_RIGHT),
                world);
            inject(mouse_button(SDL_MOUSEBUTTONUP, last_mouse_.x, last_mouse_.y, SDL_BUTTON_RIGHT),
                   world);
            return engine::Outcome::done();
        }
        if (what == "screenshot") {
            if (a.size() != 2) return engine::Outcome::error("window screenshot takes a file path");
            std::string path = a[1];
            if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
                path = path.substr(1, path.size() - 2);
            std::string error;
            if (!save_png(world, path, error)) return engine::Outcome::error(error);
            return engine::Outcome::done();
        }
        return engine::Outcome::error(usage);
    });
    console.add_root_prefix("window", [this](std::string_view p) -> std::optional<engine::Value> {
        const glm::vec2 s = size();
        if (p == "width") return engine::Value(static_cast<int>(s.x));
        if (p == "height") return engine::Value(static_cast<int>(s.y));
        // Width and height come from the window and are answered even without a frame renderer.
        // The names below read from it, so they give no value until it exists.
        if (!frame_) return std::nullopt;
        if (p == "drawn") return engine::Value(frame_->drawn());
        if (p == "triangles") return engine::Value(static_cast<int>(frame_->triangles()));
        if (p == "scoped") return engine::Value(frame_->scoped());
        return std::nullopt;
    });
}

}  // namespace host
