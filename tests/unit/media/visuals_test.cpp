// The visual components' own rules: when a light is lit (day, night, flashing), and which
// bursts an emitter queues for the renderer, bounded while nothing takes them.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/media/light.hpp"
#include "engine/media/particle_emitter.hpp"

namespace {

// Checks lights and particle emitters through the values they report, without a renderer. A light
// is asked for its state at a given time and by day or night, so no frames have to run. An emitter
// queues bursts until take_bursts() empties the queue, and the test plays the part of whoever
// takes them.
class Visuals : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Logger::get().set_echo(false);
        engine::reset_process();
    }
    void TearDown() override { engine::Logger::get().set_echo(true); }
    engine::Engine world;
};

TEST_F(Visuals, LightsShineByEnvironmentAndFlashInTheirHalfOfEachPeriod) {
    auto* light = world.create_object("lamp")->add_component<engine::Light>();
    const struct {
        engine::ShinesWhen shines;
        // A rate of 0 means a steady light. A rate of 2 per second gives a period of 0.5 s, and
        // phase is a fraction of that period: at 0.30 s with phase 0.5 the light is at 0.6 + 0.5 =
        // 1.1 periods, which is 0.1 into a new one and so lit.
        float rate, phase;
        double time;
        bool night, lit;
    } cases[] = {
        {engine::ShinesWhen::always, 0, 0, 0.0, false, true},
        {engine::ShinesWhen::night, 0, 0, 0.0, false, false},
        {engine::ShinesWhen::night, 0, 0, 0.0, true, true},
        {engine::ShinesWhen::day, 0, 0, 0.0, true, false},
        {engine::ShinesWhen::always, 2, 0, 0.10, false, true},     // first half of 0.5 s
        {engine::ShinesWhen::always, 2, 0, 0.30, false, false},    // second half
        {engine::ShinesWhen::always, 2, 0.5, 0.10, false, false},  // the other colour's turn
        {engine::ShinesWhen::always, 2, 0.5, 0.30, false, true},
    };
    for (const auto& c : cases) {
        light->shines = c.shines;
        light->flash_rate = c.rate;
        light->flash_phase = c.phase;
        EXPECT_EQ(light->lit(c.time, c.night), c.lit) << c.time << " " << c.phase;
    }
    light->set_enabled(false);
    // Rate and environment are set so that the light would otherwise shine, which leaves the
    // disabled component as the only reason for it to be dark.
    light->flash_rate = 0;
    light->shines = engine::ShinesWhen::always;
    EXPECT_FALSE(light->lit(0.0, false));
}

TEST_F(Visuals, EmitterQueuesBurstsWhereAskedAndKeepsOnlyTheLatestUntaken) {
    engine::SceneObject* car = world.create_object("car");
    car->set_position({1, 2, 3});
    auto* dust = car->add_component<engine::ParticleEmitter>();
    dust->burst = 5;
    // A count of 0 asks for the emitter's own burst size, here 5, and the burst is placed where
    // the object stands.
    dust->Emit(0);
    dust->burst_on_contact = true;
    // A contact burst appears at the contact point (7, 0, 7) and not at the car.
    dust->on_contact_begin({nullptr, {7, 0, 7}, {0, 1, 0}});
    auto taken = dust->take_bursts();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].count, 5);
    EXPECT_EQ(taken[0].at, glm::vec3(1, 2, 3));
    EXPECT_EQ(taken[1].at, glm::vec3(7, 0, 7));
    EXPECT_TRUE(dust->take_bursts().empty());

    // Nothing takes these 20 bursts, so the queue keeps the newest 8, with counts 13 to 20.
    for (int i = 1; i <= 20; ++i) dust->Emit(i);
    taken = dust->take_bursts();
    ASSERT_EQ(taken.size(), 8u);
    EXPECT_EQ(taken.back().count, 20);
    // The counter includes the bursts that were dropped from the queue: 2 from before and these
    // 20.
    EXPECT_EQ(dust->bursts, 22);
}

}  // namespace
