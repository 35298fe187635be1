#pragma once
// The type registry: every component type the scene loader and the console may name, and
// the reset functions of every class with static state (`reset_process`).
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/component.hpp"
#include "engine/core/describe.hpp"

namespace engine {

class TypeRegistry {
public:
    static TypeRegistry& get();
    void add(const TypeInfo& type);
    const TypeInfo* find(std::string_view name) const;
    const std::map<std::string, const TypeInfo*, std::less<>>& types() const { return types_; }

private:
    std::map<std::string, const TypeInfo*, std::less<>> types_;
};

// Clears the static state of every registered type and of the engine's own services, as a
// fresh process would have it.
void reset_process();
// For statics that are not a component's (kits, services): run by reset_process too.
void add_reset_hook(void (*fn)());

namespace detail {
template <class T>
TypeInfo* build_type_info() {
    auto* info = new TypeInfo();  // lives for the whole process
    // A type may name itself, as one template serving several named components does.
    if constexpr (requires { T::type_name; }) {
        info->name = std::string(T::type_name);
    } else {
        info->name = type_name_of(typeid(T));
    }
    info->cpp_type = &typeid(T);
    Describe<T> d(*info);
    if constexpr (Describable<T>) T::describe(d);
    if constexpr (std::is_base_of_v<Component, T>) {
        info->is_component = true;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info->create = []() -> Component* { return new T(); };
        }
        info->is_kind = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        // &T::on_frame names Component::on_frame unless T (or a base between) overrides it.
        info->has_frame = !std::is_same_v<decltype(&T::on_frame), void (Component::*)()>;
        info->has_late_frame = !std::is_same_v<decltype(&T::on_late_frame), void (Component::*)()>;
        info->has_physics_step =
            !std::is_same_v<decltype(&T::on_physics_step), void (Component::*)()>;
    }
    return info;
}
}  // namespace detail

template <class T>
const TypeInfo& type_of() {
    static const TypeInfo* info = detail::build_type_info<T>();
    return *info;
}

// Makes the type nameable by scene files and the console.
template <class T>
void register_type() {
    const TypeInfo& info = type_of<T>();
    TypeRegistry::get().add(info);
}

template <class T>
Describe<T>& Describe<T>::routine(std::string name, Routine (T::*fn)()) {
    return add_op(std::move(name), ArgKind::none, [fn](Component& c, const Value&) {
        c.start_routine((static_cast<T&>(c).*fn)());
    });
}

}  // namespace engine
