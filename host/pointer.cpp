/*
 * Follows one pointer from press to release and ties its effects to the control it went down on.
 * down() stores that control in target_, move() and up() keep working it wherever the pointer
 * goes, and cancel() lets go without a click. The touch kit is fed alongside, even when no control
 * was hit. Calls to move() or up() without a press before them do nothing.
 */
#include "host/pointer.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/drag.hpp"
#include "engine/ui/slider.hpp"
#include "kits/touch/touch_input.hpp"
#include "kits/vehicle/control_button.hpp"
#include "kits/vehicle/gas_pedal.hpp"

namespace host {

namespace {

// Null when the object is not in the given list, as with a control that has left the screen since
// the press.
const UiElement* element_of(const std::vector<UiElement>& elements, const engine::SceneObject* o) {
    for (const UiElement& e : elements)
        if (e.object == o) return &e;
    return nullptr;
}

void hold_driving(engine::SceneObject& o, bool on) {
    if (auto* c = o.get_component<kits::ControlButton>(); c && c->active_and_enabled())
        c->set_held(on);
    if (auto* g = o.get_component<kits::GasPedal>(); g && g->active_and_enabled())
        g->set_pressed(on);
}

}  // namespace

PointerRouter::Down PointerRouter::down(const std::vector<UiElement>& elements, glm::vec2 point) {
    // Ends a press that is still open, for example when its release never arrived, so the old
    // control does not stay held.
    cancel();
    kits::touch::set_touch_count(1);
    kits::touch::set_held(true);
    held_ = true;
    last_ = point;
    Down result;
    // on_interface is filled in by the lookup and returned even when no control is found at the
    // point.
    engine::SceneObject* control = control_at(elements, point, &result.on_interface);
    result.control = control;
    if (!control) return result;
    target_ = control;
    if (auto* button = control->get_component<engine::Button>()) button->set_pressed(true);
    if (control->get_component<engine::Slider>()) slide_to(elements, point);
    hold_driving(*control, true);
    if (engine::receives_drags(*control)) {
        result.on_drag_surface = true;
        engine::dispatch_drag(*control, engine::DragPhase::begin, {point, {0.0f, 0.0f}});
    }
    return result;
}

void PointerRouter::move(const std::vector<UiElement>& elements, glm::vec2 point, glm::vec2 delta) {
    if (!held_) return;
    // Comes before the target test, so movement counts for the game on empty screen too. A move of
    // 30 pixels adds 3 to the axis.
    kits::touch::add_move(delta.x * axis_per_pixel, delta.y * axis_per_pixel);
    last_ = point;
    engine::SceneObject* target = target_.get();
    if (!target) return;
    if (target->get_component<engine::Slider>()) slide_to(elements, point);
    if (engine::receives_drags(*target))
        engine::dispatch_drag(*target, engine::DragPhase::drag, {point, delta});
    if (auto* button = target->get_component<engine::Button>()) {
        const UiElement* e = element_of(elements, target);
        // Leaving the button's rectangle drops its pressed look and returning restores it. This
        // tests the rectangle alone, while up() looks for the control at the point, so something
        // lying over the button can still prevent the tap.
        button->set_pressed(e && e->rect.contains(point));
    }
}

void PointerRouter::up(const std::vector<UiElement>& elements, glm::vec2 point) {
    if (!held_) return;
    held_ = false;
    kits::touch::set_held(false);
    kits::touch::set_touch_count(0);
    engine::SceneObject* target = target_.get();
    // Cleared before the drag's end and the click go out: if their handlers lead back to cancel(),
    // it finds nothing left to release.
    target_ = nullptr;
    if (!target) return;
    hold_driving(*target, false);
    if (engine::receives_drags(*target))
        engine::dispatch_drag(*target, engine::DragPhase::end, {point, point - last_});
    if (auto* button = target->get_component<engine::Button>()) {
        button->set_pressed(false);
        // A tap counts only when it comes up where it went down, as on a phone.
        if (control_at(elements, point) == target) button->click();
    }
}

void PointerRouter::cancel() {
    if (engine::SceneObject* target = target_.get()) {
        hold_driving(*target, false);
        if (auto* button = target->get_component<engine::Button>()) button->set_pressed(false);
    }
    target_ = nullptr;
    if (held_) {
        kits::touch::set_held(false);
        kits::touch::set_touch_count(0);
    }
    held_ = false;
}

void PointerRouter::slide_to(const std::vector<UiElement>& elements, glm::vec2 point) {
    engine::SceneObject* target = target_.get();
    const UiElement* e = element_of(elements, target);
    auto* slider = target ? target->get_component<engine::Slider>() : nullptr;
    if (!e || !slider) return;
    // A slider taller than wide runs bottom to top, else left to right.
    const bool vertical = e->rect.size.y > e->rect.size.x;
    // With y up, the bottom of a vertical slider is 0. A point at 150 on a slider starting at 100
    // and 200 long gives 0.25, which in a range of 0 to 10 is 2.5. The minimum of 1 avoids
    // dividing by an empty size.
    const float along = vertical ? (point.y - e->rect.min.y) / std::max(e->rect.size.y, 1.0f)
                                 : (point.x - e->rect.min.x) / std::max(e->rect.size.x, 1.0f);
    const float t = std::clamp(along, 0.0f, 1.0f);
    const float v = slider->min_value + (slider->max_value - slider->min_value) * t;
    // Compared after constrain(), so a movement that ends at the value already set does not call
    // slide() again.
    if (slider->constrain(v) != slider->value) slider->slide(v);
}

}  // namespace host
