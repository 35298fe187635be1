// The console's ad and push commands refuse what they cannot do with an ERROR that says
// why, and the networks stay as they were.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/console.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/store/progress_store.hpp"
#include "kits/ads/primary.hpp"
#include "kits/ads/simulation.hpp"
#include "kits/ads/video.hpp"
#include "kits/push/push.hpp"

namespace {

using engine::Outcome;

class AdConsole : public testing::Test {
protected:
    void SetUp() override {
        kits::ads::register_ads_kit();
        kits::push::register_push_kit();
        engine::reset_process();
        engine::set_store(engine::ProgressStore::in_memory());
        console = std::make_unique<engine::Console>(
            [] { return std::make_unique<engine::Engine>(); }, out);
    }
    void TearDown() override {
        console.reset();
        engine::reset_process();
        // Scripting is process-wide and SetUp does not set it, so it is switched off here for
        // whatever test runs next.
        kits::ads::set_scripted(false);
    }
    Outcome line(const std::string& text) { return console->run_line(text, 1); }

    // Declared before the console, which keeps writing to it, so that it is destroyed after the
    // console.
    std::ostringstream out;
    std::unique_ptr<engine::Console> console;
};

TEST_F(AdConsole, BadLinesAreErrorsNamingTheProblem) {
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"ad", "ad takes: video ready"},
        {"ad video ready maybe", "ad takes:"},
        {"ad video result finished", "no video is showing"},
        {"ad video result late", "finished, skipped or failed, not late"},
        {"ad primary interstitial loaded true", "no primary unit named interstitial"},
        {"ad primary rewardBasedVideo event exploded", "unknown event exploded"},
        {"ad primary rewardBasedVideo event failed oops", "the message is a string in quotes"},
        {"push", "push takes:"},
        {"push token tok", "the token is a string in quotes"},
        {"push message", "push takes:"},
        {"set ads.visible \"x\"", "read-only"},
    };
    kits::ads::rewarded_video();  // the network's object, as the game's first request makes it
    // All lines run on one console, so a refused line must leave nothing behind that would change
    // the answer to the next.
    for (const Case& c : cases) {
        const Outcome o = line(c.line);
        EXPECT_EQ(o.kind, Outcome::Kind::error) << c.line;
        EXPECT_NE(o.message.find(c.says), std::string::npos) << c.line << ": " << o.message;
    }
    // One of the refused lines was a malformed "ad video ready", which must not have made the
    // video ready.
    EXPECT_FALSE(kits::ads::video::is_ready());
}

TEST_F(AdConsole, TheConsoleScriptsTheNetworksAndReadsThem) {
    // SetUp does not switch scripting on itself, so the mode must already be in force once the
    // console exists.
    EXPECT_TRUE(kits::ads::scripted());
    // Both units are locals of the test body, so they are gone before TearDown resets the process.
    kits::ads::BannerView banner("bannerView", "u", kits::ads::banner_468x60,
                                 kits::ads::AdPosition::top);
    kits::ads::InterstitialAd inter("interstitial", "u2");
    banner.load_ad({});
    inter.load_ad({});
    // Passing time must leave the load unanswered; otherwise the console line below could not be
    // shown to be what completes it.
    kits::ads::advance(100.0);
    EXPECT_FALSE(inter.is_loaded()) << "scripted: nothing answers by itself";
    ASSERT_EQ(line("ad primary interstitial loaded true").kind, Outcome::Kind::ok);
    EXPECT_TRUE(inter.is_loaded());
    // The banner's load was not answered either, yet showing it is enough for ads.visible to list
    // it.
    banner.show();
    // Drops what earlier lines printed, so the exact comparison below sees the output of the get
    // line alone.
    out.str("");
    ASSERT_EQ(line("get ads.visible").kind, Outcome::Kind::ok);
    EXPECT_EQ(out.str(), "ads.visible = \"bannerView\"\n");
    inter.show();
    ASSERT_EQ(line("expect ads.showing == \"interstitial\"").kind, Outcome::Kind::ok);
    ASSERT_EQ(line("ad primary interstitial event closed").kind, Outcome::Kind::ok);
    ASSERT_EQ(line("expect ads.showing == \"\"").kind, Outcome::Kind::ok);
    // The record of shows is separate from what is on screen: the closed interstitial is still in
    // it, and the banner is not.
    ASSERT_EQ(line("expect-ads [\"interstitial\"]").kind, Outcome::Kind::ok);
}

TEST_F(AdConsole, OpeningANotificationBeforeTheServiceStartsIsANote) {
    out.str("");
    // The line succeeds and only prints its note, so the text is looked for in the output and not
    // in an error message.
    ASSERT_EQ(line("push open").kind, Outcome::Kind::ok);
    EXPECT_NE(out.str().find("has not been started"), std::string::npos) << out.str();
}

}  // namespace
