/*
 * Starts the ad and push services when its scene is created, then leaves for the menu on a timer.
 * Identifiers flow from the scene or the settings into the component's fields, and from there to
 * the unit manager and the networks, so the fields must be filled before anything is started. Two
 * static flags outlive the component and keep unit creation and handler subscription from being
 * repeated on a later visit, until reset_statics sets them back. The show and hide operations keep
 * no state and forward to AllAdsFunctions through call_ads.
 */
#include "game/monetisation/AllAdsInitialize.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "game/core/Settings.hpp"
#include "game/monetisation/AllAdsFunctions.hpp"
#include "game/monetisation/startup_checks.hpp"
#include "kits/ads/primary.hpp"
#include "kits/ads/simulation.hpp"
#include "kits/push/push.hpp"

bool AllAdsInitialize::initializeOnce = true;
bool AllAdsInitialize::push_handlers_attached = false;

// A value set in the scene wins, because only empty fields are looked up. It must run before the
// identifiers are handed out in on_create.
void AllAdsInitialize::fill_from_settings() {
    // The second argument is the settings key itself, so renaming a member without its string
    // leaves the lookup on the old key.
    const auto unit = [](std::string& field, const char* name) {
        if (field.empty()) field = game::setting_text({"ads", "primary", "units", name});
    };
    if (appId.empty()) appId = game::setting_text({"ads", "primary", "appId"});
    unit(BannerId, "BannerId");
    unit(RectangleID, "RectangleID");
    unit(RectangleQuitID, "RectangleQuitID");
    unit(RectanglePauseID, "RectanglePauseID");
    unit(RectangleWinLoseID, "RectangleWinLoseID");
    unit(NativeID, "NativeID");
    unit(NativeExtraID, "NativeExtraID");
    unit(cSmartBanner, "cSmartBanner");
    unit(cSmartBannerRight, "cSmartBannerRight");
    unit(InterstitialId, "InterstitialId");
    unit(InterstitialExtraId, "InterstitialExtraId");
    unit(primaryRewardedVideo, "primaryRewardedVideo");
    // The key differs from the member's name here: an empty videoID is read from "gameId" in the
    // "video" group, outside the primary network's units.
    if (videoID.empty()) videoID = game::setting_text({"ads", "video", "gameId"});
}

void AllAdsInitialize::on_create() {
    // The time scale belongs to the world and not to this component, so a value left by an earlier
    // scene is replaced before the delays below are scheduled.
    engine::world().set_time_scale(1.0);
    fill_from_settings();
    // Settings are applied only while the ad kit is not scripted; otherwise each visit to this
    // scene would replace the scripted behaviour.
    if (!kits::ads::scripted()) kits::ads::configure(game::ad_behaviour_from_settings());

    // Only the unit creation is limited to the first run. The network start, the push start and
    // both timers below run on every creation.
    if (initializeOnce) {
        // Cleared before the manager is looked up, so a first creation without a manager also uses
        // up the single run.
        initializeOnce = false;
        // A static of the manager's class, so it can be set before an instance is known to exist.
        AllAdsFunctions::BannerAtLeft = true;
        AllAdsFunctions* ads = AllAdsFunctions::Instance();
        if (!ads) {
            engine::log_error(
                "AllAdsInitialize: the scene has no AllAdsFunctions; no ad units were made");
        } else {
            // All identifiers are plain strings, so a swapped pair would compile without
            // complaint; check each argument against the unit its call makes.
            ads->initPrimaryBanner(BannerId);
            ads->initPrimaryRectangle(RectangleID);
            ads->initPrimaryRectanglePause(RectanglePauseID);
            ads->initPrimaryRectangleQuit(RectangleQuitID);
            ads->initPrimaryRectangleWinLose(RectangleWinLoseID);
            ads->initPrimaryBannerNative(NativeID);
            ads->initPrimaryBannerNativeExtra(NativeExtraID);
            ads->initPrimaryBannerCustom(cSmartBanner);
            ads->initPrimaryBannerCustomRight(cSmartBannerRight);
            ads->initPrimaryInterstitial(InterstitialId);
            ads->initPrimaryInterstitialExtra(InterstitialExtraId);
            ads->RequestRewardBasedVideo(primaryRewardedVideo);
            ads->InitVideoadd(videoID);
        }
    }

    kits::ads::initialize_primary(appId);
    // The callback captures nothing, so it does not depend on this component still existing when a
    // notification is opened.
    kits::push::start(game::setting_text({"push", "appId"}), [](const kits::push::OpenedResult& r) {
        engine::log_info("Pellwyn notification is opened : " + r.text());
    });
    kits::push::set_foreground_presentation(kits::push::Presentation::notification);

    // The strings are the names under which describe registers the operations, so a rename has to
    // be made in both places. The one-second gap puts the interstitial request ahead of the scene
    // change.
    schedule("showinterstitial", 4.0);
    schedule("LoadNextScene", 5.0);
}

// The dependency check is repeated on every visit; only the subscriptions are held back by the
// flag.
void AllAdsInitialize::on_start() {
    game::check_analytics_dependencies();
    // The handlers only write debug lines and outlive this scene; subscribing them on every
    // visit to the first scene would write each line once per visit.
    if (!push_handlers_attached) {
        push_handlers_attached = true;
        kits::push::on_token([](const std::string&) {
            engine::log_info("Received Registration Token: ");  // never the token itself
        });
        // Only the sender is logged, not the rest of the message.
        kits::push::on_message([](const kits::push::Message& m) {
            engine::log_info("Received a new message from: " + m.from);
        });
    }
}

// This wrapper and those below pass a member function of the manager to call_ads. Names on the two
// sides often differ, so follow the pointer and not the wrapper's name.
void AllAdsInitialize::showPrimaryBanner() {
    call_ads(&AllAdsFunctions::showBanner);
}
void AllAdsInitialize::hidePrimaryBanner() {
    call_ads(&AllAdsFunctions::hideBanner);
}
void AllAdsInitialize::showRectangle() {
    call_ads(&AllAdsFunctions::showRectangle);
}
void AllAdsInitialize::hidePrimaryRectangle() {
    call_ads(&AllAdsFunctions::hideRectangle);
}
// Reaches the ordinary interstitial call; the similarly named showinterstitial reaches the extra
// one.
void AllAdsInitialize::showPrimaryInterstitial() {
    call_ads(&AllAdsFunctions::ShowInterstitail);
}
void AllAdsInitialize::hideInterstitial() {
    call_ads(&AllAdsFunctions::HidePrimaryInterstitial);
}
void AllAdsInitialize::showNativeRect() {
    call_ads(&AllAdsFunctions::showNative);
}
void AllAdsInitialize::hideNativeRect() {
    call_ads(&AllAdsFunctions::hideNative);
}
void AllAdsInitialize::showbaraywalabanner() {
    call_ads(&AllAdsFunctions::showbaraBanner);
}
void AllAdsInitialize::hidebaraywalabanner() {
    call_ads(&AllAdsFunctions::hidebaraBanner);
}
void AllAdsInitialize::showbaraywalabannerRight() {
    call_ads(&AllAdsFunctions::showbaraBannerRight);
}
void AllAdsInitialize::hidebaraywalabannerRight() {
    call_ads(&AllAdsFunctions::hidebaraBannerRight);
}
void AllAdsInitialize::primaryVideoShow() {
    call_ads(&AllAdsFunctions::ShowPrimaryVideo);
}
// This is the operation the 4-second timer names.
void AllAdsInitialize::showinterstitial() {
    call_ads(&AllAdsFunctions::ShowInterstitailExtra);
}
// The scene is requested by name, so a world installed with the menu variant loads the variant's
// file through the same call.
void AllAdsInitialize::LoadNextScene() {
    engine::world().request_load("Main Menu");
}

// Puts both flags back to their values at process start, so the next creation makes the units
// again and the next first frame subscribes again. A new static needs its own line here.
void AllAdsInitialize::reset_statics() {
    initializeOnce = true;
    push_handlers_attached = false;
}

// The strings tie the members to the names used from outside the class. Of the two flags only
// initializeOnce is described as a field, but the reset registered at the end restores both.
void AllAdsInitialize::describe(engine::Describe<AllAdsInitialize>& d) {
    using A = AllAdsInitialize;
    d.field("appId", &A::appId)
        .field("BannerId", &A::BannerId)
        .field("RectangleID", &A::RectangleID)
        .field("RectangleQuitID", &A::RectangleQuitID)
        .field("RectanglePauseID", &A::RectanglePauseID)
        .field("RectangleWinLoseID", &A::RectangleWinLoseID)
        .field("NativeID", &A::NativeID)
        .field("NativeExtraID", &A::NativeExtraID)
        .field("cSmartBanner", &A::cSmartBanner)
        .field("cSmartBannerRight", &A::cSmartBannerRight)
        .field("InterstitialId", &A::InterstitialId)
        .field("InterstitialExtraId", &A::InterstitialExtraId)
        .field("videoID", &A::videoID)
        .field("primaryRewardedVideo", &A::primaryRewardedVideo)
        .static_field("initializeOnce", &A::initializeOnce)
        .operation("showPrimaryBanner", &A::showPrimaryBanner)
        .operation("hidePrimaryBanner", &A::hidePrimaryBanner)
        .operation("showRectangle", &A::showRectangle)
        .operation("hidePrimaryRectangle", &A::hidePrimaryRectangle)
        .operation("showPrimaryInterstitial", &A::showPrimaryInterstitial)
        .operation("hideInterstitial", &A::hideInterstitial)
        .operation("showNativeRect", &A::showNativeRect)
        .operation("hideNativeRect", &A::hideNativeRect)
        .operation("showbaraywalabanner", &A::showbaraywalabanner)
        .operation("hidebaraywalabanner", &A::hidebaraywalabanner)
        .operation("showbaraywalabannerRight", &A::showbaraywalabannerRight)
        .operation("hidebaraywalabannerRight", &A::hidebaraywalabannerRight)
        .operation("primaryVideoShow", &A::primaryVideoShow)
        .operation("showinterstitial", &A::showinterstitial)
        .operation("LoadNextScene", &A::LoadNextScene)
        .reset(&A::reset_statics);
}
