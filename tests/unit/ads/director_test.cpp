// The per-screen ad director on a test scene of its own (tests/data/ads_director): its
// placements, the orders in which it tries the two networks, its rewarded payouts and the
// three native-ad panels.
#include "engine/core/object.hpp"
#include "engine/store/progress_store.hpp"
#include "game/core/Keys.hpp"
#include "game/monetisation/AllADsF.hpp"
#include "game/monetisation/AllAdsFunctions.hpp"
#include "tests/unit/ads/ads_world.hpp"

namespace {

namespace keys = game::keys;
using Shows = std::vector<std::string>;

// Adds a second scene library to the base world, so a test can open the director's own test scene
// or another scene such as Splash by name through the same helper.
class Director : public ads_test::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        // Has to follow the base SetUp, which makes the world this installs into; a test that
        // calls SetUp again gets the fixture installed on the new world too.
        fixture.install(*world);
    }
    void open(std::string_view scene = "Ads Director") {
        ASSERT_TRUE(fixture.load(*world, scene)) << scene;
        // One frame runs so that the loaded objects have had a turn before the test reads or calls
        // them.
        frames(1);
    }
    // Read afresh on each call, because opening another scene can replace the director and a kept
    // reference would then dangle. It dereferences the instance unchecked, so a scene with a
    // director must be open.
    AllADsF& ads() { return *AllADsF::instance.get(); }
    engine::SceneObject* panel(int n) {
        // The first panel has no number in its name: 0 gives "NativePanel", 1 gives "NativePanel1"
        // and 2 gives "NativePanel2".
        return world->find(n == 0 ? "NativePanel" : "NativePanel" + std::to_string(n));
    }

    engine::SceneLibrary fixture{std::filesystem::path(POLICE_TEST_DATA_DIR) / "ads_director"};
};

TEST_F(Director, CreationStartsBothNetworksAndRequestsEveryPlacementTargeted) {
    open();
    ASSERT_TRUE(AllADsF::instance);
    EXPECT_TRUE(kits::ads::video::is_initialized());
    EXPECT_TRUE(kits::ads::video::test_mode());
    EXPECT_EQ(lines_with("Advertisement comng"), 1);
    EXPECT_TRUE(kits::ads::primary_initialized());
    EXPECT_EQ(kits::ads::units_created(), 9);  // five interstitials, three banners, the rectangle
    for (const auto* unit :
         {ads().splashinterstitial.get(), ads().loseinterstitialinterstitial.get()}) {
        EXPECT_TRUE(unit->load_pending());
        EXPECT_TRUE(unit->last_request().targeted());
    }
    const kits::ads::AdRequest& r = ads().mainmenubannerView->last_request();
    EXPECT_EQ(r.test_devices(), (Shows{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
    EXPECT_EQ(r.keywords(), Shows{"game"});
    EXPECT_EQ(r.gender(), kits::ads::Gender::male);
    EXPECT_EQ(r.birthday(), (kits::ads::Birthday{1985, 1, 1}));
    EXPECT_EQ(r.child_directed(), false);
    EXPECT_EQ(r.extras().at("color_bg"), "9B30FF");
    EXPECT_EQ(ads().bannerViewrectanglePause->size(), kits::ads::medium_rectangle);
    EXPECT_EQ(ads().envselectbannerView->position(), kits::ads::AdPosition::bottom_right);
    EXPECT_EQ(kits::ads::visible_banners(), "") << "banners appear only through their shows";
    EXPECT_EQ(ads().rewardedVideoID, "pcg-unit-rewarded-02");
    // The rewarded request is the exception: it goes out without the targeting that the
    // interstitial requests carry.
    EXPECT_FALSE(kits::ads::rewarded_video().last_request().targeted());
}

TEST_F(Director, ALaterDirectorLeavesTheStartedVideoNetworkAndOneSetOfHandlers) {
    open("Splash");
    open();
    // Two directors have been created by now, but only the first may start the video network, so
    // the line is logged once.
    EXPECT_EQ(lines_with("Advertisement comng"), 1);
    // The rewarded video object is shared by successive directors. Handlers left by the first
    // would add to the second's and raise this to twelve, and one reward would then be handled
    // twice.
    EXPECT_EQ(kits::ads::rewarded_video().handler_count(), 6u);
    EXPECT_EQ(kits::ads::units().size(), 10u) << "the first director's units went with it";
}

TEST_F(Director, BannersShowAndHideTheirOwnUnit) {
    open();
    ads().showmainmenubanner();
    ads().ShowModeSelectionBanner();
    ads().showpausenativeadvance();
    // The list is not in the order of the calls: the pause rectangle was shown last and comes
    // first.
    EXPECT_EQ(kits::ads::visible_banners(),
              "bannerViewrectanglePause,mainmenubannerView,showmodeselectionbanner");
    ads().pausenativehide();
    ads().hidemainmenubanner();
    EXPECT_EQ(kits::ads::visible_banners(), "showmodeselectionbanner");
}

TEST_F(Director, InterstitialsAcrossBothNetworksTryTheirOrder) {
    struct Case {
        void (AllADsF::*op)();
        const char* name;
        const char* unit;  // the primary interstitial it uses
        bool unit_loaded, video;
        Shows shown;
    };
    // The rows pin the order by what is available. Exit takes its loaded interstitial even with a
    // video ready, and the video only when the interstitial is missing; pause does the reverse,
    // taking the video first and the interstitial as its fallback. An empty list means nothing may
    // show: Onloadingsplash ignores a ready video, and OnShowVideoads ignores a loaded
    // interstitial, because neither falls back to the other network.
    const Case cases[] = {
        {&AllADsF::exitvideoprimaryinterstitial,
         "exit",
         "exitinterstitialinterstitial",
         true,
         true,
         {"exitinterstitialinterstitial"}},
        {&AllADsF::exitvideoprimaryinterstitial,
         "exit",
         "exitinterstitialinterstitial",
         false,
         true,
         {"video"}},
        {&AllADsF::pausevideoprimaryinterstitial,
         "pause",
         "pauseinterstitialinterstitial",
         true,
         true,
         {"video"}},
        {&AllADsF::pausevideoprimaryinterstitial,
         "pause",
         "pauseinterstitialinterstitial",
         true,
         false,
         {"pauseinterstitialinterstitial"}},
        {&AllADsF::winvideoprimaryinterstitial,
         "win",
         "wininterstitialinterstitial",
         true,
         false,
         {"wininterstitialinterstitial"}},
        {&AllADsF::losevideoprimaryinterstitial,
         "lose",
         "loseinterstitialinterstitial",
         false,
         false,
         {}},
        {&AllADsF::OnlevelFail,
         "OnlevelFail",
         "splashinterstitial",
         true,
         true,
         {"splashinterstitial"}},
        {&AllADsF::Onlevelquit, "Onlevelquit", "splashinterstitial", false, true, {"video"}},
        {&AllADsF::Onlevelcomplete, "Onlevelcomplete", "splashinterstitial", true, true, {"video"}},
        {&AllADsF::Onlevelpause,
         "Onlevelpause",
         "splashinterstitial",
         true,
         false,
         {"splashinterstitial"}},
        {&AllADsF::Onloadingsplash, "Onloadingsplash", "splashinterstitial", false, true, {}},
        {&AllADsF::OnShowVideoads, "OnShowVideoads", "splashinterstitial", true, false, {}},
    };
    for (const Case& c : cases) {
        // Each case needs its own world, store and log position. gtest has already called SetUp
        // once and will call TearDown once more after the loop, so both must bear being repeated;
        // the last TearDown finds the world pointer already null, and resetting that does nothing.
        SetUp();
        open();
        // Only the true case needs a call, since in a scripted world a load stays unanswered until
        // the test completes it.
        if (c.unit_loaded) kits::ads::set_loaded(c.unit, true);
        kits::ads::video::set_ready(c.video);
        (ads().*c.op)();
        EXPECT_EQ(kits::ads::take_shows(), c.shown)
            << c.name << " loaded " << c.unit_loaded << " video " << c.video;
        EXPECT_EQ(lines_with("error"), 0) << c.name;
        TearDown();
    }
}

TEST_F(Director, AnInterstitialShowsOnceAndThenFallsThroughToTheVideo) {
    open();
    kits::ads::set_loaded("exitinterstitialinterstitial", true);
    // A close event before any show does not spend the loaded ad: the show that follows still
    // works. It is the show itself that uses the ad up, so the second call finds nothing to show.
    kits::ads::raise_event("exitinterstitialinterstitial", "closed", "");
    ads().showexitinterstitial();
    kits::ads::raise_event("exitinterstitialinterstitial", "closed", "");
    ads().showexitinterstitial();
    EXPECT_EQ(kits::ads::take_shows(), Shows{"exitinterstitialinterstitial"});
    EXPECT_FALSE(ads().exitinterstitialinterstitial->load_pending())
        << "not loaded again after it closed";
    // The interstitial is spent and not reloaded, so the operation that prefers it has to reach
    // its fallback, the video.
    kits::ads::video::set_ready(true);
    ads().exitvideoprimaryinterstitial();
    // Reading the shows also empties the record, which is why the earlier interstitial is not
    // listed again.
    EXPECT_EQ(kits::ads::take_shows(), Shows{"video"});
    EXPECT_EQ(lines_with("HandleInterstitialClosed event received"), 2);
}

TEST_F(Director, TheSplashInterstitialOfTheLateEntryShowsOnlyInTheFirstScene) {
    open();
    // The interstitial is loaded in both halves of the test, so the scene is the only difference
    // that can explain the result.
    kits::ads::set_loaded("splashinterstitial", true);
    ads().showinterstitialSplashff();
    EXPECT_TRUE(kits::ads::take_shows().empty());
    open("Splash");
    // The new scene brings a new director with units of its own, so the loaded state set before
    // does not carry over.
    kits::ads::set_loaded("splashinterstitial", true);
    ads().showinterstitialSplashff();
    EXPECT_EQ(kits::ads::take_shows(), Shows{"splashinterstitial"});
}

TEST_F(Director, ACashVideoSkippedPaysNothingAndTheNextFinishedOnePays500) {
    open();
    engine::store().set_int(keys::TotalCash, 100);
    kits::ads::video::set_ready(true);
    set_cash_flag(true);
    ads().videoprimaryvideoreward_forCash();
    // A rewarded show is recorded with its placement after the colon, while the interstitial
    // operations record a plain "video".
    EXPECT_EQ(kits::ads::take_shows(), Shows{"video:rewardedVideo"});
    kits::ads::video::end_show(kits::ads::video::ShowResult::skipped);
    EXPECT_EQ(engine::store().get_int(keys::TotalCash), 100);
    // A skipped video must leave the flag set as well as the balance alone, so that the next
    // finished video can still pay.
    EXPECT_TRUE(cash_flag());
    // The result is handed to the handler directly, since the show has already ended. The balance
    // goes from 100 to 600, and the flag is cleared so that a further result pays nothing.
    ads().HandleShowResult(kits::ads::video::ShowResult::finished);
    EXPECT_EQ(engine::store().get_int(keys::TotalCash), 600);
    EXPECT_FALSE(cash_flag());
    EXPECT_EQ(lines_with("hjk"), 1);
}

// The unit manager hears every video too; the flag it clears keeps the payout to one.
TEST_F(Director, AVideoTheUnitManagerHearsTooPaysOnce) {
    // Created before the scene is opened, so the manager has to outlive that load to hear the
    // video.
    world->create_object("AllAdsFunctions")->add_component<AllAdsFunctions>();
    open();
    // Without this listener only the director would hear the result, and the single payout below
    // would prove nothing; a double one would leave 1000.
    ASSERT_EQ(kits::ads::video::listener_count(), 1);
    engine::store().set_int(keys::TotalCash, 0);
    kits::ads::video::set_ready(true);
    set_cash_flag(true);
    ads().videoprimaryvideoreward();
    kits::ads::video::end_show(kits::ads::video::ShowResult::finished);
    EXPECT_EQ(engine::store().get_int(keys::TotalCash), 500);
    EXPECT_FALSE(cash_flag());
}

TEST_F(Director, RewardedOperationsTryTheirOrderAndElseEndTheCashVideo) {
    struct Case {
        void (AllADsF::*op)();
        const char* name;
        bool primary, video;
        Shows shown;
        bool cash_left;
    };
    // The flag is set before each operation, and the last column says whether it is still set
    // afterwards. A show keeps it, because the payout still needs it. The operations that end the
    // cash video clear it when they find nothing to show, as videoprimaryvideoreward does with
    // only the primary video loaded, which it does not try. OnShowVideoRewardedvideo and
    // ONShowPrimaryRewardBasedVideo leave it set even when nothing shows.
    const Case cases[] = {
        {&AllADsF::videoprimaryvideorewardLast_forCash2,
         "Last_forCash2",
         true,
         true,
         {"rewardBasedVideo"},
         true},
        {&AllADsF::videoprimaryvideorewardLast_forCash2,
         "Last_forCash2",
         false,
         true,
         {"video:rewardedVideo"},
         true},
        {&AllADsF::videoprimaryvideorewardLast_forCash2, "Last_forCash2", false, false, {}, false},
        {&AllADsF::videoprimaryvideoreward_forCash,
         "_forCash",
         true,
         false,
         {"rewardBasedVideo"},
         true},
        {&AllADsF::videoprimaryvideoreward, "videoprimaryvideoreward", true, false, {}, false},
        {&AllADsF::OnShowVideoRewardedvideo, "OnShowVideoRewardedvideo", true, false, {}, true},
        {&AllADsF::ONShowPrimaryRewardBasedVideo, "ONShowPrimary", false, true, {}, true},
        {&AllADsF::showprimaryrewardedvideo,
         "showprimaryrewardedvideo",
         true,
         true,
         {"rewardBasedVideo"},
         true},
    };
    for (const Case& c : cases) {
        SetUp();
        open();
        if (c.primary) kits::ads::set_loaded("rewardBasedVideo", true);
        kits::ads::video::set_ready(c.video);
        set_cash_flag(true);
        (ads().*c.op)();
        EXPECT_EQ(kits::ads::take_shows(), c.shown)
            << c.name << " primary " << c.primary << " video " << c.video;
        EXPECT_EQ(cash_flag(), c.cash_left) << c.name;
        TearDown();
    }
}

TEST_F(Director, APrimaryRewardPaysOnceAndClosingLoadsTheNextVideo) {
    open();
    engine::store().set_int(keys::TotalCash, 0);
    // Ten rounds of load, show and close would expose a handler added on each round: the count
    // checked below must still be six. The cash flag is not set yet, so no round can pay.
    for (int i = 0; i < 10; ++i) {
        kits::ads::set_loaded("rewardBasedVideo", true);
        ads().showprimaryrewardedvideo();
        kits::ads::raise_event("rewardBasedVideo", "closed", "");
    }
    EXPECT_EQ(kits::ads::rewarded_video().handler_count(), 6u);
    // The last close must have asked for another video by itself, since the test makes no request.
    EXPECT_TRUE(kits::ads::rewarded_video().load_pending());
    set_cash_flag(true);
    kits::ads::raise_event("rewardBasedVideo", "rewarded", "");
    // The first event pays 500 and clears the flag, so this repeat finds it cleared and the total
    // stays at 500 instead of 1000.
    kits::ads::raise_event("rewardBasedVideo", "rewarded", "");
    EXPECT_EQ(engine::store().get_int(keys::TotalCash), 500);
    EXPECT_EQ(lines_with("Reward based video ad is not ready yet"), 0);
}

// ---- native ads ---------------------------------------------------------------------------
TEST_F(Director, OfTwoNativeAdsArrivingInOneFrameTheLaterWins) {
    open();
    // Each of these calls asks for an ad for its own slot: quit uses nativeAd and NativePanel,
    // mode uses nativeAd1 and NativePanel1, and level uses the members and panel numbered 2.
    ads().showquitnativeadvance();
    ads().showmodenativeadvance();
    kits::ads::set_loaded("nativeAd", true);
    kits::ads::set_loaded("nativeAd1", true);
    // No frame has run since the ads arrived, so the second arrival itself cleared the first one's
    // flag. The panel opens only in the next frame, which also uses up the remaining flag.
    EXPECT_FALSE(ads().unifiedNativeAdLoaded);
    EXPECT_TRUE(ads().unifiedNativeAdLoaded1);
    frames(1);
    EXPECT_FALSE(panel(0)->active_self());
    EXPECT_TRUE(panel(1)->active_self());
    EXPECT_FALSE(ads().unifiedNativeAdLoaded1);
    EXPECT_EQ(ads().headlinetxt1->text, "Police Academy");
    EXPECT_EQ(ads().CallToActionText1->text, "Install");
    EXPECT_EQ(ads().imagemainbody1->picture, "native_image");
    EXPECT_EQ(ads().imageadchoice1->picture, "native_adchoices");
    // The ad must hold the button and icon objects of its own panel, not those of another slot.
    EXPECT_EQ(ads().nativeAd1->call_to_action_object, ads().calltoactionbtnobjectgo1.get());
    EXPECT_EQ(ads().nativeAd1->icon_object, ads().icon1.get());
    // Both arrivals are logged, including the ad that lost and was not shown.
    EXPECT_EQ(lines_with("Unified Native ad loaded."), 2);
}

TEST_F(Director, ANativeAdForTheShowingPanelWaitsUntilItCloses) {
    open();
    ads().showlevelnativeadvance();
    kits::ads::set_loaded("nativeAd2", true);
    frames(1);
    ASSERT_TRUE(panel(2)->active_self());
    // Shared ownership keeps the first ad readable after the director's member has moved on to the
    // second, so its destroyed mark can be checked.
    std::shared_ptr<kits::ads::NativeAd> first = ads().nativeAd2;

    kits::ads::NativeAd plain;
    plain.headline = "Second";
    plain.call_to_action = "Open";
    // Set before the second request, so the two ads differ and the headline tells which one the
    // panel holds. The unqualified name is found through the namespace of its argument.
    set_native_content(plain);  // no body, no image
    ads().showlevelnativeadvance();
    kits::ads::set_loaded("nativeAd2", true);
    // More than one frame runs, to show that the ad goes on waiting and is not merely a frame
    // late.
    frames(3);
    EXPECT_TRUE(ads().unifiedNativeAdLoaded2) << "waits while its own panel is up";
    EXPECT_EQ(ads().headlinetxt2->text, "Police Academy");

    ads().levelnativehide();
    EXPECT_FALSE(panel(2)->active_self());
    EXPECT_TRUE(first->destroyed) << "the ad the panel showed goes with it";
    EXPECT_FALSE(ads().nativeAd2->destroyed) << "the waiting one is kept for the next frame";
    frames(1);
    EXPECT_TRUE(panel(2)->active_self());
    EXPECT_EQ(ads().headlinetxt2->text, "Second");
    // The empty body and picture must overwrite those of the first ad, or the old content would
    // stay beside the new headline.
    EXPECT_EQ(ads().bodytxt2->text, "");
    EXPECT_EQ(ads().imagemainbody2->picture, "");
}

TEST_F(Director, ANativeAdForAnotherSlotClosesTheShowingPanel) {
    open();
    ads().showquitnativeadvance();
    kits::ads::set_loaded("nativeAd", true);
    frames(1);
    ASSERT_TRUE(panel(0)->active_self());
    ads().showmodenativeadvance();
    kits::ads::set_loaded("nativeAd1", true);
    // Checked before any frame runs: the arrival itself closes the other slot's panel and destroys
    // its ad, unlike an ad for the same slot, which waits. The new panel then opens in the next
    // frame.
    EXPECT_FALSE(panel(0)->active_self());
    EXPECT_TRUE(ads().nativeAd->destroyed);
    frames(1);
    EXPECT_TRUE(panel(1)->active_self());
}

}  // namespace
