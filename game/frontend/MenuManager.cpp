#include "game/frontend/MenuManager.hpp"

void MenuManager::on_create() {}
void MenuManager::on_start() {}
void MenuManager::on_frame() {}
void MenuManager::Menu_Active() {}
void MenuManager::Menu_Dis_Active() {}
void MenuManager::play() {}
void MenuManager::Mode_back() {}
void MenuManager::Simulation_mode() {}
void MenuManager::Shooting_mode() {}
void MenuManager::hidewarningmessage() {}
void MenuManager::simulation_store_back() {}
void MenuManager::shooting_store_back() {}
void MenuManager::select_simulation() {}
void MenuManager::select_shooting() {}
void MenuManager::simulation_back() {}
void MenuManager::shooting_back() {}
void MenuManager::load_Simulation(int /*lvl*/) {}
void MenuManager::load_SimulationNight(int /*lvl*/) {}
void MenuManager::load_Shooting(int /*lvl*/) {}
void MenuManager::load_Shooting_night(int /*lvl*/) {}
void MenuManager::unlock_Simulation() {}
void MenuManager::unlock_shooting() {}
void MenuManager::day_environment() {}
void MenuManager::night_environment() {}
void MenuManager::night_unlock_check() {}
void MenuManager::Letsplay() {}
void MenuManager::environment_back() {}
void MenuManager::setting() {}
void MenuManager::setting_Cross() {}
void MenuManager::quit() {}
void MenuManager::no() {}
void MenuManager::yes() {}
void MenuManager::ShowRewarded() {}
void MenuManager::NoInternet() {}
void MenuManager::HideNoInternet() {}
void MenuManager::btn_click_sound() {}
void MenuManager::hide_not_enough() {}
void MenuManager::loadgameplay() {}
void MenuManager::rate() {}
void MenuManager::more() {}
void MenuManager::alllinks(const std::string& /*paramm*/) {}

