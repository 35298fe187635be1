/*
 * Switches on one randomly drawn hint when its panel is enabled, through a free function that
 * takes the number of hints, so panels of other sizes can share it.
 */
#include "game/frontend/hintsMode.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"

void hintsMode::on_enable() {
    game::menu::show_random_hint(*this, hints, 4, h);
}

void hintsMode::describe(engine::Describe<hintsMode>& d) {
    d.field("hints", &hintsMode::hints).field("h", &hintsMode::h);
}

namespace game::menu {

void show_random_hint(const engine::Component& owner, std::vector<engine::ObjectRef>& hints,
                      int count, int& h) {
    h = engine::random_range(0, count);
    if (h >= static_cast<int>(hints.size())) {
        engine::log_warning(owner.type().name + " on " + engine::object_path(owner.object()) +
                            ": drew hint " + std::to_string(h) + " but has only " +
                            std::to_string(hints.size()));
    }
    // Visits every hint, so the one from the previous opening goes off too. With two hints and a
    // draw of 3 no index matches, and both end up hidden.
    for (std::size_t i = 0; i < hints.size(); ++i) hints[i]->set_active(static_cast<int>(i) == h);
}

}  // namespace game::menu
