#pragma once
// The per-screen ad director: a scene component with a full set of placements of its own
// on the primary network (five interstitials, three banners, one medium rectangle, the
// rewarded video and three native-ad panels drawn by the game's interface). It starts both
// networks when created and offers one show or hide operation per screen, each trying the
// two networks in a fixed order; it pays rewarded videos through the callers' flags.
//
// Placements are loaded with the targeted request and are not loaded again after they show:
// each interstitial shows once, and later shows fall through to the other network.
//
// Native ads: a load stores the ad of its slot and marks it waiting; the other slots' panels
// close. Each frame the first waiting slot is drawn into its panel, but only while no panel
// is showing, so an ad that arrives for a slot whose panel is up waits until it closes.
//
// Unit identifiers are build settings: "ads"."director"."units".<field> of settings.json
// (and "native", "primaryRewardedVideo", "fixedRewardedVideo"), the application identifier
// "ads"."primary"."appId", the video network's game "ads"."video"."gameId". Fields the scene
// sets win over the settings.
//
// Files: AllADsF.cpp (creation, placements, shows), AllADsF_Native.cpp (native panels and
// the names callers bind to).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/describe.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "kits/ads/primary.hpp"
#include "kits/ads/video.hpp"

class AllADsF : public engine::Component {
public:
    AllADsF();
    ~AllADsF() override;

    static engine::ComponentRef<AllADsF> instance;

    std::string videoid;                   // game identifier on the video network
    std::string zoneId = "rewardedVideo";  // placement of the video network's rewarded video
    std::string primaryRewardedVideo;      // unit of the primary rewarded video
    std::string rewardedVideoID;           // unit used by the last rewarded-video request
    kits::ads::RewardBasedVideoAd* rewardBasedVideo = nullptr;

    std::unique_ptr<kits::ads::InterstitialAd> splashinterstitial, pauseinterstitialinterstitial,
        exitinterstitialinterstitial, wininterstitialinterstitial, loseinterstitialinterstitial;
    std::unique_ptr<kits::ads::BannerView> mainmenubannerView, envselectbannerView,
        showmodeselectionbanner, bannerViewrectanglePause;

    // Native slots 0, 1, 2: the last ad loaded and whether it waits to be drawn.
    std::shared_ptr<kits::ads::NativeAd> nativeAd, nativeAd1, nativeAd2;
    bool unifiedNativeAdLoaded = false, unifiedNativeAdLoaded1 = false,
         unifiedNativeAdLoaded2 = false;

    // The panels of the three slots (scene set-up).
    engine::ObjectRef NativePanelgo, NativePanelgo1, NativePanelgo2;
    engine::ComponentRef<engine::Text> headlinetxt, bodytxt, CallToActionText;
    engine::ComponentRef<engine::Text> headlinetxt1, bodytxt1, CallToActionText1;
    engine::ComponentRef<engine::Text> headlinetxt2, bodytxt2, CallToActionText2;
    engine::ComponentRef<engine::Image> imagemainbody, imageicon, imageadchoice;
    engine::ComponentRef<engine::Image> imagemainbody1, imageicon1, imageadchoice1;
    engine::ComponentRef<engine::Image> imagemainbody2, imageicon2, imageadchoice2;
    engine::ObjectRef icon, calltoactionbtnobjectgo, adchoicebtnobjectgo;
    engine::ObjectRef icon1, calltoactionbtnobjectgo1, adchoicebtnobjectgo1;
    engine::ObjectRef icon2, calltoactionbtnobjectgo2, adchoicebtnobjectgo2;

    void on_create() override;
    void on_frame() override;
    void on_destroy() override;

    // ---- placement requests (all run at creation) ----
    void RequestInterstitialSplash();
    void RequestInterstitialLevelsPause();
    void RequestInterstitialLevelsExit();
    void RequestInterstitialLevelsWin();
    void RequestInterstitialLevelsLose();
    void showenvselectbannerRequest();
    void showmainmenubannerRequest();
    void ShowModeSelectionBannerRequest();
    void OnShowBannerRectanaglePauseWinLoseRequest();

    // ---- banners ----
    void showmainmenubanner();
    void hidemainmenubanner();
    void showenvselectbanner();
    void hideenvselectbanner();
    void ShowModeSelectionBanner();
    void hidemodeselectionbanner();
    void OnShowBannerRectanaglePauseWinLose();
    void Onbannerrectanglehidepausewinlose();
    void showpausenativeadvance();
    void pausenativehide();

    // ---- interstitials ----
    void showsplashinterstitial();
    void showPauseinterstitial();
    void showexitinterstitial();
    void showWininterstitial();
    void showLoseinterstitial();
    void showinterstitialSplashff();
    void exitvideoprimaryinterstitial();
    void pausevideoprimaryinterstitial();
    void winvideoprimaryinterstitial();
    void losevideoprimaryinterstitial();
    void OnlevelFail();
    void Onloadinggame();
    void Onlevelquit();
    void Onlevelcomplete();
    void Onlevelpause();
    void Onloadingsplash();
    void OnShowVideoads();

    // ---- rewarded videos ----
    void OnShowVideoRewardedvideo();
    void videoprimaryvideorewardLast_forCash2();
    void videoprimaryvideoreward_forCash();
    void videoprimaryvideoreward();
    void ONShowPrimaryRewardBasedVideo();
    void showprimaryrewardedvideo();
    void RequestRewardBasedVideo(const std::string& rewardedID);  // plain request
    void RequestRewardBasedVideo();  // the fixed rewarded unit, targeted request
    void HandleShowResult(kits::ads::video::ShowResult result);

    // ---- native ads ----
    void showquitnativeadvance();
    void showmodenativeadvance();
    void showlevelnativeadvance();
    void quitnativehide();
    void modenativehide();
    void levelnativehide();

    // The targeted and the plain request.
    static kits::ads::AdRequest CreateAdRequest();
    static kits::ads::AdRequest createAdRequest();

    static void reset_statics();
    static void describe(engine::Describe<AllADsF>& d);

private:
    void load_native(int slot);
    void native_loaded(int slot, const std::shared_ptr<kits::ads::NativeAd>& ad);
    void draw_native(int slot);
    void close_native_panels();
    bool any_native_panel_active() const;

    void request_interstitial(std::unique_ptr<kits::ads::InterstitialAd>& unit, const char* name);
    void request_banner(std::unique_ptr<kits::ads::BannerView>& unit, const char* name,
                        kits::ads::AdSize size, kits::ads::AdPosition position);
    void attach_rewarded_handlers();
    void detach_rewarded_handlers();
    // The video network's rewarded placement, paid through HandleShowResult.
    void show_rewarded_video();
    bool primary_rewarded_loaded() const;
    void show_primary_rewarded();
    std::string unit_setting(const char* name) const;

    std::vector<std::unique_ptr<kits::ads::NativeAdLoader>> native_loaders_;
    // The ad each panel is showing. Closing a panel destroys that one, not an ad of the same
    // slot that arrived meanwhile and waits to be drawn.
    std::shared_ptr<kits::ads::NativeAd> shown_[3];
    std::vector<kits::ads::HandlerId> rewarded_handlers_;
    bool rewarded_handlers_attached_ = false;
};
