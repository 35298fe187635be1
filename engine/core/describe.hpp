#pragma once
// Reflection, written once per type: `static void describe(Describe<T>& d)` names the fields
// (name -> member) and the operations (name -> member function with no argument or one bool,
// int, float or string argument). The resulting TypeInfo serves the scene loader, scheduling
// by name, button bindings, animation events and the console alike.
//
// A field's C++ type picks its codec (FieldCodec<F>), which converts between the member and
// the shared Value; codecs exist for bool, int, float, std::string, glm::vec3, ObjectRef,
// ComponentRef<U>, Binding, std::vector of any of these, and plain structs that have their own
// `describe` (records).
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/value.hpp"

namespace engine {

class Component;
class Routine;
struct TypeInfo;

enum class FieldKind {
    boolean,
    integer,
    decimal,
    string,
    vector,
    object,
    component,
    list,
    record,
    binding
};
enum class ArgKind { none, boolean, integer, decimal, string };

struct FieldType {
    FieldKind kind = FieldKind::integer;
    const TypeInfo& (*component_type)() = nullptr;  // kind component: the referenced type
    const TypeInfo& (*record_type)() = nullptr;     // kind record: the struct's fields
    std::shared_ptr<const FieldType> element;       // kind list: the element type
    std::string describe() const;                   // "list of integer", "Text reference", ...
};

struct FieldInfo {
    std::string name;
    FieldType type;
    bool is_static = false;
    bool read_only = false;                       // a property without a setter
    std::function<Value(const void* owner)> get;  // owner unused when static
    std::function<bool(void* owner, const Value&, std::string& error)>
        set;  // false + error on a mismatch
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::none;
    std::function<void(Component&, const Value&)> invoke;  // argument already checked
};

struct TypeInfo {
    std::string name;
    const std::type_info* cpp_type = nullptr;
    bool is_component = false;
    std::vector<FieldInfo> fields;  // instance and static fields, in describe order
    std::vector<OperationInfo> operations;
    std::function<Component*()> create;             // components only
    std::function<bool(const Component&)> is_kind;  // true for this type and types derived from it
    std::function<Component*()> single_instance;    // the published instance, when the type has one
    std::function<void()> reset_statics;
    // Which per-frame hooks the type overrides, so the frame loop can skip the others.
    bool has_frame = false, has_late_frame = false, has_physics_step = false;

    const FieldInfo* field(std::string_view name) const;
    const OperationInfo* operation(std::string_view name) const;
};

inline FieldType kind_only(FieldKind kind) {
    FieldType t;
    t.kind = kind;
    return t;
}

const char* arg_kind_name(ArgKind kind);
// Converts a value to what an operation takes (an integer is accepted for a float); false if it
// can't.
bool coerce_argument(ArgKind kind, const Value& in, Value& out);

// A button or slider binding: call `operation` of the `component` type on `target`, or on the
// type's published single instance when `to_instance` is set (a manager kept across scene
// loads, which a scene's own objects cannot name).
struct Binding {
    ObjectRef target;
    std::string component;
    std::string operation;
    Value argument;
    bool to_instance = false;
    void invoke() const;  // writes an error line when the target or operation is missing
};

// Stripped of namespaces: engine::Text is "Text", GameManager is "GameManager".
std::string type_name_of(const std::type_info& type);

template <class T>
class Describe;

template <class T>
concept Describable = requires(Describe<T>& d) {
    T::describe(d);
};

template <class T>
const TypeInfo& type_of();

// ---- codecs ------------------------------------------------------------------------------
template <class F, class = void>
struct FieldCodec;

namespace detail {
bool set_object(ObjectRef& out, const Value& in, std::string& error);
bool set_component(ComponentHandle& out, const Value& in, const TypeInfo& type, std::string& error);
bool set_binding(Binding& out, const Value& in, std::string& error);
bool kind_error(const char* want, const Value& in, std::string& error);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static FieldType type() { return kind_only(FieldKind::boolean); }
    static Value get(const bool& v) { return v; }
    static bool set(bool& v, const Value& in, std::string& e) {
        if (!in.is_bool()) return detail::kind_error("true or false", in, e);
        v = in.as_bool();
        return true;
    }
};
template <>
struct FieldCodec<int> {
    static FieldType type() { return kind_only(FieldKind::integer); }
    static Value get(const int& v) { return v; }
    static bool set(int& v, const Value& in, std::string& e) {
        if (!in.is_int()) return detail::kind_error("an integer", in, e);
        v = in.as_int();
        return true;
    }
};
template <>
struct FieldCodec<float> {
    static FieldType type() { return kind_only(FieldKind::decimal); }
    static Value get(const float& v) { return v; }
    static bool set(float& v, const Value& in, std::string& e) {
        if (!in.is_number()) return detail::kind_error("a number", in, e);
        v = static_cast<float>(in.as_number());
        return true;
    }
};
template <>
struct FieldCodec<std::string> {
    static FieldType type() { return kind_only(FieldKind::string); }
    static Value get(const std::string& v) { return v; }
    static bool set(std::string& v, const Value& in, std::string& e) {
        if (!in.is_string()) return detail::kind_error("a string", in, e);
        v = in.as_string();
        return true;
    }
};
template <>
struct FieldCodec<glm::vec3> {
    static FieldType type() { return kind_only(FieldKind::vector); }
    static Value get(const glm::vec3& v) { return v; }
    static bool set(glm::vec3& v, const Value& in, std::string& e) {
        if (!in.is_vector()) return detail::kind_error("a vector", in, e);
        v = in.as_vector();
        return true;
    }
};
template <>
struct FieldCodec<ObjectRef> {
    static FieldType type() { return kind_only(FieldKind::object); }
    static Value get(const ObjectRef& v) { return v; }
    static bool set(ObjectRef& v, const Value& in, std::string& e) {
        return detail::set_object(v, in, e);
    }
};
template <class U>
struct FieldCodec<ComponentRef<U>> {
    static FieldType type() {
        FieldType t = kind_only(FieldKind::component);
        t.component_type = &type_of<U>;
        return t;
    }
    static Value get(const ComponentRef<U>& v) { return v.handle(); }
    static bool set(ComponentRef<U>& v, const Value& in, std::string& e) {
        ComponentHandle h;
        if (!detail::set_component(h, in, type_of<U>(), e)) return false;
        v = ComponentRef<U>(static_cast<U*>(h.get()));
        return true;
    }
};
template <>
struct FieldCodec<Binding> {
    static FieldType type() { return kind_only(FieldKind::binding); }
    static Value get(const Binding& b) {
        return ValueRecord{
            {b.to_instance ? "instance" : "target", b.to_instance ? Value(true) : Value(b.target)},
            {"component", b.component},
            {"operation", b.operation},
            {"argument", b.argument}};
    }
    static bool set(Binding& b, const Value& in, std::string& e) {
        return detail::set_binding(b, in, e);
    }
};
template <class X>
struct FieldCodec<std::vector<X>> {
    static FieldType type() {
        FieldType t = kind_only(FieldKind::list);
        t.element = std::make_shared<const FieldType>(FieldCodec<X>::type());
        return t;
    }
    static Value get(const std::vector<X>& v) {
        ValueList out;
        out.reserve(v.size());
        for (const X& x : v) out.push_back(FieldCodec<X>::get(x));
        return out;
    }
    static bool set(std::vector<X>& v, const Value& in, std::string& e) {
        if (!in.is_list()) return detail::kind_error("a list", in, e);
        std::vector<X> out(in.as_list().size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (!FieldCodec<X>::set(out[i], in.as_list()[i], e)) {
                e = "element " + std::to_string(i) + ": " + e;
                return false;
            }
        }
        v = std::move(out);
        return true;
    }
};
// Plain structs with their own describe, such as a garage's car records.
template <class R>
struct FieldCodec<R, std::enable_if_t<Describable<R> && !std::is_base_of_v<Component, R>>> {
    static FieldType type() {
        FieldType t = kind_only(FieldKind::record);
        t.record_type = &type_of<R>;
        return t;
    }
    static Value get(const R& r) {
        ValueRecord out;
        for (const FieldInfo& f : type_of<R>().fields) out.emplace_back(f.name, f.get(&r));
        return out;
    }
    static bool set(R& r, const Value& in, std::string& e) {
        if (!in.is_record()) return detail::kind_error("an object of fields", in, e);
        const TypeInfo& info = type_of<R>();
        for (const auto& [name, value] : in.as_record()) {
            const FieldInfo* f = info.field(name);
            if (!f) {
                e = "no field \"" + name + "\" in " + info.name;
                return false;
            }
            if (!f->set(&r, value, e)) {
                e = name + ": " + e;
                return false;
            }
        }
        return true;
    }
};

// ---- the describe table ------------------------------------------------------------------
template <class T>
class Describe {
    // Owners reach field accessors as a Component* (components) or the struct itself (records),
    // so a base's accessors also work on a derived component, whatever its base order.
    static T* self(void* owner) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(static_cast<Component*>(owner));
        else
            return static_cast<T*>(owner);
    }
    static const T* self(const void* owner) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<const T*>(static_cast<const Component*>(owner));
        else
            return static_cast<const T*>(owner);
    }

public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    // Takes over the fields and operations a base type describes.
    template <class B>
    Describe& inherit() {
        static_assert(std::is_base_of_v<B, T> && Describable<B>);
        Describe<B> base(info_);
        B::describe(base);
        return *this;
    }

    template <class F>
    Describe& field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldCodec<F>::type();
        f.get = [member](const void* owner) { return FieldCodec<F>::get(self(owner)->*member); };
        f.set = [member](void* owner, const Value& in, std::string& e) {
            return FieldCodec<F>::set(self(owner)->*member, in, e);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field held inside a member (an entry of a table), named on its own: `access` hands out
    // that entry of a component, as `[](T& t) -> F& { return t.table[2]; }`.
    template <class Access>
    Describe& field_at(std::string name, Access access) {
        using F = std::remove_reference_t<std::invoke_result_t<Access, T&>>;
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldCodec<F>::type();
        f.get = [access](const void* owner) {
            return FieldCodec<F>::get(access(*const_cast<T*>(self(owner))));
        };
        f.set = [access](void* owner, const Value& in, std::string& e) {
            return FieldCodec<F>::set(access(*self(owner)), in, e);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A value read and written through member functions, for state whose writes must act
    // (a mover's position places its object). Without a setter it is read-only.
    template <class F>
    Describe& property(std::string name, F (T::*getter)() const, void (T::*setter)(F) = nullptr) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldCodec<F>::type();
        f.get = [getter](const void* owner) {
            return FieldCodec<F>::get((self(owner)->*getter)());
        };
        f.read_only = setter == nullptr;
        f.set = [setter, n = f.name](void* owner, const Value& in, std::string& e) {
            if (!setter) {
                e = n + " is read-only";
                return false;
            }
            F value{};
            if (!FieldCodec<F>::set(value, in, e)) return false;
            (self(owner)->*setter)(value);
            return true;
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A static member: shared by all components of the type and kept across scene loads.
    template <class F>
    Describe& static_field(std::string name, F* variable) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldCodec<F>::type();
        f.is_static = true;
        f.get = [variable](const void*) { return FieldCodec<F>::get(*variable); };
        f.set = [variable](void*, const Value& in, std::string& e) {
            return FieldCodec<F>::set(*variable, in, e);
        };
        if constexpr (std::is_same_v<F, ComponentRef<T>>) {
            if (f.name == "instance")
                info_.single_instance = [variable]() -> Component* { return variable->get(); };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    Describe& operation(std::string name, void (T::*fn)()) {
        return add_op(std::move(name), ArgKind::none,
                      [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); });
    }
    Describe& operation(std::string name, void (T::*fn)(bool)) {
        return add_op(std::move(name), ArgKind::boolean, [fn](Component& c, const Value& v) {
            (static_cast<T&>(c).*fn)(v.as_bool());
        });
    }
    Describe& operation(std::string name, void (T::*fn)(int)) {
        return add_op(std::move(name), ArgKind::integer,
                      [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(v.as_int()); });
    }
    Describe& operation(std::string name, void (T::*fn)(float)) {
        return add_op(std::move(name), ArgKind::decimal, [fn](Component& c, const Value& v) {
            (static_cast<T&>(c).*fn)(static_cast<float>(v.as_number()));
        });
    }
    Describe& operation(std::string name, void (T::*fn)(std::string)) {
        return add_op(std::move(name), ArgKind::string, [fn](Component& c, const Value& v) {
            (static_cast<T&>(c).*fn)(v.as_string());
        });
    }
    Describe& operation(std::string name, void (T::*fn)(const std::string&)) {
        return add_op(std::move(name), ArgKind::string, [fn](Component& c, const Value& v) {
            (static_cast<T&>(c).*fn)(v.as_string());
        });
    }
    // A timed routine that callers start by name.
    Describe& routine(std::string name, Routine (T::*fn)());

    // The published single instance, for types that expose it through a getter.
    Describe& instance_getter(T* (*getter)()) {
        info_.single_instance = [getter]() -> Component* { return getter(); };
        return *this;
    }
    // Clears the type's static state as a fresh process would have it.
    Describe& reset(void (*fn)()) {
        info_.reset_statics = fn;
        return *this;
    }

private:
    template <class Fn>
    Describe& add_op(std::string name, ArgKind arg, Fn fn) {
        info_.operations.push_back(OperationInfo{std::move(name), arg, std::move(fn)});
        return *this;
    }
    TypeInfo& info_;
};

}  // namespace engine
