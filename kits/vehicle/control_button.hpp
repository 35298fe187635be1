#pragma once
// An on-screen driving button (brake, left, right, handbrake, or gas without a pedal):
// the host or a drag surface's begin and end bindings press and release it, and it holds
// the matching input of the vehicle kit while pressed. Hidden or disabled, it lets go.
#include <string>

#include "engine/core/component.hpp"

namespace kits {

class ControlButton : public engine::Component {
public:
    std::string button = "brake";  // "gas", "brake", "left", "right" or "handbrake"

    void press() { set_held(true); }
    void release() { set_held(false); }
    void set_held(bool on);
    bool held() const { return held_; }

    void on_disable() override { release(); }

    static void describe(engine::Describe<ControlButton>& d) {
        d.field("button", &ControlButton::button)
            .property("held", &ControlButton::held)
            .operation("press", &ControlButton::press)
            .operation("release", &ControlButton::release)
            .operation("set_held", &ControlButton::set_held);
    }

private:
    bool held_ = false;
    std::string held_button_;  // what press took hold of, released even if `button` changed since
};

}  // namespace kits
