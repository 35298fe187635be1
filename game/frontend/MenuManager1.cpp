#include "game/frontend/MenuManager1.hpp"

void MenuManager1::on_create() {}
void MenuManager1::on_start() {}
void MenuManager1::on_frame() {}
void MenuManager1::modeunlock() {}
void MenuManager1::unlock_Simulation() {}
void MenuManager1::unlock_shooting() {}
void MenuManager1::play() {}
void MenuManager1::Mode_back() {}
void MenuManager1::Simulation_mode() {}
void MenuManager1::Shooting_mode() {}
void MenuManager1::simulation_store_back() {}
void MenuManager1::shooting_store_back() {}
void MenuManager1::select_simulation() {}
void MenuManager1::select_shooting() {}
void MenuManager1::simulation_back() {}
void MenuManager1::shooting_back() {}
void MenuManager1::load_Simulation(int /*lvl*/) {}
void MenuManager1::load_Shooting(int /*lvl*/) {}
void MenuManager1::day_environment() {}
void MenuManager1::night_environment() {}
void MenuManager1::night_unlock_check() {}
void MenuManager1::unlock_night_mode() {}
void MenuManager1::environment_back() {}
void MenuManager1::Letsplay() {}
void MenuManager1::on() {}
void MenuManager1::off() {}
void MenuManager1::soundcheck() {}
void MenuManager1::quit() {}
void MenuManager1::no() {}
void MenuManager1::yes() {}
void MenuManager1::rate() {}
void MenuManager1::more() {}
void MenuManager1::ShowRewarded() {}
void MenuManager1::NoInternet() {}
void MenuManager1::HideNoInternet() {}
void MenuManager1::hide_not_enough() {}
void MenuManager1::loadgameplay() {}

