#include "game/autoplay/autoplay.hpp"

#include <string>

#include "engine/console/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "game/autoplay/chase_player.hpp"

namespace game::autoplay {

namespace {

// The player's presence in the world it plays: one system that drives every physics step.
class Autoplay : public engine::System {
public:
    void simulate(double) override {
        if (on_ && world_) player_.physics_step(*world_);
    }

    void turn_on(engine::Engine& world) {
        on_ = true;
        attach(world);
    }
    void turn_off() {
        player_.stop();
        on_ = false;
        if (world_) world_->remove_system(this);
        world_ = nullptr;
    }
    bool on() const { return on_; }

    // Before each frame: the world may have been made anew since the last one.
    std::string before_frame(engine::Engine& world) {
        if (!on_) return {};
        attach(world);
        return player_.frame(world);
    }
    std::string notice(engine::Engine& world) { return player_.notice(world); }
    std::string status() const { return on_ ? player_.status() : "autoplay: off"; }

    // A fresh process: off, and the old world (already gone) forgotten without touching it.
    void forget() {
        player_.stop();
        on_ = false;
        world_ = nullptr;
    }

private:
    void attach(engine::Engine& world) {
        if (world_ == &world) return;
        if (world_) world_->remove_system(this);
        world_ = &world;
        world.add_system(this);
    }

    ChasePlayer player_;
    engine::Engine* world_ = nullptr;
    bool on_ = false;
};

// Lives for the whole process, so it outlives every world it is added to.
Autoplay& autoplay() {
    static Autoplay* a = new Autoplay();
    return *a;
}

void reset_autoplay() {
    autoplay().forget();
}

void install_autoplay_console(engine::Console& console) {
    console.add_command("autoplay", [&console](engine::CommandCall& call) {
        const std::string usage = "usage: autoplay on | off | status";
        if (call.args.size() != 1) return engine::Outcome::error(usage);
        const std::string& what = call.args[0];
        if (what == "on") {
            autoplay().turn_on(console.engine());
            const std::string note = autoplay().notice(console.engine());
            if (!note.empty())
                console.print("note line " + std::to_string(call.line) + ": " + note);
        } else if (what == "off") {
            autoplay().turn_off();
        } else if (what == "status") {
            console.print(autoplay().status());
        } else {
            return engine::Outcome::error(usage);
        }
        return engine::Outcome::done();
    });
    console.add_frame_begin_hook([&console]() {
        const std::string note = autoplay().before_frame(console.engine());
        if (!note.empty()) console.print("note: " + note);
    });
}

}  // namespace

void register_autoplay() {
    engine::add_reset_hook(&reset_autoplay);
    engine::add_console_extension(&install_autoplay_console);
}

}  // namespace game::autoplay
