// The mission countdown on a small hand-built timer object: the limit it starts from, the
// "00" display, the last-minute alarm, the single time-out and what holds the countdown.
// The director is a GameManager on an object that is never activated, so only the calls
// the timer makes reach it; its loss sequence shows as the "carlvllose" event it logs.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/mission/GameManager.hpp"
#include "game/mission/Game_Timer.hpp"
#include "kits/analytics/analytics.hpp"

namespace {

constexpr double step = 0.02;  // a frame length that sums exactly enough in float

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::register_type<Game_Timer>();
        engine::register_type<GameManager>();
        kits::analytics::register_analytics();
        engine::reset_process();
        engine::set_store(engine::ProgressStore::in_memory());
        world = std::make_unique<engine::Engine>();

        engine::SceneObject* director = world->create_object("director");
        director->set_active(false);  // its own set-up never runs
        GameManager::instance =
            engine::ComponentRef<GameManager>(director->add_component<GameManager>());

        engine::SceneObject* texts = world->create_object("texts");
        minutes = texts->add_component<engine::Text>();
        seconds = world->create_object("seconds", texts)->add_component<engine::Text>();

        timer_object = world->create_object("timer");
        timer_object->set_active(false);
        timer = timer_object->add_component<Game_Timer>();
        timer_object->add_component<engine::Image>();
        sound = timer_object->add_component<engine::AudioSource>();
        sound->loop = true;
        sound->play_on_awake = true;
        sound->set_enabled(false);
        for (int i = 0; i < 3; ++i) {
            auto* a = world->create_object("alarm" + std::to_string(i), timer_object)
                          ->add_component<engine::Animator>();
            a->set_enabled(false);
            animators.push_back(a);
        }
        timer->minutes = engine::ComponentRef<engine::Text>(minutes);
        timer->seconds = engine::ComponentRef<engine::Text>(seconds);
        timer->Simulation_Time = {300, 300, 150, 180};
        timer->Shooting_Time = {90, 100, 100};
    }
    void TearDown() override {
        world.reset();
        engine::reset_process();
        engine::set_store(engine::ProgressStore::in_memory());
    }

    // Mode 1 at `level`, with one limit for it; the first frame starts and counts once.
    void start_chase(float limit, int level = 2) {
        engine::store().set_int("mode", 1);
        engine::store().set_int("Simulation_lvl", level);
        timer->Simulation_Time.assign(static_cast<std::size_t>(level) + 1, 999.0f);
        timer->Simulation_Time[static_cast<std::size_t>(level)] = limit;
        timer_object->set_active(true);
    }
    void frames(int n, double length = step) {
        for (int i = 0; i < n; ++i) world->frame(length);
    }
    // Whether the alarm's three animators and its sound are all on (true) or all off.
    void expect_alarm(bool on) {
        EXPECT_EQ(Game_Timer::alert, on);
        expect_alarm_heard(on);
    }
    void expect_alarm_heard(bool on) {
        for (auto* a : animators) EXPECT_EQ(a->enabled(), on);
        EXPECT_EQ(sound->enabled(), on);
    }
    int losses() {
        int n = 0;
        for (const auto& e : kits::analytics::take_events()) n += e.starts_with("carlvllose");
        return n;
    }

    std::unique_ptr<engine::Engine> world;
    engine::SceneObject* timer_object = nullptr;
    Game_Timer* timer = nullptr;
    engine::Text *minutes = nullptr, *seconds = nullptr;
    engine::AudioSource* sound = nullptr;
    std::vector<engine::Animator*> animators;
};

TEST_F(TimerTest, StartTakesTheLimitOfTheStoredLevelOfTheStoredMode) {
    struct Case {
        int mode;
        float want;  // from the tables below; 0 = not started
    };
    // Each ladder's key holds a different level, so a wrong key picks a wrong limit.
    const Case cases[] = {{1, 150}, {2, 180}, {3, 100}, {4, 90}, {0, 0}, {5, 0}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        engine::store().set_int("mode", c.mode);
        engine::store().set_int("Simulation_lvl", 2);
        engine::store().set_int("Simulation_lvl_night", 3);
        engine::store().set_int("Shooting_lvl", 1);
        engine::store().set_int("Shooting_lvl_night", 0);
        timer_object->set_active(true);
        frames(1, 0.0);  // starts without counting
        EXPECT_FLOAT_EQ(timer->Timer(), c.want) << "mode " << c.mode;
        EXPECT_EQ(Game_Timer::isGameStarted, c.want > 0) << "mode " << c.mode;
    }
}

TEST_F(TimerTest, StartsOnTheFirstFrameAfterActivationAndOnlyOnce) {
    start_chase(150);
    EXPECT_FLOAT_EQ(timer->time, 0.0f) << "activation alone does not start it";
    frames(1);
    EXPECT_FLOAT_EQ(timer->time, 150.0f - step);

    timer_object->set_active(false);
    frames(5);
    EXPECT_FLOAT_EQ(timer->time, 150.0f - step) << "an inactive timer does not count";
    timer_object->set_active(true);
    frames(1);
    EXPECT_FLOAT_EQ(timer->time, 150.0f - 2 * step) << "re-activation does not reload the limit";
}

TEST_F(TimerTest, ALevelBeyondTheTableIsClampedWithOneWarning) {
    engine::store().set_int("mode", 1);
    engine::store().set_int("Simulation_lvl", 25);
    timer_object->set_active(true);
    std::uint64_t cursor = engine::Logger::get().next_sequence();
    frames(1, 0.0);
    EXPECT_FLOAT_EQ(timer->time, 180.0f) << "the last entry";
    const auto lines = engine::Logger::get().since(cursor);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Simulation_Time"), std::string::npos) << lines[0];
}

TEST_F(TimerTest, ShowsWholeMinutesAndSecondsInTheTwoDigitFormat) {
    struct Case {
        float left;
        const char *min, *sec;
    };
    const Case cases[] = {
        {125.4f, "02", "05"}, {59.99f, "00", "59"}, {7.5f, "00", "07"},
        {0.4f, "00", "00"},   {600.0f, "10", "00"}, {7325.0f, "122", "05"},
    };
    start_chase(300);
    frames(1, 0.0);
    for (const Case& c : cases) {
        timer->set_Timer(c.left);
        frames(1, 0.0);
        EXPECT_EQ(minutes->text, c.min) << c.left;
        EXPECT_EQ(seconds->text, c.sec) << c.left;
    }
}

TEST_F(TimerTest, AlarmStartsOnTheFirstFrameAtOrBelowAMinute) {
    start_chase(60.03f);
    frames(1);  // 60.01
    expect_alarm(false);
    frames(1);  // 59.99
    expect_alarm(true);
    EXPECT_EQ(sound->plays, 1);
    frames(100);
    expect_alarm(true);
    EXPECT_EQ(sound->plays, 1) << "the alarm is sounded once, not every frame";
}

TEST_F(TimerTest, TimeOutAsksForTheLossOnceAndStopsTheAlarm) {
    start_chase(0.05f);  // a limit under a minute sounds on its first counted frame
    frames(1);
    expect_alarm(true);
    frames(1);  // 0.01
    EXPECT_EQ(losses(), 0);
    const std::string shown_min = minutes->text, shown_sec = seconds->text;
    frames(1);  // -0.01
    EXPECT_EQ(losses(), 1);
    expect_alarm(false);

    frames(300);
    EXPECT_EQ(losses(), 0) << "time-out is reported only once";
    expect_alarm(false);
    EXPECT_LE(timer->time, 0.0f);
    EXPECT_EQ(minutes->text, shown_min);
    EXPECT_EQ(seconds->text, shown_sec);
}

TEST_F(TimerTest, OnlyNormalSpeedCounts) {
    start_chase(30.0f + step);
    frames(1);
    ASSERT_FLOAT_EQ(timer->time, 30.0f);
    for (double scale : {0.0, 0.5, 2.0}) {
        world->set_time_scale(scale);
        frames(600, 1.0 / 60.0);  // ten real seconds
        EXPECT_FLOAT_EQ(timer->time, 30.0f) << "time scale " << scale;
    }
    world->set_time_scale(1.0);
    frames(1);
    EXPECT_FLOAT_EQ(timer->time, 30.0f - step);
    EXPECT_EQ(losses(), 0);
}

TEST_F(TimerTest, AWinStopsTheCountdownAndSilencesTheAlarmAtOnce) {
    start_chase(20.0f + step);
    frames(1);
    expect_alarm(true);
    GameManager::levelisComplete = true;
    frames(1);
    expect_alarm_heard(false);  // silenced; the flag itself is only cleared by a new start
    EXPECT_FLOAT_EQ(timer->time, 20.0f);
    frames(2000);  // past the limit
    EXPECT_FLOAT_EQ(timer->time, 20.0f);
    EXPECT_EQ(losses(), 0);
}

}  // namespace
