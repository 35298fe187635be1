#include "stand_ins.hpp"

#include "engine/core/registry.hpp"
#include "game/register_game.hpp"

namespace stand_in {

bool heli_Controller::heli_stop = false;
int heli_Controller::pauses = 0;

void register_all() {
    static const bool registered = [] {
        engine::register_type<heli_Controller>();
        engine::register_type<heli_start_Cams>();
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
