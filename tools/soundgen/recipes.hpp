#pragma once
// Every sound the generator makes, one function each, named after its clip.
#include "dsp.hpp"

namespace soundgen {

Buffer button_click();
Buffer timer_alarm();
Buffer sniper_shot();
Buffer bullet_impact();
Buffer bullet_impact_metal();
Buffer crash_metal();
Buffer crash_glass();
Buffer prop_knock_plastic();
Buffer prop_knock_metal();
Buffer arrest_cuffs();
Buffer car_door();
Buffer gate_open();
Buffer tyre_squeal();
Buffer win_stinger();
Buffer loss_stinger();

Buffer police_car_engine();
Buffer bike_engine();
Buffer police_siren();
Buffer police_siren_yelp();
Buffer helicopter_rotor();
Buffer heli_rotor();
Buffer city_ambience();
Buffer city_ambience_night();

Buffer menu_music();
Buffer gameplay_music();

}  // namespace soundgen
