// The ads on the desktop: a full-screen video takes every tap, and its skip button ends it
// with that result for the game to hear.
#include <gtest/gtest.h>

#include <optional>

#include "host/ad_overlays.hpp"
#include "kits/ads/simulation.hpp"
#include "kits/ads/video.hpp"

namespace {

namespace video = kits::ads::video;

TEST(AdOverlays, AVideoSwallowsTapsAndItsSkipButtonEndsItAsSkipped) {
    kits::ads::reset();
    kits::ads::set_scripted(true);  // the video stays on until something ends it
    host::AdOverlays overlays;
    const glm::vec2 screen{1280, 720};
    EXPECT_FALSE(overlays.tap({640, 360}, screen));  // nothing on show: the game gets the tap

    video::initialize("1234567", true);
    video::set_ready(true);
    std::optional<video::ShowResult> result;
    video::show(video::default_placement, [&](video::ShowResult r) { result = r; });
    ASSERT_TRUE(video::showing());
    EXPECT_TRUE(overlays.tap({640, 360}, screen));  // beside the button: taken, nothing ends
    EXPECT_TRUE(video::showing());
    const host::Box skip = host::AdOverlays::close_box(screen);
    EXPECT_TRUE(overlays.tap({skip.x + skip.w / 2, skip.y + skip.h / 2}, screen));
    EXPECT_FALSE(video::showing());
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, video::ShowResult::skipped);
    kits::ads::reset();
    kits::ads::set_scripted(false);
}

}  // namespace
