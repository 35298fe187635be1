// The ad unit manager's full-screen side: the two interstitials (a show asked for before
// the ad has loaded waits for it), the primary network's rewarded video, the orders in
// which the two networks are tried, and what a finished, skipped or failed video pays.
#include "engine/core/log.hpp"
#include "game/monetisation/AllAdsFunctions.hpp"
#include "game/monetisation/ad_calls.hpp"

namespace video = kits::ads::video;

namespace {

// Used by the two rewarded shows; the other video shows use the network's default placement.
constexpr const char* rewarded_placement = "rewardedVideo";

void trace(const char* op) {
    engine::log_info(std::string("AllAdsFunctions.") + op);
}

// A unit never created counts as not loaded, so showInterstitalVideo can move on to the video
// network instead of raising the error ShowInterstitail would.
bool loaded(const std::unique_ptr<kits::ads::InterstitialAd>& unit) {
    return unit && unit->is_loaded();
}

}  // namespace

// ---- interstitials ----------------------------------------------------------------------
void AllAdsFunctions::initPrimaryInterstitial(const std::string& interstitialID) {
    // The handlers below capture the manager, not the unit, so they act on whatever interstitial
    // holds when they run.
    if (interstitial) interstitial->destroy();
    interstitial = std::make_unique<kits::ads::InterstitialAd>("interstitial", interstitialID);
    interstitial->load_ad(kits::ads::AdRequest{});
    // Closing leads through primaryClosed to a new load, so an ad is on its way before the next
    // show is asked for.
    interstitial->events().closed.connect([this] { primaryClosed(); });
    // Most loads are only preparation and stop at the flag test. Traced: a show on an unloaded
    // unit sets the flag and requests; the load clears the flag and shows; closing reloads, and
    // that load finds the flag false and stays silent.
    interstitial->events().loaded.connect([this] {
        if (!showPrimaryInsterstitial) return;
        // Cleared before the show, so one request gives one attempt even if show raises an error.
        showPrimaryInsterstitial = false;
        // By now ShowInterstitail may have returned and its guard with it, so the delayed show
        // needs its own, logged under the same operation name.
        ads_guarded("AllAdsFunctions", "ShowInterstitail", [this] { interstitial->show(); });
    });
}

// Works like initPrimaryInterstitial with its own unit and flag, so a show pending on one
// interstitial never triggers the other.
void AllAdsFunctions::initPrimaryInterstitialExtra(const std::string& interstitialID) {
    if (interstitialExtra) interstitialExtra->destroy();
    interstitialExtra =
        std::make_unique<kits::ads::InterstitialAd>("interstitialExtra", interstitialID);
    interstitialExtra->load_ad(kits::ads::AdRequest{});
    interstitialExtra->events().closed.connect([this] { primaryClosedExtra(); });
    interstitialExtra->events().loaded.connect([this] {
        if (!showPrimaryInsterstitialExtra) return;
        showPrimaryInsterstitialExtra = false;
        ads_guarded("AllAdsFunctions", "ShowInterstitailExtra",
                    [this] { interstitialExtra->show(); });
    });
}

void AllAdsFunctions::ShowInterstitail() {
    trace("ShowInterstitail");
    ads_guarded("AllAdsFunctions", "ShowInterstitail", [this] {
        if (!interstitial) throw kits::ads::AdError("interstitial has not been created");
        if (interstitial->is_loaded()) {
            interstitial->show();
        } else {
            // Set before the request, so that a load completing during the call already sees it.
            showPrimaryInsterstitial = true;  // shown as soon as it loads
            requestInterstitial();
        }
    });
}

void AllAdsFunctions::ShowInterstitailExtra() {
    trace("ShowInterstitailExtra");
    ads_guarded("AllAdsFunctions", "ShowInterstitailExtra", [this] {
        if (!interstitialExtra) throw kits::ads::AdError("interstitialExtra has not been created");
        if (interstitialExtra->is_loaded()) {
            interstitialExtra->show();
        } else {
            showPrimaryInsterstitialExtra = true;
            requestInterstitialExtra();
        }
    });
}

// Does not touch an ad on screen or a load under way. The ad can still finish loading and is then
// ready for a later show.
void AllAdsFunctions::HidePrimaryInterstitial() {
    trace("HidePrimaryInterstitial");
    showPrimaryInsterstitial = false;  // a pending show is dropped
}

void AllAdsFunctions::HidePrimaryInterstitialExtra() {
    trace("HidePrimaryInterstitialExtra");
    showPrimaryInsterstitialExtra = false;
}

// Loads into the existing unit, so the handlers connected at creation stay in place. Does nothing
// if the unit was never created.
void AllAdsFunctions::requestInterstitial() {
    if (interstitial) interstitial->load_ad(kits::ads::AdRequest{});
}

void AllAdsFunctions::requestInterstitialExtra() {
    if (interstitialExtra) interstitialExtra->load_ad(kits::ads::AdRequest{});
}

// The next show uses a fresh ad.
void AllAdsFunctions::primaryClosed() {
    engine::log_info("interstitial closed.");
    requestInterstitial();
}

// Logs the same text as primaryClosed, so the log does not tell which of the two interstitials
// closed.
void AllAdsFunctions::primaryClosedExtra() {
    engine::log_info("interstitial closed.");
    requestInterstitialExtra();
}

// ---- the primary network's rewarded video -----------------------------------------------
void AllAdsFunctions::RequestRewardBasedVideo(const std::string& rewardedID) {
    // Remembered because on_rewarded_closed and ShowPrimaryVideo ask again with it. They pass this
    // very member by reference, and assigning a string to itself leaves it unchanged.
    rewardedVideoID = rewardedID;
    // Has to precede the attach step, which goes through this pointer. The manager does not own
    // the object.
    rewardBasedVideo = &kits::ads::rewarded_video();
    // Once: every close asks again, and each event must reach each handler once.
    if (!rewarded_handlers_attached_) attach_rewarded_handlers();
    ads_guarded("AllAdsFunctions", "RequestRewardBasedVideo",
                [&] { rewardBasedVideo->load_ad(kits::ads::AdRequest{}, rewardedID); });
}

// Needs rewardBasedVideo to be set. The attached flag is not cleared on detaching, so a manager
// attaches its handlers at most once in its life.
void AllAdsFunctions::attach_rewarded_handlers() {
    rewarded_handlers_attached_ = true;
    kits::ads::UnitEvents& e = rewardBasedVideo->events();
    rewarded_handlers_ = {
        e.loaded.connect([] { engine::log_info("HandleRewardBasedVideoLoaded event received."); }),
        e.failed.connect([this](const std::string& message) { on_rewarded_failed(message); }),
        e.opening.connect([] { engine::log_info("HandleRewardBasedVideoOpened event received"); }),
        rewardBasedVideo->started().connect(
            [] { engine::log_info("HandleRewardBasedVideoStarted event received"); }),
        rewardBasedVideo->rewarded().connect([this](const kits::ads::Reward&) { on_rewarded(); }),
        e.closed.connect([this] { on_rewarded_closed(); }),
    };
}

void AllAdsFunctions::detach_rewarded_handlers() {
    // A manager that never requested a rewarded video leaves here, as does the destructor's call
    // after on_destroy has already detached.
    if (rewarded_handlers_.empty()) return;
    kits::ads::RewardBasedVideoAd& video = kits::ads::rewarded_video();
    // The list does not record which signal gave out an id, so each id is tried on all six: 36
    // disconnect calls for the six handlers.
    for (kits::ads::HandlerId id : rewarded_handlers_) {
        video.events().loaded.disconnect(id);
        video.events().failed.disconnect(id);
        video.events().opening.disconnect(id);
        video.events().closed.disconnect(id);
        video.started().disconnect(id);
        video.rewarded().disconnect(id);
    }
    rewarded_handlers_.clear();
}

// Payment follows the rewarded event, not the closing, so a video closed without that event pays
// nothing here. The Reward it carries is dropped, leaving the payout to pay_primary_reward.
void AllAdsFunctions::on_rewarded() {
    ad_rewards::pay_primary_reward();
}

void AllAdsFunctions::on_rewarded_closed() {
    engine::log_info("HandleRewardBasedVideoClosed event received");
    RequestRewardBasedVideo(rewardedVideoID);
}

// This answers a failed load, so the automatic reload after a close can end here too, not just a
// player's request. It takes only the cash path, where no_video_paths takes cash and car.
void AllAdsFunctions::on_rewarded_failed(const std::string& message) {
    engine::log_info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    ad_rewards::cash_no_video();
}

// Unlike the interstitials there is no pending flag: if the video is not loaded this only requests
// it, and it has to be asked for again once loaded.
void AllAdsFunctions::ShowPrimaryVideo() {
    trace("ShowPrimaryVideo");
    if (rewardBasedVideo && rewardBasedVideo->is_loaded()) {
        ads_guarded("AllAdsFunctions", "ShowPrimaryVideo", [this] { rewardBasedVideo->show(); });
    } else {
        RequestRewardBasedVideo(rewardedVideoID);
    }
}

void AllAdsFunctions::InitVideoadd(const std::string& videoID) {
    // Only the first initialisation counts; a later call with another videoID is ignored.
    if (!video::is_initialized()) video::initialize(videoID, /*test_mode=*/false);
}

// ---- both networks ----------------------------------------------------------------------
void AllAdsFunctions::show_video(const std::string& placement) {
    video::show(placement);  // its end comes back through OnVideoAdsDidFinish
}

// Interstitial first, then video. If neither is ready nothing is shown and nothing is requested. A
// loaded interstitial gives two debug lines, because ShowInterstitail writes its own.
void AllAdsFunctions::showInterstitalVideo() {
    trace("showInterstitalVideo");
    ads_guarded("AllAdsFunctions", "showInterstitalVideo", [this] {
        if (loaded(interstitial))
            ShowInterstitail();
        else if (video::is_ready())
            show_video(video::default_placement);
    });
}

// Video first. Falling back to ShowInterstitail also covers an interstitial not yet loaded: it is
// requested and appears when it arrives.
void AllAdsFunctions::showVideoInterstital() {
    trace("showVideoInterstital");
    ads_guarded("AllAdsFunctions", "showVideoInterstital", [this] {
        if (video::is_ready())
            show_video(video::default_placement);
        else
            ShowInterstitail();
    });
}

// Same order as showVideoInterstital; only the name in the log differs.
void AllAdsFunctions::showVideoPrimaryInterstital() {
    trace("showVideoPrimaryInterstital");
    ads_guarded("AllAdsFunctions", "showVideoPrimaryInterstital", [this] {
        if (video::is_ready())
            show_video(video::default_placement);
        else
            ShowInterstitail();
    });
}

// Puts the primary rewarded video between the network video and the interstitial. It is shown
// directly, not through ShowPrimaryVideo, so an unloaded one is passed over instead of requested.
// Its reward still goes through on_rewarded.
void AllAdsFunctions::showPrimaryVideoInterstital() {
    trace("showPrimaryVideoInterstital");
    ads_guarded("AllAdsFunctions", "showPrimaryVideoInterstital", [this] {
        if (video::is_ready())
            show_video(video::default_placement);
        else if (rewardBasedVideo && rewardBasedVideo->is_loaded())
            rewardBasedVideo->show();
        else
            ShowInterstitail();
    });
}

// Asks only the video network: a loaded primary rewarded video is not tried, unlike in
// ShowRewardedVideoPrimaryADS.
void AllAdsFunctions::ShowRewardedVideoADS() {
    trace("ShowRewardedVideoADS");
    ads_guarded("AllAdsFunctions", "ShowRewardedVideoADS", [this] {
        if (video::is_ready(rewarded_placement))
            show_video(rewarded_placement);
        else
            no_video_paths();
    });
}

// The payout route depends on the network that shows: a network video pays through
// OnVideoAdsDidFinish, the primary one through on_rewarded.
void AllAdsFunctions::ShowRewardedVideoPrimaryADS() {
    trace("ShowRewardedVideoPrimaryADS");
    ads_guarded("AllAdsFunctions", "ShowRewardedVideoPrimaryADS", [this] {
        if (video::is_ready(rewarded_placement))
            show_video(rewarded_placement);
        else if (rewardBasedVideo && rewardBasedVideo->is_loaded())
            rewardBasedVideo->show();
        else
            no_video_paths();
    });
}

// Both are called because nothing in this class records whether cash or a car was asked for.
void AllAdsFunctions::no_video_paths() {
    ad_rewards::cash_no_video();
    ad_rewards::car_no_video();
}

// ---- the video network's listener -------------------------------------------------------
void AllAdsFunctions::OnVideoAdsReady(const std::string&) {}
void AllAdsFunctions::OnVideoAdsDidStart(const std::string&) {}
// The message is not used; a show that fails is dealt with when it is reported to
// OnVideoAdsDidFinish as failed.
void AllAdsFunctions::OnVideoAdsDidError(const std::string&) {}

// Every video the network shows ends here, whatever its placement.
void AllAdsFunctions::OnVideoAdsDidFinish(const std::string&, video::ShowResult result) {
    switch (result) {
        case video::ShowResult::failed:
            // A video that broke off is treated like one that was never ready.
            no_video_paths();
            break;
        case video::ShowResult::finished:
            // Also reached by videos shown on the default placement, since the placement is not
            // looked at.
            ad_rewards::pay_finished_video();
            break;
        case video::ShowResult::skipped:
            break;  // both flags stay set: a later finished video pays
    }
}
