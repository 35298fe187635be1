/*
 * Settles video rewards by using up request flags that live in the menu and the mission director.
 * The take functions clear a flag as they report it, so a second result for the same request
 * neither pays nor opens a panel again.
 */
#include "game/monetisation/ad_calls.hpp"

#include "engine/store/progress_store.hpp"
#include "game/core/Cash.hpp"
#include "game/core/Keys.hpp"
#include "game/mission/GameManager.hpp"
#include "game/mission/singletons.hpp"

namespace ad_rewards {

namespace {
constexpr int cash_reward = 500;

void add_cash() {
    game::cash::earn(cash_reward);
}
}  // namespace

// The menu is reached by its registered name, so the ads need nothing of its build.
bool cash_pending() {
    // Anything but a bool counts as nothing pending, and as_bool is reached only once the type is
    // known.
    const engine::Value v = game::late_bound::get("MenuManager", "fivehundreds");
    return v.is_bool() && v.as_bool();
}

bool take_cash() {
    if (!cash_pending()) return false;
    game::late_bound::set("MenuManager", "fivehundreds", engine::Value(false));
    return true;
}

bool car_pending() {
    return GameManager::VideoForCar;
}

bool take_car() {
    if (!GameManager::VideoForCar) return false;
    GameManager::VideoForCar = false;
    return true;
}

void pay_finished_video() {
    if (take_cash()) add_cash();
    // The flag is cleared even when there is no director, so the request does not carry over to a
    // later mission.
    if (take_car()) {
        if (GameManager* director = GameManager::instance.get()) {
            director->carselectRandomGP(GameManager::car_number);
            director->Congrates_Pannel();
        }
    }
}

void pay_primary_reward() {
    engine::store().set_string(game::keys::GetReward, "true");
    engine::store().flush();
    if (take_cash()) add_cash();
}

void cash_no_video() {
    if (take_cash()) game::late_bound::call("MenuManager", "NoInternet");
}

void car_no_video() {
    if (take_car()) {
        if (GameManager* director = GameManager::instance.get()) director->no_Internet_Connection();
    }
}

}  // namespace ad_rewards
