// The simulated networks as the game has them outside the console: answers after the load
// delay with the fill rate, a video network that becomes ready and plays its videos to the
// end by itself, and units that answer nothing once destroyed.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "kits/ads/primary.hpp"
#include "kits/ads/simulation.hpp"
#include "kits/ads/video.hpp"

namespace {

using namespace kits::ads;

// Scripted answers are switched off here, and advance() moves the simulation's own clock, so
// seconds of loading and playing pass without waiting. A load or a video started at one moment is
// answered through events and callbacks once the clock has moved far enough. Units, the video
// network and the clock are shared by the whole process, so the kit is reset before and after each
// test.
class Networks : public testing::Test {
protected:
    void SetUp() override {
        set_scripted(false);
        reset();
    }
    void TearDown() override { reset(); }
    // The fill rate is a share from 0 to 1 and the other two values are seconds. The test mode
    // keeps its default.
    static void configure_with(double fill, double delay, double show) {
        Behaviour b;
        b.fill_rate = fill;
        b.load_delay = delay;
        b.show_seconds = show;
        configure(b);
    }
};

TEST_F(Networks, ALoadIsAnsweredAfterTheDelayWithTheFillRate) {
    struct Case {
        double fill;
        bool loaded;
        const char* failure;
    };
    // Rates of exactly 1 and 0 make the outcome certain, so chance plays no part.
    for (const Case& c : {Case{1.0, true, ""}, Case{0.0, false, "No fill"}}) {
        reset();
        configure_with(c.fill, 2.0, 5.0);
        BannerView banner("bannerView", "unit-1", banner_468x60, AdPosition::bottom_left);
        int loaded = 0;
        std::string failure;
        banner.events().loaded.connect([&] { ++loaded; });
        banner.events().failed.connect([&](const std::string& m) { failure = m; });
        banner.load_ad(AdRequest{});
        // Stops at 1.9 seconds, just short of the 2.0 delay; the next step reaches 2.1.
        advance(1.9);
        EXPECT_EQ(loaded, 0);
        EXPECT_TRUE(banner.load_pending());
        advance(0.2);
        EXPECT_EQ(banner.is_loaded(), c.loaded) << "fill " << c.fill;
        EXPECT_EQ(loaded, c.loaded ? 1 : 0);
        EXPECT_EQ(failure, c.failure);
        EXPECT_FALSE(banner.load_pending());
    }
}

// The first load is due at 1.0, but the second request at 0.5 replaces it and is due at 1.5. At
// 1.1 nothing may have arrived, and at 1.6 exactly one answer has.
TEST_F(Networks, ALoadAskedAgainOrADestroyedUnitDropsTheEarlierAnswer) {
    configure_with(1.0, 1.0, 5.0);
    int loaded = 0;
    // Held by pointer so that the test can destroy the unit while a load is pending.
    auto unit = std::make_unique<InterstitialAd>("interstitial", "unit-2");
    unit->events().loaded.connect([&] { ++loaded; });
    unit->load_ad(AdRequest{});
    advance(0.5);
    unit->load_ad(AdRequest{});
    advance(0.6);
    EXPECT_EQ(loaded, 0) << "the first answer was for a request that was replaced";
    advance(0.5);
    EXPECT_EQ(loaded, 1);
    // Requested at 1.6 and due at 2.6. The unit is destroyed first, and the clock then runs to
    // 3.6, well past the answer.
    unit->load_ad(AdRequest{});
    unit.reset();
    advance(2.0);  // nothing answers into the unit that is gone
    EXPECT_EQ(loaded, 1);
    // The interstitial must have left the list; the rewarded video is the one unit that may
    // remain.
    EXPECT_TRUE(units().empty() || units().front().kind == UnitKind::rewarded_video);
}

TEST_F(Networks, AnInterstitialShowsOnceAndClosesByItself) {
    configure_with(1.0, 0.0, 3.0);
    InterstitialAd unit("interstitialExtra", "unit-3");
    int closed = 0;
    unit.events().closed.connect([&] { ++closed; });
    EXPECT_THROW(unit.show(), AdError);
    unit.load_ad(AdRequest{});
    // A step of zero is enough to deliver an answer that has no delay.
    advance(0.0);
    unit.show();
    EXPECT_TRUE(unit.is_showing());
    EXPECT_THROW(unit.show(), AdError) << "the ad was used up";
    advance(3.0);
    EXPECT_FALSE(unit.is_showing());
    EXPECT_EQ(closed, 1);
    // The two shows that threw left no record.
    EXPECT_EQ(take_shows(), std::vector<std::string>{"interstitialExtra"});
}

// The fetch starts at 0 and is ready at 2, the video plays until 6, and the next one is ready at
// 8.
TEST_F(Networks, TheVideoNetworkIsReadyAfterTheDelayAndPlaysToTheEnd) {
    configure_with(1.0, 2.0, 4.0);
    // Before initialize a show throws, whereas later a missing video is reported through the
    // callback as failed.
    EXPECT_THROW(video::show(), AdError);
    video::initialize("game-1", true);
    EXPECT_FALSE(video::is_ready());
    advance(2.0);
    EXPECT_TRUE(video::is_ready("rewardedVideo"));
    std::vector<video::ShowResult> results;
    video::show("rewardedVideo", [&](video::ShowResult r) { results.push_back(r); });
    EXPECT_THROW(video::show(), AdError) << "one video at a time";
    advance(4.0);
    // Comparing the whole list proves the callback ran once.
    EXPECT_EQ(results, std::vector<video::ShowResult>{video::ShowResult::finished});
    EXPECT_FALSE(video::is_ready()) << "the next one is fetched";
    advance(2.0);
    EXPECT_TRUE(video::is_ready());
    EXPECT_EQ(take_shows(), std::vector<std::string>{"video:rewardedVideo"});
}

TEST_F(Networks, AVideoThatIsNotReadyReportsFailedToEveryone) {
    // Notes errors and finishes in one list, so their order can be checked as well as their
    // number.
    struct Recorder : video::Listener {
        std::vector<std::string> heard;
        void on_ready(const std::string&) override {}
        void on_start(const std::string&) override {}
        void on_error(const std::string&) override { heard.push_back("error"); }
        void on_finish(const std::string& p, video::ShowResult r) override {
            heard.push_back(p + " " + video::result_name(r));
        }
    } recorder;
    // With a fill rate of 0 the fetch fails after one second. Although ten seconds pass, a single
    // error is expected, so the failed fetch is not repeated by itself.
    configure_with(0.0, 1.0, 4.0);
    video::add_listener(&recorder);
    video::initialize("game-1", false);
    advance(10.0);
    video::ShowResult own = video::ShowResult::finished;
    // The answer comes during this call; the clock does not move before it is checked.
    video::show("rewardedVideo", [&](video::ShowResult r) { own = r; });
    EXPECT_EQ(own, video::ShowResult::failed);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"error", "rewardedVideo failed"}));
    EXPECT_TRUE(take_shows().empty());
    // The network holds a pointer to this local object, so it must be removed before the test
    // returns.
    video::remove_listener(&recorder);
}

// Seventy frames of 1/60 second make about 1.17 seconds, enough for the 1.0 delay although game
// time stands still. A second pump would double the clock to about 2.33.
TEST_F(Networks, TheEnginePumpMovesTheClockWithRealTimeEvenWhilePaused) {
    configure_with(1.0, 1.0, 4.0);
    engine::Engine world;
    ensure_pump(world);
    ensure_pump(world);
    world.set_time_scale(0.0);
    BannerView banner("bannerView", "unit-1", banner_468x60, AdPosition::top);
    banner.load_ad(AdRequest{});
    for (int i = 0; i < 70; ++i) world.frame(1.0 / 60.0);
    EXPECT_TRUE(banner.is_loaded());
    EXPECT_NEAR(now(), 70.0 / 60.0, 1e-9) << "one pump, not two";
}

// The rectangle is shown before the top banner but listed after it, so banners follow the order of
// creation and not of showing. A hidden banner is left out, and the full-screen video comes last.
TEST_F(Networks, OverlaysLabelWhatIsOnScreenInDrawingOrder) {
    configure_with(1.0, 0.0, 60.0);
    BannerView top("bannerSmartCustom", "u1", banner_468x60, AdPosition::top_right);
    BannerView rect("bannerViewRectangle", "u2", medium_rectangle, AdPosition::bottom_left);
    BannerView hidden("bannerView", "u3", banner_468x60, AdPosition::bottom_left);
    rect.show();
    top.show();
    hidden.show();
    hidden.hide();
    video::initialize("game-1", true);
    advance(0.0);
    video::show();
    const std::vector<Overlay> shown = overlays();
    // Stops before the indexing below if an overlay is missing.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].label, "Test ad: bannerSmartCustom 468x60");
    EXPECT_EQ(shown[0].position, AdPosition::top_right);
    EXPECT_EQ(shown[1].label, "Test ad: bannerViewRectangle 300x250");
    EXPECT_EQ(shown[2].label, "Test ad: video");
    EXPECT_TRUE(shown[2].full_screen);
}

}  // namespace
