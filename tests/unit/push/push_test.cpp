// The push service as the first scene starts it: the opened-notification, token and message
// lines, the token kept out of the log, and the handlers subscribed once however often the
// first scene is visited.
#include "kits/push/push.hpp"
#include "tests/unit/ads/ads_world.hpp"

namespace {

class Push : public ads_test::AdsWorld {};

TEST_F(Push, TheFirstSceneStartsTheServiceWithItsIdentifier) {
    EXPECT_FALSE(kits::push::started());
    load("Splash");
    EXPECT_TRUE(kits::push::started());
    EXPECT_EQ(kits::push::app_id(), "pcg-push-app-2219");
    EXPECT_EQ(kits::push::foreground_presentation(), kits::push::Presentation::notification);
    EXPECT_TRUE(kits::push::deliver_opened({"Night patrol", "New levels", "Opened"}));
    EXPECT_EQ(
        lines_with("Pellwyn notification is opened : { action: Opened, title: \"Night patrol\""),
        1);
}

TEST_F(Push, TheTokenIsNeverWrittenToTheLog) {
    load("Splash");
    frames(1);
    kits::push::deliver_token("secret-token-4711");
    EXPECT_EQ(lines_with("Received Registration Token: "), 1);
    EXPECT_EQ(lines_with("secret-token-4711"), 0);
}

TEST_F(Push, HandlersAreSubscribedOnceAndOutliveTheFirstScene) {
    load("Splash");
    frames(1);
    run(5.1);
    ASSERT_EQ(world->scene_name(), "Main Menu");
    load("Splash");
    frames(1);
    EXPECT_EQ(kits::push::subscriptions(), 2);
    kits::push::deliver_message({"dispatch", "hello"});
    EXPECT_EQ(lines_with("Received a new message from: dispatch"), 1);
}

TEST_F(Push, NothingIsHeardBeforeTheServiceStarts) {
    EXPECT_FALSE(kits::push::deliver_opened({}));
    kits::push::deliver_token("t");
    EXPECT_EQ(lines_with("Received"), 0);
}

}  // namespace
