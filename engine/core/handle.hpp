#pragma once
// Handles to objects and components that read empty once their target is destroyed.
// Each object and component owns a shared `Life` cell; destruction clears the cell, so every
// handle that still holds it sees nothing. Calling through an empty handle writes one error
// line and lands on a harmless stand-in instead of crashing.
#include <memory>
#include <string>

namespace engine {

class SceneObject;
class Component;

struct Life {
    void* target = nullptr;
};
using LifePtr = std::shared_ptr<Life>;

namespace detail {
void report_empty_handle(const char* what);
SceneObject* null_object();  // an inert object that belongs to no world
}  // namespace detail

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(SceneObject* object);  // NOLINT: handles convert from plain pointers

    SceneObject* get() const { return life_ ? static_cast<SceneObject*>(life_->target) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    SceneObject* operator->() const;
    SceneObject& operator*() const { return *operator->(); }
    bool operator==(const ObjectRef& other) const { return get() == other.get(); }
    bool operator==(const SceneObject* other) const { return get() == other; }

private:
    LifePtr life_;
};

// A handle to any component; typed handles below add the cast.
class ComponentHandle {
public:
    ComponentHandle() = default;
    ComponentHandle(std::nullptr_t) {}
    ComponentHandle(Component* component);  // NOLINT

    Component* get() const { return life_ ? static_cast<Component*>(life_->target) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ComponentHandle& other) const { return get() == other.get(); }

private:
    LifePtr life_;
};

template <class T>
class ComponentRef {
public:
    using element_type = T;
    ComponentRef() = default;
    ComponentRef(std::nullptr_t) {}
    ComponentRef(T* component) : handle_(component) {}  // NOLINT

    T* get() const { return static_cast<T*>(handle_.get()); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        if (T* target = get()) return target;
        detail::report_empty_handle("component");
        return sink();
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const ComponentRef& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    const ComponentHandle& handle() const { return handle_; }

private:
    // Writes through an empty handle land here and are lost, as the caller's call "does nothing".
    static T* sink() {
        static T* stand_in = new T();
        return stand_in;
    }
    ComponentHandle handle_;
};

}  // namespace engine
