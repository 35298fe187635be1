// The driver's choice of buttons on a route: steering towards the route, slowing for a turn,
// and backing up when something holds the car.
#include "game/autoplay/driver.hpp"

#include <gtest/gtest.h>

using game::autoplay::CarView;
using game::autoplay::Controls;
using game::autoplay::Driver;

namespace {

constexpr float kStep = 0.02f;

CarView car_at(glm::vec2 at, glm::vec2 facing, float speed) {
    CarView car;
    car.position = at;
    car.forward = facing;
    car.speed = speed;
    car.max_speed = 26.0f;
    return car;
}

TEST(Driver, SteersTowardsTheRouteWithTheButtonOnItsSide) {
    struct Case {
        glm::vec2 to;
        bool left, right;
    };
    // Facing north (+z); right is +x.
    const Case cases[] = {
        {{20, 40}, false, true}, {{-20, 40}, true, false}, {{0, 40}, false, false}};
    for (const Case& c : cases) {
        Driver d;
        d.set_route({{0, 0}, c.to}, -1.0f);
        const Controls got = d.step(car_at({0, 0}, {0, 1}, 10.0f), kStep);
        SCOPED_TRACE(testing::Message() << "to (" << c.to.x << ", " << c.to.y << ")");
        EXPECT_EQ(got.left, c.left);
        EXPECT_EQ(got.right, c.right);
        EXPECT_TRUE(got.gas);
    }
}

TEST(Driver, BrakesForATurnAheadAndNotOnTheStraight) {
    Driver straight;
    straight.set_route({{0, 0}, {0, 200}}, -1.0f);
    EXPECT_TRUE(straight.step(car_at({0, 0}, {0, 1}, 24.0f), kStep).gas);

    Driver turn;
    turn.set_route({{0, 0}, {0, 15}, {-72, 15}}, -1.0f);  // a right turn 15 m ahead
    const Controls c = turn.step(car_at({0, 0}, {0, 1}, 24.0f), kStep);
    EXPECT_TRUE(c.brake);
    EXPECT_FALSE(c.gas);
}

TEST(Driver, BacksUpWithTheWheelTheOtherWayWhenHeldAndThenGoesOn) {
    Driver d;
    d.set_route({{0, 0}, {30, 30}}, -1.0f);  // ahead and to the right
    CarView car = car_at({0, 0}, {0, 1}, 0.0f);
    int steps = 0;
    Controls c;
    while (!(c = d.step(car, kStep)).reverse && steps < 100) ++steps;
    ASSERT_TRUE(c.reverse) << "held still on the gas, it never backed up";
    EXPECT_NEAR(steps * kStep, 0.7f, 0.05f);
    EXPECT_TRUE(c.left) << "the wheel against the way wanted swings the nose towards it";
    EXPECT_FALSE(c.gas);
    // Backed up far enough, it drives on.
    car.position = {0, -6};
    c = d.step(car, kStep);
    EXPECT_FALSE(c.reverse);
    EXPECT_TRUE(c.gas);
    EXPECT_EQ(d.recoveries(), 1);
}

}  // namespace
