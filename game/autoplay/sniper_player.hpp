#pragma once
// The built-in player of sniper missions. Like the chase player it plays as a person at the
// screen would: it taps the briefing's OK and the OK of each after-kill notice, and shoots
// through the weapon kit only — it zooms the scope, aims the gun and fires real rounds, which
// fly, drop and strike what they meet; nothing is reported by hand.
//
// How it shoots
// - It follows every biker still up in the level being played, noting where it was seen at
//   each frame, and so how fast and which way it moves.
// - For the nearest such biker it works out where the biker will be when a round gets there
//   (the round's flight time from the gun, found in two passes), raised by the round's drop
//   over that flight, and asks the physics world whether that point can be seen from the gun
//   past the buildings and traffic. Only a clear line is fired along; otherwise it waits for
//   the biker to come into view, trying the others meanwhile.
// - One round at a time: it fires again only once the last round has struck or is spent and
//   the bolt has been worked (`kReload`); each time the scope comes up (after the briefing
//   and after each kill notice) it takes a moment to find a target (`kSettle`).
// - The scope's zoom step follows the range, as a player zooms closer on a far target.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace kits {
class SniperGun;
class SniperRound;
}  // namespace kits

namespace game::autoplay {

class SniperPlayer {
public:
    // Plays the sniper mission of `world` up to the next frame.
    void frame(engine::Engine& world);
    // Forgets the mission (and lets go of the scope).
    void stop();

    int shots() const { return shots_; }
    std::string status() const;

private:
    struct Biker {
        engine::ObjectRef object;
        glm::vec3 seen{0.0f};
        double seen_at = -1.0;
        glm::vec3 velocity{0.0f};
    };

    void tap_buttons();
    void look_around(engine::Engine& world);
    void shoot(engine::Engine& world, kits::SniperGun& gun);
    // Where to aim `gun` at `biker` so that a round meets it, or false when the way there is
    // blocked.
    bool lead(const Biker& biker, const kits::SniperGun& gun, float gravity, glm::vec3& aim) const;

    engine::ComponentRef<engine::Component> mission_;
    std::vector<Biker> bikers_;
    engine::ComponentRef<kits::SniperRound> in_flight_;
    double ready_at_ = 0.0;
    int shots_ = 0;
    bool shooting_ = false;
};

}  // namespace game::autoplay
