// What the console scenarios cannot reach: the director's calls into actors that are bound
// by registered type name, the analytics dependency answer, the single warning for a
// damaged index, and ads that must not be shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/button.hpp"
#include "game/actors/chase/Police_Controller.hpp"
#include "game/actors/sniper/heli_Controller.hpp"
#include "game/actors/sniper/heli_start_Cams.hpp"
#include "game/camera/TriggerScriptF.hpp"
#include "game/core/Keys.hpp"
#include "game/frontend/My_Game_Settings.hpp"
#include "game/mission/GameManager.hpp"
#include "game/register_game.hpp"
#include "kits/analytics/analytics.hpp"
#include "kits/vehicle/vehicle_state.hpp"
#include "kits/weapon/sniper_gun.hpp"

namespace {

namespace keys = game::keys;
const std::filesystem::path fixture =
    std::filesystem::path(POLICE_TEST_DATA_DIR) / "scenes" / "director";

// Gives each test a new world, an empty in-memory store and cleared statics. A test stores its
// keys, loads the scene, and then steps frames or calls the director directly.
class Director : public testing::Test {
protected:
    void SetUp() override {
        game::register_types();
        engine::reset_process();
        kits::analytics::set_events_file("");
        engine::set_store(engine::ProgressStore::in_memory());
        world_ = std::make_unique<engine::Engine>();
        world_->emplace_system<engine::PhysicsWorld>(*world_);
        library_.install(*world_);
        // Taken last, so that lines logged by the setup are not counted.
        cursor_ = engine::Logger::get().next_sequence();
    }
    void TearDown() override {
        // The world goes before the reset, so that statics touched while its objects are destroyed
        // are cleared as well.
        world_.reset();
        engine::reset_process();
    }

    void set(std::string_view key, int value) { engine::store().set_int(key, value); }
    void load(std::string_view scene = "Game Play") { ASSERT_TRUE(library_.load(*world_, scene)); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->frame(1.0 / 60.0);
    }
    // Rounds to whole frames of 1/60 s: 0.9 s becomes 54 frames and 0.1 s becomes 6.
    void run(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Valid only while a scene with a director is loaded; after "Main Menu" loads, the instance is
    // empty.
    GameManager& director() { return *GameManager::instance.get(); }
    // An actor stand-in on an object of its own.
    template <class T>
    T* actor() {
        return world_->create_object(engine::type_of<T>().name)->template add_component<T>();
    }
    // Console lines written since the test began that contain `text`.
    long lines_with(const std::string& text) {
        const std::vector<std::string> lines = engine::Logger::get().since(cursor_);
        // Lines are kept from call to call, so each count covers the whole test so far. A test
        // that wants only the lines from one step compares the count before and after it.
        seen_.insert(seen_.end(), lines.begin(), lines.end());
        return std::count_if(seen_.begin(), seen_.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }

    engine::SceneLibrary library_{fixture};
    std::unique_ptr<engine::Engine> world_;
    std::uint64_t cursor_ = 0;
    std::vector<std::string> seen_;
};

TEST_F(Director, HoldButtonIsGreyedWhileTheRigHolds) {
    set(keys::mode, 3);
    load();
    frames(1);
    actor<heli_Controller>();
    frames(1);  // the rig starts free
    auto* button = director().stop_helibtn->get_component<engine::Button>();
    ASSERT_NE(button, nullptr);

    // No frame runs before the checks, so the hold and the greyed button must both take effect
    // within the call.
    director().stop_Heli();
    EXPECT_TRUE(heli_Controller::heli_stop);
    EXPECT_FALSE(button->interactable);

    run(25.1);  // 10 s of hover, then 15 s until the rig re-arms
    EXPECT_FALSE(heli_Controller::heli_stop);
    EXPECT_TRUE(button->interactable);
}

TEST_F(Director, SniperFirstFrameStartsTheIntroCameras) {
    set(keys::mode, 4);
    load();
    // The cameras must exist before the first frame, because that is when the director starts
    // them.
    auto* cams = actor<heli_start_Cams>();
    engine::SceneObject* first = world_->create_object("cam1");
    engine::SceneObject* second = world_->create_object("cam2");
    cams->cam1 = first;
    cams->cam2 = second;
    frames(1);
    EXPECT_TRUE(first->active_self());
    EXPECT_FALSE(second->active_self());
    // The cut to the second camera is still pending after one frame, which is why only the first
    // is on.
    EXPECT_TRUE(cams->is_scheduled("changecam1"));
}

TEST_F(Director, ClosingTheArrestSceneAsksThePoliceCar) {
    set(keys::mode, 1);
    set(keys::Simulation_lvl, 4);
    load();
    frames(1);
    auto* car = actor<Police_Controller>();
    car->object()->add_component<engine::Rigidbody>();
    engine::SceneObject* arrest_scene = world_->create_object("arrest scene");
    car->Arrested_Animations = arrest_scene;
    frames(1);  // the car's first frame hides its arrest scene; the arrest shows it again
    arrest_scene->set_active(true);
    director().after_Arrested_Animation();
    // Brackets the delay: after 42 frames the scene is still up, and six more, 0.8 s in all, must
    // have closed it.
    run(0.7);
    EXPECT_TRUE(arrest_scene->active_self());
    run(0.1);
    EXPECT_FALSE(arrest_scene->active_self()) << "the police car closed its arrest scene";
}

TEST_F(Director, SkippingTheWalkRemovesTheOfficerFigure) {
    set(keys::mode, 2);
    load();
    frames(1);
    auto* trigger = actor<TriggerScriptF>();
    engine::SceneObject* officer = world_->create_object("officer");
    trigger->policemanItself = officer;
    director().hideInstructionPanel();
    EXPECT_FALSE(officer->active_self());
}

TEST_F(Director, ControlSwitchAsksTheSettingsScreenToApplyIt) {
    set(keys::mode, 1);
    load();
    auto* settings = actor<My_Game_Settings>();
    // One call has to travel the whole way: into the store, on to the settings row, and from there
    // back through the director to the vehicle controls.
    director().Set_ControlsGP();
    EXPECT_EQ(engine::store().get_int(keys::controls), 1);
    EXPECT_EQ(settings->Selected_Control_Index, 1) << "the settings row shows the new scheme";
    EXPECT_EQ(kits::vehicle::control_mode(), 1) << "and applied it through the director";
}

TEST_F(Director, ScopeZoomEndsOnKillNoticePauseAndWin) {
    set(keys::mode, 3);
    set(keys::Shooting_lvl, 1);  // two bikers
    load();
    frames(1);
    auto* gun = actor<kits::SniperGun>();
    gun->zooming = true;
    // With two bikers, one kill does not finish the level, so what ends the zoom here is the kill
    // notice and not the win. It does so with a delay, somewhere between 0.9 and 1.0 s.
    director().Gangster_Counter();
    run(0.9);
    EXPECT_TRUE(gun->zooming);
    run(0.1);
    EXPECT_FALSE(gun->zooming);

    gun->zooming = true;
    // Unlike the kill notice, pausing and winning end the zoom at once, with no frame in between.
    director().Pause();
    EXPECT_FALSE(gun->zooming);
    director().resume();

    gun->zooming = true;
    director().winner();
    EXPECT_FALSE(gun->zooming);
}

TEST_F(Director, ActorsThatDoNotExistAreQuietNoOps) {
    set(keys::mode, 3);
    load();
    frames(1);
    // No stand-in objects: every call by name finds nothing and changes nothing.
    director().stop_Heli();
    director().zoomout();
    director().after_animation();
    EXPECT_EQ(lines_with("error"), 0);
    // The flag is static, so it can be read without a rig, and it must not be set when there is
    // none to hold.
    EXPECT_FALSE(heli_Controller::heli_stop);
}

TEST_F(Director, DependencyAnswerArrivesOnTheMainThread) {
    // The answer is set before the load, since loading the scene starts the check.
    kits::analytics::set_check_answer(3);
    set(keys::mode, 1);
    load();
    EXPECT_EQ(director().dependencyStatus, 7);  // until the check answers
    // Blocks until the check is done and then runs its callback on this thread; until then the
    // status stays at 7.
    kits::analytics::wait_and_deliver();
    EXPECT_EQ(director().dependencyStatus, 3);
    EXPECT_EQ(lines_with("Could not resolve all Tavrik dependencies: UnavailableMissing"), 1);
}

TEST_F(Director, AvailableDependenciesWriteNoError) {
    set(keys::mode, 1);
    load();
    kits::analytics::wait_and_deliver();
    // No answer was chosen in this test, and the check then reports 0, which stands for available.
    EXPECT_EQ(director().dependencyStatus, 0);
    EXPECT_EQ(lines_with("Could not resolve"), 0);
}

TEST_F(Director, DamagedIndexWarnsOnceHoweverOftenItIsUsed) {
    set(keys::mode, 1);
    set(keys::SelectedCar, 40);
    set(keys::Simulation_lvl, 25);
    load();
    frames(1);
    // These four calls use the two damaged values between them, on top of the uses during the load
    // and first frame, yet each key may warn only once.
    director().Cars_Positions();
    director().Select_Car();
    director().Gangster_Counter();
    director().After_Parking_At_Police_Atation();
    EXPECT_EQ(lines_with("\"SelectedCar\" 40"), 1);
    EXPECT_EQ(lines_with("\"Simulation_lvl\" 25"), 1);
    // Both values fall back to the last valid entry: car 40 becomes index 13 of 14, and level 25
    // becomes 11 of 12.
    EXPECT_TRUE(director().Police_Cars[13]->active_self());
    EXPECT_TRUE(director().Gangster_InJail[4]->active_self());  // level 11's five bikers
}

// The video interstitial after a win depends on the chase-by-day level only.
TEST_F(Director, WinVideoFollowsTheDayChaseLevel) {
    struct Case {
        int mode, day_level, played_level;
        bool video;
    };
    // The video starts at day level 2 in either chase mode. The third and fourth rows reach it,
    // while the last two pair a low day level with a high played level and must show none.
    const Case cases[] = {
        {1, 0, 0, false}, {1, 1, 1, false}, {1, 2, 2, true},
        {2, 5, 0, true},  {2, 1, 6, false}, {3, 0, 4, false},
    };
    load("Splash");  // brings the ad unit manager, which outlives the scene
    for (const Case& c : cases) {
        set(keys::mode, c.mode);
        set(keys::Simulation_lvl, c.day_level);
        set(keys::Simulation_lvl_night, c.played_level);
        set(keys::Shooting_lvl, c.played_level);
        load();
        frames(1);
        // Earlier wins have already left their lines in the count, so only the difference belongs
        // to this one.
        const long before = lines_with("AllAdsFunctions.showVideoInterstital");
        director().winner();
        EXPECT_EQ(lines_with("AllAdsFunctions.showVideoInterstital") - before, c.video ? 1 : 0)
            << "mode " << c.mode << ", day level " << c.day_level;
        EXPECT_EQ(lines_with("AllAdsFunctions.showRectangleWinLose") > 0, true);
    }
}

TEST_F(Director, StaticsSurviveSceneLoadsAndResetClearsThem) {
    set(keys::mode, 1);
    load();
    frames(1);
    director().home();
    director().Show_RewardedLastTwoCars(9);
    // The new scene has no director, so the instance empties, while the plain statics keep what
    // the two calls above put there.
    load("Main Menu");
    EXPECT_TRUE(GameManager::loadingHome);
    EXPECT_EQ(GameManager::car_number, 9);
    EXPECT_FALSE(GameManager::instance);
    engine::reset_process();
    EXPECT_FALSE(GameManager::loadingHome);
    EXPECT_FALSE(GameManager::VideoForCar);
    EXPECT_EQ(GameManager::car_number, 0);
}

}  // namespace
