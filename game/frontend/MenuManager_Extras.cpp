// The main menu's side panels and services: settings, the quit dialog, the rewarded-cash
// offer with its no-internet panel, the click sound and the title menu's outward links.
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/device/device.hpp"
#include "engine/store/progress_store.hpp"
#include "game/core/Keys.hpp"
#include "game/frontend/MenuManager.hpp"
#include "game/frontend/ShareAppLink.hpp"
#include "game/monetisation/AllAdsFunctions.hpp"
#include "kits/analytics/analytics.hpp"

using kits::analytics::log_event;

void MenuManager::setting() {
    Settings->set_active(true);
    menu->set_active(false);
    call_ads(&AllAdsFunctions::hidebaraBanner);
    call_ads(&AllAdsFunctions::showRectangle);
    log_event("settings");
}

void MenuManager::setting_Cross() {
    call_ads(&AllAdsFunctions::showbaraBanner);
    call_ads(&AllAdsFunctions::hideRectangle);
    Settings->set_active(false);
    menu->set_active(true);
}

void MenuManager::quit() {
    call_ads(&AllAdsFunctions::hidebaraBanner);
    call_ads(&AllAdsFunctions::showRectangleQuit);
    call_ads(&AllAdsFunctions::showInterstitalVideo);
    menu->set_active(false);
    exit_->set_active(true);
    log_event("exit");
}

void MenuManager::no() {
    call_ads(&AllAdsFunctions::showbaraBanner);
    call_ads(&AllAdsFunctions::hideRectangleQuit);
    menu->set_active(true);
    exit_->set_active(false);
    log_event("exitno");
}

void MenuManager::yes() {
    engine::device::request_quit();
    log_event("exityes");
}

void MenuManager::ShowRewarded() {
    // The ad manager pays 500 and clears the flag, or clears it and calls NoInternet.
    fivehundreds = true;
    call_ads(&AllAdsFunctions::ShowRewardedVideoPrimaryADS);
}

void MenuManager::NoInternet() {
    no_internet->set_active(true);
    schedule("HideNoInternet", 2.0);
}

void MenuManager::HideNoInternet() {
    no_internet->set_active(false);
}

void MenuManager::btn_click_sound() {
    // Sounds 2 silences the clicks with the background music.
    if (engine::store().get_int(game::keys::Sounds) != 2) btnclicksound->play();
}

void MenuManager::hide_not_enough() {
    not_enoough_cash->set_active(false);
}

void MenuManager::loadgameplay() {
    engine::log_info(std::to_string(engine::store().get_int(game::keys::mode)));
    engine::world().request_load(1);
}

void MenuManager::rate() {
    game::links::rate();
}

void MenuManager::more() {
    game::links::more();
}

void MenuManager::alllinks(const std::string& paramm) {
    game::links::alllinks(paramm);
}
