#pragma once
// What both ad components share: running a show with its errors caught, and the reward
// flags that belong to the callers (MenuManager's fivehundreds, GameManager's VideoForCar
// and car_number) with the payouts and no-internet panels they lead to.
#include <exception>
#include <string>

#include "engine/core/log.hpp"

// Runs a show; whatever the networks throw is written to the log and the caller goes on.
template <class F>
void ads_guarded(const char* component, const char* op, F&& show) {
    try {
        show();
    } catch (const std::exception& e) {
        engine::log_error(std::string(component) + "." + op + ": " + e.what());
    }
}

namespace ad_rewards {

// MenuManager.fivehundreds: a cash video is running.
bool cash_pending();
// Clears the cash flag; true when it was set.
bool take_cash();
// GameManager.VideoForCar: a car video is running; take_car clears it.
bool car_pending();
bool take_car();

// A finished video: 500 cash if a cash video was running; then the car it was for, swapped
// in with the congratulation panel.
void pay_finished_video();
// The rewarded video of the primary network paid: "GetReward" is written (and saved) on
// every reward, the 500 only while the cash flag is set. The car is not served there.
void pay_primary_reward();
// Nothing could be shown: the menu's no-internet panel for a cash video.
void cash_no_video();
// ... and the mission director's for a car video.
void car_no_video();

}  // namespace ad_rewards
