/*
 * Opens, closes and locks the menu's level panels for a given mode code. The LevelLadders methods
 * get the panel, locks and store keys from of(), and refresh_locks passes the stored unlock count
 * on to apply_level_locks. A Ladder holds pointers to the menu's own fields, so those must outlive
 * it.
 */
#include "game/frontend/level_ladder.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/button.hpp"
#include "game/core/Keys.hpp"
#include "game/core/Modes.hpp"

namespace game::menu {

void apply_level_locks(const std::vector<engine::ObjectRef>& locks, int unlock, bool& warned) {
    for (std::size_t j = 0; j < locks.size(); ++j) {
        engine::SceneObject* lock = locks[j].get();
        if (!lock) continue;  // an authoring gap; the scene loader names dangling references
        // With an unlock count of 2, lock 2 is open because 2 < 2 is false, and lock 3 is the
        // first one shown.
        const bool locked = unlock < static_cast<int>(j);
        lock->set_active(locked);
        engine::SceneObject* parent = lock->parent();
        auto* button = parent ? parent->get_component<engine::Button>() : nullptr;
        if (button) {
            button->interactable = !locked;
        } else if (!warned) {
            // Once per list owner: this runs every frame.
            engine::log_warning("level lock " + engine::object_path(lock) +
                                " is not on a level button");
            warned = true;
        }
    }
}

const Ladder& LevelLadders::of(int code) const {
    const bool known = code >= game::mode::chase_day && code <= game::mode::sniper_night;
    // Code 1 is slot 0. The position in the array decides, not Ladder::code, so the ladders must
    // be handed in by ascending code.
    return ladders_[static_cast<std::size_t>((known ? code : game::mode::sniper_night) - 1)];
}

void LevelLadders::refresh_locks(int code, bool& warned) const {
    const Ladder& l = of(code);
    if (!l.panel->get() || !(*l.panel)->active_self()) return;
    if (engine::store().get_int(game::keys::mode) != code) return;
    apply_level_locks(*l.locks, engine::store().get_int(l.unlock_key), warned);
}

void LevelLadders::choose_level(int code, int level) const {
    const Ladder& l = of(code);
    engine::store().set_int(l.level_key, level);
    (*l.panel)->set_active(false);
}

void LevelLadders::show_stored_panel(bool on, std::initializer_list<int> codes) const {
    const int code = engine::store().get_int(game::keys::mode);
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) return;
    // Must come before of(), which would map a code such as 0 to the sniper-at-night ladder and
    // switch its panel.
    if (code < game::mode::chase_day || code > game::mode::sniper_night) return;
    (*of(code).panel)->set_active(on);
}

}  // namespace game::menu
