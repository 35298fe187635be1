/*
 * Requests a fixed set of ads when the component is created, then shows them on demand from two
 * networks. Each interstitial or rewarded operation checks what is ready, shows the first network
 * that can serve it and falls through to the next choice. Results of rewarded videos come back
 * through events of the primary network or a callback of the video network, and both end in the
 * ad_rewards functions. The primary rewarded unit is not owned here, so its handlers must be taken
 * off before the component goes away. Banners and interstitials are owned and replaced on each new
 * request.
 */
#include "game/monetisation/AllADsF.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "game/core/Settings.hpp"
#include "game/monetisation/ad_calls.hpp"
#include "kits/ads/simulation.hpp"

namespace video = kits::ads::video;
using kits::ads::AdPosition;

// Names the director created last. A second one takes it over in on_create, and on_destroy clears
// it only if it still names the one being destroyed.
engine::ComponentRef<AllADsF> AllADsF::instance;

namespace {

// Passed to both is_ready and show, so the readiness test and the show mean the same placement.
constexpr const char* rewarded_placement = "rewardedVideo";

void log(const char* line) {
    engine::log_info(line);
}

// Hands the class name and the operation to ads_guarded along with the call. Calls to show, hide
// and load the rewarded unit go through here.
template <class F>
void guarded(const char* op, F&& f) {
    ads_guarded("AllADsF", op, std::forward<F>(f));
}

// A unit is null until its first request, so the null test lets a show operation run before that
// and simply find nothing loaded.
bool loaded(const std::unique_ptr<kits::ads::InterstitialAd>& unit) {
    return unit && unit->is_loaded();
}

// The named primary unit if it has loaded; false when it could not show.
bool show_if_loaded(const char* op, const std::unique_ptr<kits::ads::InterstitialAd>& unit) {
    // False is what makes callers try the other network. True means the unit was loaded and its
    // show was called, not that the player saw the ad.
    if (!loaded(unit)) return false;
    guarded(op, [&] { unit->show(); });
    return true;
}

// The video network's default placement if it is ready.
bool video_if_ready(const char* op) {
    if (!video::is_ready()) return false;
    guarded(op, [] { video::show(video::default_placement); });
    return true;
}

// Taken when no rewarded video can be offered, when a video show reports failure, and when the
// primary rewarded unit fails to load.
void cash_path() {
    ad_rewards::cash_no_video();
}
// Runs only together with cash_path: in videoprimaryvideoreward with no video ready, and after a
// failed show.
void car_path() {
    ad_rewards::car_no_video();
}

}  // namespace

AllADsF::AllADsF() = default;
AllADsF::~AllADsF() {
    // on_destroy has normally emptied the handler list already, and then this call does nothing.
    // It matters when the object goes away without on_destroy, since one handler holds a plain
    // pointer to it.
    detach_rewarded_handlers();
}

// The name is the last step of the settings path, so the literals passed by the request methods
// double as settings keys. Changing one changes which unit identifier is loaded.
std::string AllADsF::unit_setting(const char* name) const {
    return game::setting_text({"ads", "director", "units", name});
}

// The targeted request, used for interstitials, banners and the fixed rewarded unit. The string
// overload of RequestRewardBasedVideo and the native loads use the plain one below.
kits::ads::AdRequest AllADsF::CreateAdRequest() {
    kits::ads::AdRequest r;
    r.add_test_device("SIMULATOR")
        .add_test_device("0123456789ABCDEF0123456789ABCDEF")
        .add_keyword("game")
        .set_gender(kits::ads::Gender::male)
        .set_birthday({1985, 1, 1})
        .tag_for_child_directed_treatment(false)
        .add_extra("color_bg", "9B30FF");
    return r;
}

kits::ads::AdRequest AllADsF::createAdRequest() {
    return {};
}

void AllADsF::on_create() {
    instance = this;
    kits::ads::ensure_pump(engine::world());
    // Both identifiers are filled in before they are used: videoid by the initialisation just
    // below, primaryRewardedVideo by the last request of this method.
    if (videoid.empty()) videoid = game::setting_text({"ads", "video", "gameId"});
    if (primaryRewardedVideo.empty()) primaryRewardedVideo = unit_setting("primaryRewardedVideo");
    // The video network outlives a director, so one created in a later scene skips this when the
    // network is already running.
    if (!video::is_initialized()) {
        video::initialize(videoid, /*test_mode=*/true);
        log("Advertisement comng");
    }
    kits::ads::initialize_primary(game::setting_text({"ads", "primary", "appId"}));
    // The requests come after both networks have been started. Each fills its own unit, so the
    // show operations have something to test from here on.
    RequestInterstitialSplash();
    RequestInterstitialLevelsPause();
    RequestInterstitialLevelsExit();
    RequestInterstitialLevelsWin();
    RequestInterstitialLevelsLose();
    showenvselectbannerRequest();
    showmainmenubannerRequest();
    ShowModeSelectionBannerRequest();
    OnShowBannerRectanaglePauseWinLoseRequest();
    RequestRewardBasedVideo(primaryRewardedVideo);
}

void AllADsF::on_destroy() {
    detach_rewarded_handlers();
    if (instance.get() == this) instance = nullptr;
}

// ---- placement requests -----------------------------------------------------------------
void AllADsF::request_interstitial(std::unique_ptr<kits::ads::InterstitialAd>& unit,
                                   const char* name) {
    // A repeated request destroys the old unit first, so an ad that was loaded but not yet shown
    // is given up for the new one.
    if (unit) unit->destroy();
    unit = std::make_unique<kits::ads::InterstitialAd>(name, unit_setting(name));
    kits::ads::UnitEvents& e = unit->events();
    // Handlers are connected before load_ad so that an event raised during the load is not missed.
    // They capture nothing from the component and only write to the log.
    e.loaded.connect([] { log("HandleInterstitialLoaded event received"); });
    e.failed.connect([](const std::string& m) {
        engine::log_info("HandleInterstitialFailedToLoad event received with message: " + m);
    });
    e.opening.connect([] { log("HandleInterstitialOpened event received"); });
    e.closed.connect([] { log("HandleInterstitialClosed event received"); });
    e.left_application.connect([] { log("HandleInterstitialLeftApplication event received"); });
    unit->load_ad(CreateAdRequest());
}

// Works like request_interstitial, with a size and a screen position. The order at the end
// matters: the load starts first and the banner is then hidden, so a request alone does not put it
// on screen.
void AllADsF::request_banner(std::unique_ptr<kits::ads::BannerView>& unit, const char* name,
                             kits::ads::AdSize size, AdPosition position) {
    if (unit) unit->destroy();
    unit = std::make_unique<kits::ads::BannerView>(name, unit_setting(name), size, position);
    kits::ads::UnitEvents& e = unit->events();
    e.loaded.connect([] { log("HandleAdLoaded event received"); });
    e.failed.connect([](const std::string& m) {
        engine::log_info("HandleFailedToReceiveAd event received with message: " + m);
    });
    e.opening.connect([] { log("HandleAdOpened event received"); });
    e.closed.connect([] { log("HandleAdClosed event received"); });
    e.left_application.connect([] { log("HandleAdLeftApplication event received"); });
    unit->load_ad(CreateAdRequest());
    unit->hide();  // shown only through its show operation
}

// This unit serves more than the splash screen: the level fail, quit, complete, pause and loading
// operations show it too, so once one of them has used it the others find it spent until it is
// requested again.
void AllADsF::RequestInterstitialSplash() {
    request_interstitial(splashinterstitial, "splashinterstitial");
}
void AllADsF::RequestInterstitialLevelsPause() {
    request_interstitial(pauseinterstitialinterstitial, "pauseinterstitialinterstitial");
}
void AllADsF::RequestInterstitialLevelsExit() {
    request_interstitial(exitinterstitialinterstitial, "exitinterstitialinterstitial");
}
void AllADsF::RequestInterstitialLevelsWin() {
    request_interstitial(wininterstitialinterstitial, "wininterstitialinterstitial");
}
void AllADsF::RequestInterstitialLevelsLose() {
    request_interstitial(loseinterstitialinterstitial, "loseinterstitialinterstitial");
}
void AllADsF::showenvselectbannerRequest() {
    request_banner(envselectbannerView, "envselectbannerView", kits::ads::banner_468x60,
                   AdPosition::bottom_right);
}
void AllADsF::showmainmenubannerRequest() {
    request_banner(mainmenubannerView, "mainmenubannerView", kits::ads::banner_468x60,
                   AdPosition::top);
}
void AllADsF::ShowModeSelectionBannerRequest() {
    request_banner(showmodeselectionbanner, "showmodeselectionbanner", kits::ads::banner_468x60,
                   AdPosition::bottom_left);
}
void AllADsF::OnShowBannerRectanaglePauseWinLoseRequest() {
    request_banner(bannerViewrectanglePause, "bannerViewrectanglePause",
                   kits::ads::medium_rectangle, AdPosition::bottom_left);
}

// ---- banners ----------------------------------------------------------------------------
namespace {
// A missing banner is raised as an AdError inside the guard, so it is handled in the same place as
// an error from show itself and under the same operation name.
void show_banner(const char* op, const std::unique_ptr<kits::ads::BannerView>& unit) {
    guarded(op, [&] {
        if (!unit) throw kits::ads::AdError("its banner has not been requested");
        unit->show();
    });
}
// Hiding a banner that was never requested is no error, so callers may hide without knowing
// whether it exists.
void hide_banner(const char* op, const std::unique_ptr<kits::ads::BannerView>& unit) {
    if (unit) guarded(op, [&] { unit->hide(); });
}
}  // namespace

void AllADsF::showmainmenubanner() {
    show_banner("showmainmenubanner", mainmenubannerView);
}
void AllADsF::hidemainmenubanner() {
    hide_banner("hidemainmenubanner", mainmenubannerView);
}
void AllADsF::showenvselectbanner() {
    show_banner("showenvselectbanner", envselectbannerView);
}
void AllADsF::hideenvselectbanner() {
    hide_banner("hideenvselectbanner", envselectbannerView);
}
void AllADsF::ShowModeSelectionBanner() {
    show_banner("ShowModeSelectionBanner", showmodeselectionbanner);
}
void AllADsF::hidemodeselectionbanner() {
    hide_banner("hidemodeselectionbanner", showmodeselectionbanner);
}
void AllADsF::OnShowBannerRectanaglePauseWinLose() {
    show_banner("OnShowBannerRectanaglePauseWinLose", bannerViewrectanglePause);
}
void AllADsF::Onbannerrectanglehidepausewinlose() {
    hide_banner("Onbannerrectanglehidepausewinlose", bannerViewrectanglePause);
}
// Shares the medium rectangle with OnShowBannerRectanaglePauseWinLose. Hiding through either pair
// of operations takes the same banner down.
void AllADsF::showpausenativeadvance() {
    show_banner("showpausenativeadvance", bannerViewrectanglePause);
}
void AllADsF::pausenativehide() {
    hide_banner("pausenativehide", bannerViewrectanglePause);
}

// ---- interstitials ----------------------------------------------------------------------
void AllADsF::showsplashinterstitial() {
    show_if_loaded("showsplashinterstitial", splashinterstitial);
}
void AllADsF::showPauseinterstitial() {
    show_if_loaded("showPauseinterstitial", pauseinterstitialinterstitial);
}
void AllADsF::showexitinterstitial() {
    show_if_loaded("showexitinterstitial", exitinterstitialinterstitial);
}
void AllADsF::showWininterstitial() {
    show_if_loaded("showWininterstitial", wininterstitialinterstitial);
}
void AllADsF::showLoseinterstitial() {
    show_if_loaded("showLoseinterstitial", loseinterstitialinterstitial);
}

void AllADsF::showinterstitialSplashff() {
    // The scene is checked at the moment of the call; in a scene of another name this does
    // nothing.
    if (engine::world().scene_name() == "Splash") showsplashinterstitial();
}

void AllADsF::exitvideoprimaryinterstitial() {
    // The exit screen prefers the primary network and turns to the video network only if the exit
    // unit is not loaded.
    if (!show_if_loaded("exitvideoprimaryinterstitial", exitinterstitialinterstitial))
        video_if_ready("exitvideoprimaryinterstitial");
}
// Pause, win and lose try the video network first. With a video ready and the pause unit loaded,
// only the video shows and the pause unit is kept; at a later pause with no video ready,
// video_if_ready returns false and the unit is used.
void AllADsF::pausevideoprimaryinterstitial() {
    if (!video_if_ready("pausevideoprimaryinterstitial"))
        show_if_loaded("pausevideoprimaryinterstitial", pauseinterstitialinterstitial);
}
void AllADsF::winvideoprimaryinterstitial() {
    if (!video_if_ready("winvideoprimaryinterstitial"))
        show_if_loaded("winvideoprimaryinterstitial", wininterstitialinterstitial);
}
void AllADsF::losevideoprimaryinterstitial() {
    if (!video_if_ready("losevideoprimaryinterstitial"))
        show_if_loaded("losevideoprimaryinterstitial", loseinterstitialinterstitial);
}
// Fail, loading and quit try the splash unit first and the video second; Onlevelcomplete and
// Onlevelpause below use the same two in the opposite order.
void AllADsF::OnlevelFail() {
    if (!show_if_loaded("OnlevelFail", splashinterstitial)) video_if_ready("OnlevelFail");
}
void AllADsF::Onloadinggame() {
    if (!show_if_loaded("Onloadinggame", splashinterstitial)) video_if_ready("Onloadinggame");
}
void AllADsF::Onlevelquit() {
    if (!show_if_loaded("Onlevelquit", splashinterstitial)) video_if_ready("Onlevelquit");
}
void AllADsF::Onlevelcomplete() {
    if (!video_if_ready("Onlevelcomplete")) show_if_loaded("Onlevelcomplete", splashinterstitial);
}
void AllADsF::Onlevelpause() {
    if (!video_if_ready("Onlevelpause")) show_if_loaded("Onlevelpause", splashinterstitial);
}
void AllADsF::Onloadingsplash() {
    show_if_loaded("Onloadingsplash", splashinterstitial);
}
// Has no fallback: without a ready video nothing is shown.
void AllADsF::OnShowVideoads() {
    video_if_ready("OnShowVideoads");
}

// ---- rewarded videos --------------------------------------------------------------------
void AllADsF::show_rewarded_video() {
    engine::ComponentRef<AllADsF> self(this);  // the video may outlast this component
    guarded("HandleShowResult", [&] {
        // The callback holds its own copy of the handle and resolves it only when the result
        // arrives. If the component has gone by then, the result is dropped and HandleShowResult
        // does not run.
        video::show(rewarded_placement, [self](video::ShowResult r) {
            if (AllADsF* me = self.get()) me->HandleShowResult(r);
        });
    });
}

// The pointer is null until a rewarded request has been made, so this answers false rather than
// failing before that.
bool AllADsF::primary_rewarded_loaded() const {
    return rewardBasedVideo && rewardBasedVideo->is_loaded();
}

// Uses the pointer without a test. Callers must have had true from primary_rewarded_loaded just
// before.
void AllADsF::show_primary_rewarded() {
    guarded("showprimaryrewardedvideo", [this] { rewardBasedVideo->show(); });
}

void AllADsF::OnShowVideoRewardedvideo() {
    log("hjk");
    if (!video::is_ready()) return;
    engine::ComponentRef<AllADsF> self(this);
    guarded("OnShowVideoRewardedvideo", [&] {
        // Shows the placement in zoneId, a registered field that starts with the same text as
        // rewarded_placement but can be set differently.
        video::show(zoneId, [self](video::ShowResult r) {
            if (AllADsF* me = self.get()) me->HandleShowResult(r);
        });
    });
}

// Primary network first, then the video network, then the cash path. The source decides how it is
// paid: a primary video through its rewarded event, a network video through HandleShowResult.
void AllADsF::videoprimaryvideorewardLast_forCash2() {
    log("hjk");
    if (primary_rewarded_loaded())
        show_primary_rewarded();
    else if (video::is_ready(rewarded_placement))
        show_rewarded_video();
    else
        cash_path();
}

// The same three choices as above with the two networks swapped, so a ready network video wins
// over a loaded primary one.
void AllADsF::videoprimaryvideoreward_forCash() {
    log("hjk");
    if (video::is_ready(rewarded_placement))
        show_rewarded_video();
    else if (primary_rewarded_loaded())
        show_primary_rewarded();
    else
        cash_path();
}

// Despite its name this does not try the primary network. With no network video ready it runs the
// cash and the car path, the same pair as a failed show.
void AllADsF::videoprimaryvideoreward() {
    log("hjk");
    if (video::is_ready(rewarded_placement)) {
        show_rewarded_video();
    } else {
        cash_path();
        car_path();
    }
}

// Differs from showprimaryrewardedvideo only in writing a log line when nothing is loaded.
void AllADsF::ONShowPrimaryRewardBasedVideo() {
    if (primary_rewarded_loaded())
        show_primary_rewarded();
    else
        log("Reward based video ad is not ready yet");
}

void AllADsF::showprimaryrewardedvideo() {
    if (primary_rewarded_loaded()) show_primary_rewarded();
}

void AllADsF::RequestRewardBasedVideo(const std::string& rewardedID) {
    // Kept for the closed handler, which requests the same unit again. That call passes this very
    // field by reference, so the assignment is then to itself and changes nothing.
    rewardedVideoID = rewardedID;
    rewardBasedVideo = &kits::ads::rewarded_video();
    // The rewarded unit is reused across requests, unlike the interstitials. Connecting again on
    // each request would run the reward handler several times for one video.
    if (!rewarded_handlers_attached_) attach_rewarded_handlers();
    guarded("RequestRewardBasedVideo",
            [&] { rewardBasedVideo->load_ad(createAdRequest(), rewardedID); });
}

// Loads the fixed unit from the settings and leaves rewardedVideoID alone, so the reload after a
// close uses the identifier last given to the string overload.
void AllADsF::RequestRewardBasedVideo() {
    rewardBasedVideo = &kits::ads::rewarded_video();
    if (!rewarded_handlers_attached_) attach_rewarded_handlers();
    const std::string fixed = unit_setting("fixedRewardedVideo");
    guarded("RequestRewardBasedVideo",
            [&] { rewardBasedVideo->load_ad(CreateAdRequest(), fixed); });
}

void AllADsF::attach_rewarded_handlers() {
    rewarded_handlers_attached_ = true;
    kits::ads::UnitEvents& e = rewardBasedVideo->events();
    // Keeps the id of each connection for detach_rewarded_handlers. Only the closed handler
    // captures this, which is why the list must be emptied before the component dies.
    rewarded_handlers_ = {
        e.loaded.connect([] { log("HandleRewardBasedVideoLoaded event received."); }),
        e.failed.connect([](const std::string& m) {
            engine::log_info("HandleRewardBasedVideoFailedToLoad event received with message: " +
                             m);
            cash_path();
        }),
        e.opening.connect([] { log("HandleRewardBasedVideoOpened event received"); }),
        rewardBasedVideo->started().connect(
            [] { log("HandleRewardBasedVideoStarted event received"); }),
        rewardBasedVideo->rewarded().connect(
            [](const kits::ads::Reward&) { ad_rewards::pay_primary_reward(); }),
        e.closed.connect([this] {
            log("HandleRewardBasedVideoClosed event received");
            RequestRewardBasedVideo(rewardedVideoID);  // the next video loads at once
        }),
    };
}

void AllADsF::detach_rewarded_handlers() {
    // With nothing connected the shared unit is not touched, which also makes a second call
    // harmless.
    if (rewarded_handlers_.empty()) return;
    kits::ads::RewardBasedVideoAd& v = kits::ads::rewarded_video();
    // The list does not record which event an id came from, so each id is offered to all six
    // events. A new event in attach_rewarded_handlers needs its own line here.
    for (kits::ads::HandlerId id : rewarded_handlers_) {
        v.events().loaded.disconnect(id);
        v.events().failed.disconnect(id);
        v.events().opening.disconnect(id);
        v.events().closed.disconnect(id);
        v.started().disconnect(id);
        v.rewarded().disconnect(id);
    }
    rewarded_handlers_.clear();
}

// Pays or falls back for videos of the video network. Failed runs both no-video paths, finished
// pays, and skipped changes nothing.
void AllADsF::HandleShowResult(video::ShowResult result) {
    switch (result) {
        case video::ShowResult::failed:
            cash_path();
            car_path();
            break;
        case video::ShowResult::finished:
            ad_rewards::pay_finished_video();
            break;
        case video::ShowResult::skipped:
            break;  // both flags stay as they are
    }
}
