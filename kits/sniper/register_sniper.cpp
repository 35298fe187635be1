/*
 * Registers the sniper kit's component types, its reset hook and the console's `hit` command. The
 * command resolves its target and damage, launches a real round just above the target and strikes
 * with it at once. The surface's reaction, the damage and the shot record thus come from the same
 * code that serves a round in flight.
 */
#include "kits/sniper/register_sniper.hpp"

#include <string>

#include "engine/console/console.hpp"
#include "engine/console/script_syntax.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/collider.hpp"
#include "kits/sniper/hit_surface.hpp"
#include "kits/sniper/sniper.hpp"
#include "kits/sniper/sniper_environment.hpp"
#include "kits/sniper/sniper_round.hpp"

namespace kits {

namespace {

using engine::Outcome;

// hit REF [DAMAGE]: a round arriving from straight above strikes the object where it stands,
// through the same strike a round in flight delivers.
Outcome hit_command(engine::CommandCall& call) {
    const auto& a = call.args;
    if (a.empty() || a.size() > 2) return call.usage();
    engine::SceneObject* target = nullptr;
    std::string error;
    if (!call.console.resolve_object(a[0], target, error)) return Outcome::error("hit: " + error);
    // A temporary default round supplies the damage, so the command follows the component's own
    // default when no number is given.
    float damage = SniperRound{}.damage;
    if (a.size() == 2) {
        engine::Value v;
        if (engine::parse_literal(a[1], v, error) != engine::LiteralKind::value || !v.is_number())
            return Outcome::error("hit: the damage must be a number, not " + a[1]);
        damage = static_cast<float>(v.as_number());
    }
    // Checked before the launch, so a command that fails leaves no round behind in the world.
    if (!find_hit_surface(*target))
        return Outcome::error("hit: " + a[0] +
                              " has no hit surface (no HitSurface on it or above it)");
    // For a target at (2, 0, 5) the round starts at (2, 1, 5) heading straight down. The hit
    // record below agrees with that: its normal points up and its distance is 1, the height of the
    // start above the point.
    const glm::vec3 point = target->position();
    SniperRound* round =
        SniperRound::launch(call.console.engine(), point + glm::vec3(0.0f, 1.0f, 0.0f),
                            glm::vec3(0.0f, -800.0f, 0.0f), nullptr, damage);
    // The collider may be null when the target has none of its own. strike ends in finish, which
    // destroys the round's object, so `round` must not be kept after this call.
    round->strike(HitRecord{point, glm::vec3(0.0f, 1.0f, 0.0f), 1.0f,
                            target->get_component<engine::Collider>(), target});
    return Outcome::done();
}

void install_sniper_console(engine::Console& console) {
    console.add_command({"hit",
                         {"REF [DAMAGE]"},
                         "strike object REF with a sniper round from above, as one in flight would",
                         &hit_command});
}

}  // namespace

void register_sniper_types() {
    engine::register_type<HitSurface>();
    engine::register_type<SniperRound>();
    engine::register_type<SniperEnvironment>();
    engine::add_reset_hook(&sniper::reset);
    engine::add_console_extension(&install_sniper_console);
}

}  // namespace kits
