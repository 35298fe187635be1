#pragma once
// The ad unit manager: the one ad component the game flow talks to. It lives for the
// whole process and is reached through Instance().
//
// For now every operation only writes a debug line naming itself ("AllAdsFunctions.showNative");
// the ad networks behind them come later. The names are final: the director, the menus and
// scene buttons bind to them.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/describe.hpp"
#include "engine/core/handle.hpp"

class AllAdsFunctions : public engine::Component {
public:
    // Chooses banner positions when units are created; AllAdsInitialize sets it.
    static bool BannerAtLeft;
    // A show was asked for before the interstitial had loaded: show it once it loads.
    bool showPrimaryInsterstitial = false;
    bool showPrimaryInsterstitialExtra = false;
    std::string rewardedVideoID;  // unit of the last rewarded-video request

    // The single instance; when none is stored yet, the first AllAdsFunctions among the
    // loaded objects becomes it and its object is kept across scene loads. nullptr when
    // there is no manager at all: callers skip the call (call_ads does it for them).
    static AllAdsFunctions* Instance();

    void on_create() override;

    // ---- banner-type units: creation (argument: unit identifier), show, hide ----
    void initPrimaryBanner(const std::string& id);
    void initPrimaryRectangle(const std::string& id);
    void initPrimaryRectangleQuit(const std::string& id);
    void initPrimaryRectanglePause(const std::string& id);
    void initPrimaryRectangleWinLose(const std::string& id);
    void initPrimaryBannerNative(const std::string& id);
    void initPrimaryBannerNativeExtra(const std::string& id);
    void initPrimaryBannerCustom(const std::string& id);
    void initPrimaryBannerCustomRight(const std::string& id);

    void showBanner();
    void hideBanner();
    void showRectangle();
    void hideRectangle();
    void showRectangleQuit();
    void hideRectangleQuit();
    void showRectanglePause();
    void hideRectanglePause();
    void showRectangleWinLose();
    void hideRectangleWinLose();
    void showNative();
    void hideNative();
    void showNativeExtra();
    void hideNativeExtra();
    void showbaraBanner();
    void hidebaraBanner();
    void showbaraBannerRight();
    void hidebaraBannerRight();

    // ---- interstitials and the primary rewarded video ----
    void initPrimaryInterstitial(const std::string& interstitialID);
    void initPrimaryInterstitialExtra(const std::string& interstitialID);
    void ShowInterstitail();
    void ShowInterstitailExtra();
    void HidePrimaryInterstitial();
    void HidePrimaryInterstitialExtra();
    void requestInterstitial();
    void requestInterstitialExtra();
    void primaryClosed();
    void RequestRewardBasedVideo(const std::string& rewardedID);
    void ShowPrimaryVideo();
    void InitVideoadd(const std::string& videoID);

    // ---- full-screen ads across both networks ----
    void showInterstitalVideo();
    void showVideoInterstital();
    void showVideoPrimaryInterstital();
    void showPrimaryVideoInterstital();
    void ShowRewardedVideoADS();
    void ShowRewardedVideoPrimaryADS();

    static void reset_statics();
    static void describe(engine::Describe<AllAdsFunctions>& d);

private:
    static engine::ComponentRef<AllAdsFunctions> instance_;
};

// Runs an operation on the ad unit manager if there is one; without one it does nothing.
// call_ads(&AllAdsFunctions::showNative);
void call_ads(void (AllAdsFunctions::*op)());
void call_ads(void (AllAdsFunctions::*op)(const std::string&), const std::string& argument);
