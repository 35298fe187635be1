#pragma once
// Handles to objects and components that read empty once their target is destroyed.
// Each object and component owns a shared `Life` cell; destruction clears the cell, so every
// handle that still holds it sees nothing. Calling through an empty handle writes one error
// line and lands on a harmless stand-in instead of crashing.
#include <array>
#include <cstddef>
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
SceneObject* null_object();  // a fresh inert object that belongs to no world

// Every call through an empty handle lands on a stand-in fresh from `make`, so a value written
// through one empty handle is never read back through another: the call does nothing, and a
// read sees the type's defaults. The last few stand-ins stay alive, because a caller may still
// be inside one when it reaches the next (an operation of a stand-in calling through another
// empty handle of its type). The ring is never freed, so nothing runs at exit.
template <class T, class Make>
T* fresh_stand_in(Make make) {
    static auto* ring = new std::array<std::unique_ptr<T>, 16>();
    static std::size_t next = 0;
    std::unique_ptr<T>& slot = (*ring)[next++ % ring->size()];
    slot = make();
    return slot.get();
}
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
    static T* sink() {
        return detail::fresh_stand_in<T>([] { return std::make_unique<T>(); });
    }
    ComponentHandle handle_;
};

}  // namespace engine
