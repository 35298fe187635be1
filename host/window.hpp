#pragma once
// The desktop window: SDL video with an OpenGL ES 3.0 context, the picture each frame, the player's
// mouse, touches and keys, sound, screenshots, and the console commands that drive the window as a
// player would (`window click X Y`, `window key Up down`, ...).
#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "host/audio.hpp"
#include "host/frame_renderer.hpp"
#include "host/keys.hpp"
#include "host/pointer.hpp"
#include "render/gl_context.hpp"

namespace engine {
class Console;
class Engine;
}  // namespace engine

namespace host {

struct WindowSettings {
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::filesystem::path content;
    bool sound = true;
};

// Starts SDL's video; false, with why, when there is no display to open a window on.
bool start_video(std::string& why);

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool open(const WindowSettings& settings, std::string& error);

    // Handles the events waiting; false once the player has closed the window.
    bool pump(engine::Engine& world);
    // Draws the world and shows it; also feeds the sound.
    void present(const engine::Engine& world);
    // Draws the world afresh and saves that picture as a PNG.
    bool save_png(const engine::Engine& world, const std::filesystem::path& file,
                  std::string& error);
    void toggle_fullscreen();

    // Adds the `window` command and the `window.` references to a console.
    void install(engine::Console& console);

    glm::vec2 size() const;
    bool closed() const { return closed_; }
    const FrameRenderer& frame() const { return *frame_; }

    // Queues a player's event as SDL would deliver it and handles it at once.
    void inject(SDL_Event event, engine::Engine& world);

private:
    // One pointer's gesture: the mouse, or one finger of a touch screen. Each finger works
    // the interface on its own, so one can hold the gas while another steers.
    struct Press {
        PointerRouter router;
        glm::vec2 pressed_at{0.0f};
        bool on_scope = false;
        bool ad_took = false;
    };

    void handle(const SDL_Event& e, engine::Engine& world);
    void pointer_down(Press& press, glm::vec2 window_point, engine::Engine& world);
    void pointer_up(Press& press, glm::vec2 window_point, engine::Engine& world);
    void pointer_move(Press& press, glm::vec2 window_point, glm::vec2 delta, engine::Engine& world);
    // The touch kit counts every pointer down at once, and is held while any is.
    void count_touches() const;
    void cancel_pointers();
    void wheel(int steps, engine::Engine& world);
    void right_click(engine::Engine& world);
    glm::vec2 to_ui(glm::vec2 window_point) const;

    render::GlWindow gl_;
    SDL_Window* window_ = nullptr;  // gl_'s
    std::unique_ptr<FrameRenderer> frame_;
    Audio audio_;
    Press mouse_;
    std::map<SDL_FingerID, Press> fingers_;
    Keyboard keyboard_;
    bool closed_ = false;
    struct Spot {
        int x = 0, y = 0;
    };
    Spot last_mouse_;                  // where scripted mouse events were last put
    std::map<int, Spot> last_finger_;  // and each scripted finger
    Uint64 started_ = 0;
};

}  // namespace host
