#include "stand_ins.hpp"

#include "engine/core/registry.hpp"
#include "game/register_game.hpp"

namespace stand_in {

void register_all() {
    static const bool registered = [] {
        engine::register_type<Police_Controller>();
        engine::register_type<TriggerScriptF>();
        engine::register_type<My_Game_Settings>();
        engine::register_type<SniperGun>();
        game::register_types();
        return true;
    }();
    (void)registered;
}

}  // namespace stand_in
