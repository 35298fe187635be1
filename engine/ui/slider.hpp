#pragma once
// A slider over [min_value, max_value]. Every way of setting the value clamps it into the
// range and, with whole_numbers, then rounds it (halves away from zero). When the value
// actually changes, set_value tells the scene's bindings, in order, then the code listeners.
// A binding to an operation taking a number with no argument of its own receives the new
// value; one with a fixed argument receives that argument.
#include <functional>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

class Slider : public Component {
public:
    float min_value = 0.0f;
    float max_value = 1.0f;
    float value = 0.0f;
    bool whole_numbers = false;
    bool interactable = true;
    std::vector<Binding> on_value_changed;

    void add_listener(std::function<void(float)> listener) {
        listeners_.push_back(std::move(listener));
    }
    void remove_all_listeners() { listeners_.clear(); }

    void set_value(float v);  // notifies when the value changes
    void set_value_without_notify(float v);
    float constrain(float v) const;  // clamped and, with whole_numbers, rounded
    bool slide(
        float v);  // a player's drag: false (and an info line) when it cannot reach the slider

    // A value written straight into the field by a scene file is brought into range.
    void on_create() override { value = constrain(value); }

    static void describe(Describe<Slider>& d) {
        d.field("min_value", &Slider::min_value)
            .field("max_value", &Slider::max_value)
            .field("value", &Slider::value)
            .field("whole_numbers", &Slider::whole_numbers)
            .field("interactable", &Slider::interactable)
            .field("on_value_changed", &Slider::on_value_changed);
    }

private:
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
