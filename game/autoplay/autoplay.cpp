#include "game/autoplay/autoplay.hpp"

#include <string>

#include "engine/console/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/store/progress_store.hpp"
#include "game/autoplay/chase_player.hpp"
#include "game/autoplay/sniper_player.hpp"
#include "game/core/Keys.hpp"
#include "game/core/Modes.hpp"

namespace game::autoplay {

namespace {

// The player, and the world it plays in. Each world it has played in owns a small hook that
// hands the player that world's physics steps while it is the one played. The hook goes with
// its world, so no world holds on to anything that may be gone; the player only compares the
// world it plays with the one at hand and never reaches through its note of it.
class Autoplay {
public:
    void turn_on(engine::Engine& world) {
        on_ = true;
        attach(world);
    }
    void turn_off() {
        player_.stop();
        shooter_.stop();
        on_ = false;
        world_ = nullptr;
    }

    // Before each frame: the world may have been made anew since the last one.
    std::string before_frame(engine::Engine& world) {
        if (!on_) return {};
        attach(world);
        shooter_.frame(world);
        return player_.frame(world);
    }
    void physics_step(engine::Engine& world) {
        if (on_ && world_ == &world) player_.physics_step(world);
    }
    std::string notice(engine::Engine& world) { return player_.notice(world); }
    std::string status() const {
        if (!on_) return "autoplay: off";
        return game::is_sniper(engine::store().get_int(keys::mode)) ? shooter_.status()
                                                                    : player_.status();
    }

    // A fresh process: off, and the old world (already gone) forgotten.
    void forget() {
        player_.stop();
        shooter_.stop();
        on_ = false;
        world_ = nullptr;
    }

private:
    void attach(engine::Engine& world);

    ChasePlayer player_;
    SniperPlayer shooter_;
    engine::Engine* world_ = nullptr;
    bool on_ = false;
};

// Lives for the whole process.
Autoplay& autoplay() {
    static Autoplay* a = new Autoplay();
    return *a;
}

class PhysicsHook : public engine::System {
public:
    explicit PhysicsHook(engine::Engine& world) : world_(world) {}
    void simulate(double) override { autoplay().physics_step(world_); }

private:
    engine::Engine& world_;
};

void Autoplay::attach(engine::Engine& world) {
    if (world_ == &world) return;
    world_ = &world;
    if (!world.find_system<PhysicsHook>()) world.emplace_system<PhysicsHook>(world);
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
