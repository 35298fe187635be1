/*
 * Shows the cars through a chain of scheduled calls, each asking for the next, so the fifth
 * appears 60 s after the start.
 */
#include "game/actors/traffic/Traffic_Activation.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

namespace {
constexpr double spacing = 15.0;
}

void Traffic_Activation::on_start() {
    show(0);
    schedule("car2", spacing);
}

void Traffic_Activation::car2() {
    show(1);
    schedule("car3", spacing);
}

void Traffic_Activation::car3() {
    show(2);
    schedule("car4", spacing);
}

void Traffic_Activation::car4() {
    show(3);
    schedule("car5", spacing);
}

void Traffic_Activation::car5() {
    show(4);
}

void Traffic_Activation::show(std::size_t index) {
    // A short list does not break the chain: with three cars, the calls at 45 s and 60 s each log
    // an error and show nothing.
    if (index >= Traffic.size()) {
        engine::log_error("Traffic_Activation on " + engine::object_path(object()) +
                          ": Traffic has " + std::to_string(Traffic.size()) +
                          " cars, none at index " + std::to_string(index));
        return;
    }
    Traffic[index]->set_active(true);
}
