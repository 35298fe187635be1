// The ad unit manager in the game's own first scene: units made once per process, the
// pending main interstitial, the primary rewarded video's handlers over many shows, and
// the win that shows no interstitial on the first two chase-by-day levels.
#include "engine/store/progress_store.hpp"
#include "game/core/Keys.hpp"
#include "game/mission/GameManager.hpp"
#include "game/monetisation/AllAdsFunctions.hpp"
#include "game/monetisation/AllAdsInitialize.hpp"
#include "tests/unit/ads/ads_world.hpp"

namespace {

using ads_test::AdsWorld;
namespace keys = game::keys;

// The tests load "Splash" through the shared world, drive the ad manager it creates, and compare
// the result with what the ad kit recorded: shows in order, units made, handlers attached and
// lines logged. Ads are made ready by hand with set_loaded and set_ready, so a test decides what
// an operation finds. The units belong to the loaded scene's manager, which is why loading comes
// before scripting them. Tests that walk a table call SetUp and TearDown themselves to give each
// row a fresh world. The test runner calls both as well, so the two must bear being run twice in a
// row.
class Manager : public AdsWorld {
protected:
    // Looks the manager up on each call rather than keeping a reference, because table tests
    // replace the world between rows. It dereferences without a check, so a scene that creates the
    // manager has to be loaded first.
    AllAdsFunctions& ads() { return *AllAdsFunctions::Instance(); }
};

TEST_F(Manager, UnitsAreMadeOncePerProcess) {
    load("Splash");
    // Stops the test here if there is no manager, before ads() dereferences the pointer.
    ASSERT_NE(AllAdsFunctions::Instance(), nullptr);
    AllAdsFunctions* first = AllAdsFunctions::Instance();
    // The count leaves out the rewarded video, which is reached through rewarded_video() instead.
    EXPECT_EQ(kits::ads::units_created(), 11);  // nine banner-type units, two interstitials
    EXPECT_FALSE(AllAdsInitialize::initializeOnce);
    EXPECT_TRUE(AllAdsFunctions::BannerAtLeft);
    EXPECT_EQ(kits::ads::video::game_id(), "pcg-video-game-4410")
        << "the identifier comes from the settings";
    EXPECT_FALSE(kits::ads::video::test_mode());
    EXPECT_EQ(ads().bannerView->unit_id(), "pcg-unit-banner-01");
    EXPECT_EQ(ads().bannerView->position(), kits::ads::AdPosition::bottom_left);
    EXPECT_EQ(ads().bannerSmartCustom->position(), kits::ads::AdPosition::top_right);
    EXPECT_EQ(ads().bannerNative->size(), kits::ads::banner_320x50);
    EXPECT_FALSE(ads().request.targeted());

    // The first scene moves on to the menu by itself within this time, so the "Splash" loaded next
    // is a real second visit.
    run(5.1);
    ASSERT_EQ(world->scene_name(), "Main Menu");
    load("Splash");
    // Gives the second manager a frame to remove itself before the counts are read.
    frames(1);
    EXPECT_EQ(AllAdsFunctions::Instance(), first) << "the second scene's manager removed itself";
    // Had the second manager made its own units before leaving, this would read 22.
    EXPECT_EQ(kits::ads::units_created(), 11);
    EXPECT_EQ(kits::ads::video::listener_count(), 1) << "the removed manager no longer listens";
    // The rewarded video is shared by both managers, so a second subscription would leave 12
    // handlers here.
    EXPECT_EQ(kits::ads::rewarded_video().handler_count(), 6u);
}

TEST_F(Manager, TheExtraInterstitialShowsAtFourSecondsWhenLoaded) {
    load("Splash");
    kits::ads::set_loaded("interstitialExtra", true);
    // The two runs end at 3.9 and 4.1 seconds, on either side of the limit, so the test does not
    // depend on the exact frame that reaches 4.0.
    run(3.9);
    EXPECT_TRUE(kits::ads::take_shows().empty());
    run(0.2);
    EXPECT_EQ(kits::ads::take_shows(), std::vector<std::string>{"interstitialExtra"});
}

// Asking for the interstitial before it has loaded only sets showPrimaryInsterstitial, and the
// loaded event later does the showing. Hiding clears the request, so the same event then shows
// nothing. The flag has to be false after both paths, or a later load would put up an ad nobody
// asked for.
TEST_F(Manager, APendingMainInterstitialShowsWhenItLoadsUnlessHiddenFirst) {
    struct Case {
        bool hidden_first;
        std::vector<std::string> shown;
    };
    for (const Case& c : {Case{false, {"interstitial"}}, Case{true, {}}}) {
        SetUp();
        load("Splash");
        ads().ShowInterstitail();
        EXPECT_TRUE(kits::ads::take_shows().empty()) << "not loaded yet";
        EXPECT_TRUE(ads().showPrimaryInsterstitial);
        if (c.hidden_first) ads().HidePrimaryInterstitial();
        // The pending show happens inside this call, through the loaded event, so no frame is run
        // before the shows are read.
        kits::ads::set_loaded("interstitial", true);
        EXPECT_EQ(kits::ads::take_shows(), c.shown) << "hidden first: " << c.hidden_first;
        EXPECT_FALSE(ads().showPrimaryInsterstitial);
        TearDown();
    }
}

TEST_F(Manager, AClosedInterstitialLoadsAgainAndTheNextShowUsesTheNewAd) {
    load("Splash");
    kits::ads::set_loaded("interstitial", true);
    ads().ShowInterstitail();
    // The single load is the one from start-up; showing the ad does not ask for another.
    EXPECT_EQ(ads().interstitial->loads_requested(), 1);
    EXPECT_EQ(kits::ads::raise_event("interstitial", "closed", ""), "");
    EXPECT_EQ(lines_with("interstitial closed."), 1);
    EXPECT_TRUE(ads().interstitial->load_pending());
    // The close handler made the second request, and it is still unanswered, so the manager has no
    // interstitial to show on the next line.
    EXPECT_EQ(ads().interstitial->loads_requested(), 2);
    ads().showInterstitalVideo();  // nothing loaded, no video: nothing at all
    EXPECT_EQ(kits::ads::take_shows(), std::vector<std::string>{"interstitial"});
}

// Handlers must be attached once at start-up and not on each show. If every show added a set of
// six, ten shows would leave 66 handlers, and one close would be logged several times.
TEST_F(Manager, TenShowsOfThePrimaryRewardedVideoLeaveOneSetOfHandlers) {
    load("Splash");
    // Starts from zero so that the total at the end is the reward alone.
    engine::store().set_int(keys::TotalCash, 0);
    for (int i = 0; i < 10; ++i) {
        // Each round answers the load requested at start-up or by the previous close.
        ASSERT_TRUE(kits::ads::set_loaded("rewardBasedVideo", true));
        ads().ShowPrimaryVideo();
        ASSERT_EQ(kits::ads::raise_event("rewardBasedVideo", "closed", ""), "");
    }
    EXPECT_EQ(kits::ads::take_shows().size(), 10u);
    EXPECT_EQ(kits::ads::rewarded_video().handler_count(), 6u);
    EXPECT_EQ(lines_with("HandleRewardBasedVideoClosed event received"), 10);
    EXPECT_TRUE(kits::ads::rewarded_video().load_pending()) << "each close loads the next video";
    EXPECT_EQ(kits::ads::rewarded_video().unit_id(), "pcg-unit-rewarded-01");

    // Two rewards arrive with no close between them while the cash flag is set once. The total
    // must go from 0 to 500 and stay there, not reach 1000.
    set_cash_flag(true);
    kits::ads::raise_event("rewardBasedVideo", "rewarded", "");
    kits::ads::raise_event("rewardBasedVideo", "rewarded", "");
    EXPECT_EQ(engine::store().get_int(keys::TotalCash), 500) << "paid once, however often rewarded";
    EXPECT_EQ(engine::store().get_string(keys::GetReward), "true");
}

// The failed event has to clear the cash flag too, since no reward or close will follow for a
// video that never loaded.
TEST_F(Manager, APrimaryRewardedVideoThatFailsToLoadEndsTheCashVideo) {
    load("Splash");
    set_cash_flag(true);
    kits::ads::raise_event("rewardBasedVideo", "failed", "Network error");
    EXPECT_EQ(
        lines_with("HandleRewardBasedVideoFailedToLoad event received with message: Network error"),
        1);
    EXPECT_FALSE(cash_flag());
}

// Full-screen ads tried across both networks, with what each network has ready.
TEST_F(Manager, EachOperationTriesTheNetworksInItsOrder) {
    struct Case {
        // A pointer to member lets one loop run all the operations; the name beside it serves the
        // failure message.
        void (AllAdsFunctions::*op)();
        const char* name;
        bool interstitial, video, rewarded;
        std::vector<std::string> shown;
    };
    // The rows fix the order of choice. showInterstitalVideo tries the interstitial and then the
    // video, and showVideoInterstital the reverse. showPrimaryVideoInterstital prefers the video,
    // then the rewarded video, even with an interstitial loaded. ShowRewardedVideoPrimaryADS asks
    // for the video network's rewarded placement first, while ShowRewardedVideoADS does not fall
    // back to the other network and shows nothing in its row.
    const Case cases[] = {
        {&AllAdsFunctions::showInterstitalVideo,
         "showInterstitalVideo",
         true,
         true,
         false,
         {"interstitial"}},
        {&AllAdsFunctions::showInterstitalVideo,
         "showInterstitalVideo",
         false,
         true,
         false,
         {"video"}},
        {&AllAdsFunctions::showInterstitalVideo, "showInterstitalVideo", false, false, false, {}},
        {&AllAdsFunctions::showVideoInterstital,
         "showVideoInterstital",
         true,
         true,
         false,
         {"video"}},
        {&AllAdsFunctions::showVideoInterstital,
         "showVideoInterstital",
         true,
         false,
         false,
         {"interstitial"}},
        {&AllAdsFunctions::showPrimaryVideoInterstital,
         "showPrimaryVideoInterstital",
         true,
         false,
         true,
         {"rewardBasedVideo"}},
        {&AllAdsFunctions::showPrimaryVideoInterstital,
         "showPrimaryVideoInterstital",
         true,
         true,
         true,
         {"video"}},
        {&AllAdsFunctions::ShowRewardedVideoPrimaryADS,
         "ShowRewardedVideoPrimaryADS",
         true,
         false,
         true,
         {"rewardBasedVideo"}},
        {&AllAdsFunctions::ShowRewardedVideoPrimaryADS,
         "ShowRewardedVideoPrimaryADS",
         true,
         true,
         true,
         {"video:rewardedVideo"}},
        {&AllAdsFunctions::ShowRewardedVideoADS, "ShowRewardedVideoADS", true, false, true, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        load("Splash");
        if (c.interstitial) kits::ads::set_loaded("interstitial", true);
        if (c.rewarded) kits::ads::set_loaded("rewardBasedVideo", true);
        kits::ads::video::set_ready(c.video);
        (ads().*c.op)();
        // Comparing the whole list also catches an operation that shows a second ad after the
        // first succeeded.
        EXPECT_EQ(kits::ads::take_shows(), c.shown)
            << c.name << " interstitial " << c.interstitial << " video " << c.video << " rewarded "
            << c.rewarded;
        TearDown();
    }
}

// The second show throws inside the manager, which must catch the error and log it under the
// operation's name. Reaching the checks below proves that nothing escaped to the caller.
TEST_F(Manager, AnErrorInsideAShowIsLoggedAndTheCallerGoesOn) {
    load("Splash");
    kits::ads::video::set_ready(true);
    ads().showVideoInterstital();
    ads().showVideoInterstital();  // the network has a video on screen already
    EXPECT_EQ(lines_with("error: AllAdsFunctions.showVideoInterstital: a video is already showing"),
              1);
    EXPECT_EQ(kits::ads::take_shows(), std::vector<std::string>{"video"});
}

// After a win the interstitial depends on the stored chase-by-day level alone.
TEST_F(Manager, AWinOnTheFirstTwoDayChaseLevelsShowsNoInterstitialWhateverTheMode) {
    struct Case {
        int mode, day_level;
        std::vector<std::string> shown;
    };
    // Levels 0 and 1 show nothing in any mode listed, while 2 and 7 show the video. Mode 3 appears
    // with levels 1 and 7, so the level alone explains the difference.
    const Case cases[] = {
        {1, 0, {}}, {2, 0, {}},        {3, 1, {}},        {4, 1, {}},
        {1, 1, {}}, {2, 2, {"video"}}, {3, 7, {"video"}},
    };
    for (const Case& c : cases) {
        SetUp();
        load("Splash");
        // Both networks are ready, so an empty list means the win chose to show nothing, not that
        // no ad was available.
        kits::ads::set_loaded("interstitial", true);
        kits::ads::video::set_ready(true);
        // Stored before "Game Play" loads, so the scene starts with these values.
        engine::store().set_int(keys::mode, c.mode);
        engine::store().set_int(keys::Simulation_lvl, c.day_level);
        load("Game Play");
        frames(1);
        // Drops whatever was shown on the way here, leaving just the win's own shows to compare.
        kits::ads::take_shows();
        GameManager::instance.get()->winner();
        EXPECT_EQ(kits::ads::take_shows(), c.shown)
            << "mode " << c.mode << ", day level " << c.day_level;
        // The win banner appears in every row, including those without a full-screen ad.
        EXPECT_EQ(kits::ads::visible_banners(), "bannerViewRectangleWinLose");
        TearDown();
    }
}

// Both start-ups of the first scene run the dependency check on their first frame; only a
// problem is written, and start-up goes on.
TEST_F(Manager, TheFirstSceneChecksTheAnalyticsDependenciesTwice) {
    struct Case {
        int status;
        long lines;
    };
    for (const Case& c : {Case{3, 2}, Case{0, 0}}) {
        SetUp();
        // Set before the scene loads, because a check keeps the answer that was set when it
        // started.
        kits::analytics::set_check_answer(c.status);
        load("Splash");
        EXPECT_EQ(kits::analytics::checks_in_flight(), 0) << "not before the first frame";
        frames(1);
        EXPECT_EQ(kits::analytics::checks_in_flight(), 2);
        // Waits for both checks and runs their callbacks on this thread, so the log is complete
        // before its lines are counted.
        kits::analytics::wait_and_deliver();
        EXPECT_EQ(
            lines_with("error: Could not resolve all Tavrik dependencies: UnavailableMissing"),
            c.lines);
        // The scene change must still happen after a failed check.
        run(5.1);
        EXPECT_EQ(world->scene_name(), "Main Menu");
        TearDown();
    }
}

}  // namespace
