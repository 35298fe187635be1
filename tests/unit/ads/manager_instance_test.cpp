// The ad unit manager's single instance reached through Instance(), calls that are harmless
// without a manager, and the operation names callers bind to.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "game/monetisation/AllAdsFunctions.hpp"

namespace {

// Uses a bare engine with only the manager's type registered, so no scene content creates a
// manager and each test decides when one exists and whether its object is active.
class Ads : public ::testing::Test {
protected:
    void SetUp() override {
        engine::register_type<AllAdsFunctions>();
        engine::reset_process();
        world = std::make_unique<engine::Engine>();
        cursor = engine::Logger::get().next_sequence();
    }
    void TearDown() override {
        world.reset();
        engine::reset_process();
    }
    std::vector<std::string> new_lines() { return engine::Logger::get().since(cursor); }
    // A manager that has not been created yet: its object is inactive.
    AllAdsFunctions* dormant_manager(const char* name) {
        engine::SceneObject* o = world->create_object(name);
        // Comes before the component is added, so that the manager is at no point on an active
        // object.
        o->set_active(false);
        return o->add_component<AllAdsFunctions>();
    }
    std::unique_ptr<engine::Engine> world;
    std::uint64_t cursor = 0;
};

TEST_F(Ads, WithoutAManagerInstanceIsNullAndCallsAreSkipped) {
    EXPECT_EQ(AllAdsFunctions::Instance(), nullptr);
    call_ads(&AllAdsFunctions::showNative);
    call_ads(&AllAdsFunctions::RequestRewardBasedVideo, "unit");
    // A call that reaches a manager without units logs a line, as hideRectangle does in the next
    // test, so an empty log shows that both calls were skipped.
    EXPECT_TRUE(new_lines().empty());
}

TEST_F(Ads, InstanceAdoptsTheFirstManagerFoundAndKeepsItAcrossSceneLoads) {
    engine::SceneObject* holder = world->create_object("holder");
    // Only the parent is switched off: the nested object is inactive through it, so the manager on
    // it stays dormant without being deactivated itself.
    holder->set_active(false);
    engine::SceneObject* nested = world->create_object("ads", holder);
    AllAdsFunctions* first = nested->add_component<AllAdsFunctions>();
    // A second dormant candidate, made later, so that the result depends on which manager is found
    // first.
    dormant_manager("other");

    ASSERT_EQ(AllAdsFunctions::Instance(), first);
    // Adoption must also mark the object to survive scene loads, even though it sits under a
    // parent that belongs to the scene.
    EXPECT_TRUE(first->object()->survives_scene_loads());
    world->enter_scene("next");
    world->frame(1.0 / 60.0);
    EXPECT_EQ(AllAdsFunctions::Instance(), first) << "the stored manager outlives the scene";

    call_ads(&AllAdsFunctions::hideRectangle);
    const auto lines = new_lines();
    // Exactly one line proves that the call went to one manager, not to both.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("AllAdsFunctions.hideRectangle"), std::string::npos) << lines[0];
}

TEST_F(Ads, ASecondManagerCreatedLaterRemovesItself) {
    engine::SceneObject* a = world->create_object("ads");
    AllAdsFunctions* first = a->add_component<AllAdsFunctions>();
    engine::SceneObject* b = world->create_object("ads again");
    b->add_component<AllAdsFunctions>();
    // The surplus manager is gone only once a frame has run. Its whole object goes with it, so the
    // name can no longer be found.
    world->frame(1.0 / 60.0);

    EXPECT_EQ(AllAdsFunctions::Instance(), first);
    EXPECT_EQ(world->find("ads again"), nullptr);
    EXPECT_TRUE(a->survives_scene_loads());
}

TEST_F(Ads, ADestroyedManagerIsNoLongerReturned) {
    engine::SceneObject* a = world->create_object("ads");
    a->add_component<AllAdsFunctions>();
    // Makes sure the instance is stored before the object is destroyed; otherwise the null result
    // at the end would not show that a stored pointer is dropped.
    ASSERT_NE(AllAdsFunctions::Instance(), nullptr);
    world->destroy(a);
    world->frame(1.0 / 60.0);
    EXPECT_EQ(AllAdsFunctions::Instance(), nullptr);
    call_ads(&AllAdsFunctions::showNative);  // skipped, not a call through a dangling pointer
}

TEST_F(Ads, ResetForgetsTheManagerAndTheStatics) {
    world->create_object("ads")->add_component<AllAdsFunctions>();
    // A static belongs to the class and not to a world, so destroying the world alone would leave
    // it true; the process reset has to restore it.
    AllAdsFunctions::BannerAtLeft = true;
    ASSERT_NE(AllAdsFunctions::Instance(), nullptr);
    // The world goes first, then the process state, then a new empty world is made, so no old
    // manager is left for Instance() to find and adopt again.
    world.reset();
    engine::reset_process();
    world = std::make_unique<engine::Engine>();
    EXPECT_EQ(AllAdsFunctions::Instance(), nullptr);
    EXPECT_FALSE(AllAdsFunctions::BannerAtLeft);
}

// The names the director, the menus and scene buttons bind to, each with the argument it
// takes; with no units made yet every one of them runs without a crash.
TEST_F(Ads, EveryOperationIsBoundByItsName) {
    const char* names[] = {
        "initPrimaryBanner",
        "initPrimaryRectangle",
        "initPrimaryRectangleQuit",
        "initPrimaryRectanglePause",
        "initPrimaryRectangleWinLose",
        "initPrimaryBannerNative",
        "initPrimaryBannerNativeExtra",
        "initPrimaryBannerCustom",
        "initPrimaryBannerCustomRight",
        "showBanner",
        "hideBanner",
        "showRectangle",
        "hideRectangle",
        "showRectangleQuit",
        "hideRectangleQuit",
        "showRectanglePause",
        "hideRectanglePause",
        "showRectangleWinLose",
        "hideRectangleWinLose",
        "showNative",
        "hideNative",
        "showNativeExtra",
        "hideNativeExtra",
        "showbaraBanner",
        "hidebaraBanner",
        "showbaraBannerRight",
        "hidebaraBannerRight",
        "initPrimaryInterstitial",
        "initPrimaryInterstitialExtra",
        "ShowInterstitail",
        "ShowInterstitailExtra",
        "HidePrimaryInterstitial",
        "HidePrimaryInterstitialExtra",
        "requestInterstitial",
        "requestInterstitialExtra",
        "RequestRewardBasedVideo",
        "ShowPrimaryVideo",
        "InitVideoadd",
        "showInterstitalVideo",
        "showVideoInterstital",
        "showVideoPrimaryInterstital",
        "showPrimaryVideoInterstital",
        "ShowRewardedVideoADS",
        "ShowRewardedVideoPrimaryADS",
    };
    // One manager receives all the operations in list order, so each must cope with whatever state
    // the earlier ones left.
    AllAdsFunctions* ads = world->create_object("ads")->add_component<AllAdsFunctions>();
    const engine::TypeInfo& type = engine::type_of<AllAdsFunctions>();
    for (const char* name : names) {
        const engine::OperationInfo* op = type.operation(name);
        ASSERT_NE(op, nullptr) << name;
        // The prefix test is case-sensitive: "initPrimaryBanner" matches, but "InitVideoadd" does
        // not and has to be named, as does RequestRewardBasedVideo. An operation added to the list
        // that takes an id under another name must be added here too.
        const bool takes_id = std::string_view(name).starts_with("init") ||
                              std::string_view(name) == "RequestRewardBasedVideo" ||
                              std::string_view(name) == "InitVideoadd";
        EXPECT_EQ(op->arg, takes_id ? engine::ArgKind::string : engine::ArgKind::none) << name;
        // The argument has to match the declared kind: a string for operations that take an id,
        // and an empty value for the rest.
        op->invoke(*ads, takes_id ? engine::Value(std::string("id-1")) : engine::Value());
    }
    EXPECT_EQ(ads->rewardedVideoID, "id-1") << "the rewarded request remembers its unit";
}

}  // namespace
