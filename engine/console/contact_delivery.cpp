#include "engine/console/contact_delivery.hpp"

#include <vector>

#include "engine/core/object.hpp"

namespace engine {

namespace {

// Objects are freed only at the end of a frame, so both stay valid here; one that a hook
// destroyed is already gone for the game and hears nothing more. Handles guard the rest.
template <class Call>
void tell(SceneObject& listener, SceneObject& other, Call call) {
    std::vector<ComponentHandle> components;
    for (const auto& c : listener.components()) components.emplace_back(c.get());
    for (const ComponentHandle& handle : components) {
        Component* c = handle.get();
        if (!c || !c->created() || listener.destroying()) continue;
        call(*c, other);
    }
}

template <class Call>
void both(SceneObject& a, SceneObject& b, Call call) {
    tell(a, b, call);
    tell(b, a, call);
}

}  // namespace

void deliver_contact(SceneObject& a, SceneObject& b, bool begin) {
    both(a, b, [begin](Component& c, SceneObject& other) {
        ContactInfo info;
        info.other = &other;
        if (begin) {
            c.on_contact_begin(info);
        } else {
            c.on_contact_end(info);
        }
    });
}

void deliver_trigger(SceneObject& a, SceneObject& b, bool enter) {
    both(a, b, [enter](Component& c, SceneObject& other) {
        if (enter) {
            c.on_trigger_enter(other);
        } else {
            c.on_trigger_exit(other);
        }
    });
}

}  // namespace engine
