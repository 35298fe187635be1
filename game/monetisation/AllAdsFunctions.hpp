#pragma once
// The ad unit manager: the one ad component the game flow talks to. It lives for the whole
// process (reached through Instance()), holds the banner-type units, the two interstitials
// and the primary network's rewarded video, and shows full-screen ads from whichever of the
// two networks has one. Rewarded videos pay through the callers' flags: MenuManager's
// fivehundreds (500 cash) and GameManager's VideoForCar with car_number (a car lent).
//
// Every show and hide operation first writes a debug line naming itself
// ("AllAdsFunctions.showNative"), so the log tells which placement the flow asked for even
// when a unit has not been made. An error raised inside a show is caught and logged; the
// caller goes on.
//
// Files: AllAdsFunctions.cpp (instance, units, show and hide), AllAdsFunctions_Video.cpp
// (interstitials, rewarded videos, both networks, payouts).
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/describe.hpp"
#include "engine/core/handle.hpp"
#include "kits/ads/primary.hpp"
#include "kits/ads/video.hpp"

class AllAdsFunctions : public engine::Component {
public:
    AllAdsFunctions();
    ~AllAdsFunctions() override;

    // Chooses banner positions when units are created; AllAdsInitialize sets it.
    static bool BannerAtLeft;

    // Banner-type units and the plain requests they were loaded with.
    std::unique_ptr<kits::ads::BannerView> bannerView, bannerViewRectangle, bannerViewRectangleQuit,
        bannerViewRectanglePause, bannerViewRectangleWinLose, bannerNative, bannerNativeExtra,
        bannerSmartCustom, bannerSmartCustomRight;
    kits::ads::AdRequest request, requestRectangle, requestRectangleQuit, requestRectanglePause,
        requestRectangleWinLose, requestNative, requestNativeExtra, requestSmartCustom,
        requestSmartCustomRight;

    std::unique_ptr<kits::ads::InterstitialAd> interstitial, interstitialExtra;
    // A show was asked for before the interstitial had loaded: show it once it loads.
    bool showPrimaryInsterstitial = false;
    bool showPrimaryInsterstitialExtra = false;

    kits::ads::RewardBasedVideoAd* rewardBasedVideo = nullptr;  // the network's, one per process
    std::string rewardedVideoID;  // unit of the last rewarded-video request

    // The single instance; when none is stored yet, the first AllAdsFunctions among the
    // loaded objects becomes it and its object is kept across scene loads. nullptr when
    // there is no manager at all: callers skip the call (call_ads does it for them).
    static AllAdsFunctions* Instance();

    void on_create() override;
    void on_destroy() override;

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

    // ---- the video network's listener ----
    void OnVideoAdsReady(const std::string& placement);
    void OnVideoAdsDidStart(const std::string& placement);
    void OnVideoAdsDidError(const std::string& message);
    void OnVideoAdsDidFinish(const std::string& placement, kits::ads::video::ShowResult result);

    static void reset_statics();
    static void describe(engine::Describe<AllAdsFunctions>& d);

private:
    // The rewarded video's handlers, attached on the first request only.
    void attach_rewarded_handlers();
    void detach_rewarded_handlers();
    void on_rewarded();
    void on_rewarded_closed();
    void on_rewarded_failed(const std::string& message);
    void primaryClosedExtra();
    // The rewarded video that cannot be shown: the callers' no-internet panels.
    void no_video_paths();
    void show_video(const std::string& placement);

    class Listener : public kits::ads::video::Listener {
    public:
        explicit Listener(AllAdsFunctions& owner) : owner_(owner) {}
        void on_ready(const std::string& p) override { owner_.OnVideoAdsReady(p); }
        void on_start(const std::string& p) override { owner_.OnVideoAdsDidStart(p); }
        void on_error(const std::string& m) override { owner_.OnVideoAdsDidError(m); }
        void on_finish(const std::string& p, kits::ads::video::ShowResult r) override {
            owner_.OnVideoAdsDidFinish(p, r);
        }

    private:
        AllAdsFunctions& owner_;
    };
    Listener listener_{*this};
    std::vector<kits::ads::HandlerId> rewarded_handlers_;
    bool rewarded_handlers_attached_ = false;

    static engine::ComponentRef<AllAdsFunctions> instance_;
};

// Runs an operation on the ad unit manager if there is one; without one it does nothing.
// call_ads(&AllAdsFunctions::showNative);
void call_ads(void (AllAdsFunctions::*op)());
void call_ads(void (AllAdsFunctions::*op)(const std::string&), const std::string& argument);
