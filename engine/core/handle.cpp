/*
 * Construction shares the target's life cell, and an arrow call on an empty object handle logs one
 * error and lands on a fresh object without an engine.
 */
#include "engine/core/handle.hpp"

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

namespace engine {

namespace detail {
void report_empty_handle(const char* what) {
    log_error(std::string("call through an empty ") + what +
              " reference: the object was destroyed or never set");
}

SceneObject* null_object() {
    return fresh_stand_in<SceneObject>(
        [] { return std::make_unique<SceneObject>(nullptr, "(none)"); });
}
}  // namespace detail

ObjectRef::ObjectRef(SceneObject* object) {
    if (object && !object->is_null_stand_in()) life_ = object->life_;
}

SceneObject* ObjectRef::operator->() const {
    if (SceneObject* target = get()) return target;
    detail::report_empty_handle("object");
    return detail::null_object();
}

ComponentHandle::ComponentHandle(Component* component) {
    if (component && component->life_) life_ = component->life_;
}

}  // namespace engine
