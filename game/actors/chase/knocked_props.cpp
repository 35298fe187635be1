/*
 * Keeps knocked props in a first-in, first-out queue; checking the front is enough because add
 * appends in due order.
 */
#include "game/actors/chase/knocked_props.hpp"

#include "engine/core/object.hpp"

namespace game::chase {

void KnockedProps::add(engine::ObjectRef prop, double due) {
    waiting_.push_back(Waiting{std::move(prop), due});
}

int KnockedProps::hide_due(double now) {
    int due = 0;
    while (!waiting_.empty() && waiting_.front().due <= now) {
        if (engine::SceneObject* prop = waiting_.front().prop.get()) prop->set_active(false);
        waiting_.pop_front();
        // Destroyed props count too, which keeps PropsDisable from its fallback.
        ++due;
    }
    return due;
}

}  // namespace game::chase
