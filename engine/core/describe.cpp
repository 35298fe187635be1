/*
 * Implements the parts of reflection that need no template: looking up fields and operations by
 * name, checking arguments, running bindings and converting a Value into references and bindings.
 * The field codecs call the setters in `detail`, which return false with a message on a mismatch.
 * Binding::invoke resolves names through the type registry at call time, so a binding can be
 * stored before its target has the component it names.
 */
#include "engine/core/describe.hpp"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

namespace engine {

// Lists recurse into their element type, so a list of lists of int reads "a list of a list of an
// integer". The component and record types are held as functions and are called here just to get
// their names.
std::string FieldType::describe() const {
    switch (kind) {
        case FieldKind::boolean:
            return "true or false";
        case FieldKind::integer:
            return "an integer";
        case FieldKind::decimal:
            return "a number";
        case FieldKind::string:
            return "a string";
        case FieldKind::vector:
            return "a vector";
        case FieldKind::object:
            return "an object reference";
        case FieldKind::component:
            return "a reference to a " + component_type().name;
        case FieldKind::list:
            return "a list of " + element->describe();
        case FieldKind::record:
            return "a " + record_type().name + " record";
        case FieldKind::binding:
            return "a binding";
    }
    return "?";
}

// The first match in describe order wins. The pointer leads into the vector, so adding fields
// would invalidate it.
const FieldInfo* TypeInfo::field(std::string_view wanted) const {
    for (const FieldInfo& f : fields)
        if (f.name == wanted) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view wanted) const {
    for (const OperationInfo& op : operations)
        if (op.name == wanted) return &op;
    return nullptr;
}

const char* arg_kind_name(ArgKind kind) {
    switch (kind) {
        case ArgKind::none:
            return "no argument";
        case ArgKind::boolean:
            return "true or false";
        case ArgKind::integer:
            return "an integer";
        case ArgKind::decimal:
            return "a number";
        case ArgKind::string:
            return "a string";
    }
    return "?";
}

// An integer 3 is accepted for a decimal and becomes 3.0, but a decimal is not accepted for an
// integer. When the kinds do not match, `out` is left as it was.
bool coerce_argument(ArgKind kind, const Value& in, Value& out) {
    switch (kind) {
        case ArgKind::none:
            out = Value();
            return true;  // an argument given to a no-argument call is ignored
        case ArgKind::boolean:
            if (!in.is_bool()) return false;
            out = in;
            return true;
        case ArgKind::integer:
            if (!in.is_int()) return false;
            out = in;
            return true;
        case ArgKind::decimal:
            if (!in.is_number()) return false;
            out = Value(in.as_number());
            return true;
        case ArgKind::string:
            if (!in.is_string()) return false;
            out = in;
            return true;
    }
    return false;
}

// Finds the component through the published instance or the target object, then checks the
// argument before calling. Each failure writes one error line and returns, so the caller gets no
// result to test.
void Binding::invoke() const {
    const TypeInfo* type = TypeRegistry::get().find(component);
    Component* c = nullptr;
    std::string holder;
    if (to_instance) {
        c = type && type->single_instance ? type->single_instance() : nullptr;
        if (!c) {
            log_error("binding to " + component + "." + operation + ": no " + component +
                      " is running");
            return;
        }
        holder = component;
    } else {
        SceneObject* object = target.get();
        if (!object) {
            log_error("binding to " + component + "." + operation + ": its target object is gone");
            return;
        }
        c = type ? object->get_component(*type) : nullptr;
        holder = object->name();
    }
    // `c` is set only when the type was found, so `type` is valid here.
    const OperationInfo* op = c ? type->operation(operation) : nullptr;
    Value arg;
    if (op && coerce_argument(op->arg, argument, arg)) {
        op->invoke(*c, arg);
        return;
    }
    // Reached for an unknown type on a target, a missing component or operation, and an argument
    // of the wrong kind.
    log_error("binding: " + holder + " has no " + component + " with an operation " + operation);
}

std::string type_name_of(const std::type_info& type) {
    // __cxa_demangle returns a malloc'ed buffer, so the name is copied before the buffer goes to
    // std::free, which accepts null. If demangling fails, the raw name is used.
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Drop namespaces (but not template arguments' inner colons).
    std::size_t cut = std::string::npos, depth = 0;
    // Remembers the position after the last :: outside angle brackets. For engine::Box<glm::vec3>
    // that is 8, which leaves Box<glm::vec3>.
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') cut = i + 2;
    }
    return cut == std::string::npos ? name : name.substr(cut);
}

namespace detail {

// Always returns false, so a setter can report and fail in one statement.
bool kind_error(const char* want, const Value& in, std::string& error) {
    error = std::string("expected ") + want + ", got " + in.kind_name();
    return false;
}

// Null clears the reference. A component is accepted as well and is turned into an object by
// as_object().
bool set_object(ObjectRef& out, const Value& in, std::string& error) {
    if (std::holds_alternative<std::monostate>(in.data)) {
        out = nullptr;
        return true;
    }
    if (!in.is_object() && !in.is_component()) return kind_error("an object reference", in, error);
    out = ObjectRef(in.as_object());
    return true;
}

// The ComponentRef codec casts the resulting handle to its own type without another check, so what
// is stored here has to be of the wanted `type`.
bool set_component(ComponentHandle& out, const Value& in, const TypeInfo& type,
                   std::string& error) {
    if (std::holds_alternative<std::monostate>(in.data)) {
        out = nullptr;
        return true;
    }
    // A component that already fits is taken as it is, which keeps the exact one when its object
    // carries several of that type.
    if (Component* c = in.as_component(); c && type.is_kind && type.is_kind(*c)) {
        out = ComponentHandle(c);
        return true;
    }
    // Otherwise the value must lead to an object, and that object is searched for the type.
    SceneObject* object = in.as_object();
    if (!object) return kind_error(("a reference to a " + type.name).c_str(), in, error);
    Component* found = object->get_component(type);
    if (!found) {
        error = "object \"" + object->name() + "\" has no " + type.name;
        return false;
    }
    out = ComponentHandle(found);
    return true;
}

bool set_binding(Binding& out, const Value& in, std::string& error) {
    if (!in.is_record())
        return kind_error("a binding {target, component, operation, argument}", in, error);
    // Filled as a local copy, so a bad entry leaves the existing binding untouched. Entries not
    // given keep their defaults.
    Binding b;
    for (const auto& [name, value] : in.as_record()) {
        if (name == "target") {
            if (!set_object(b.target, value, error)) return false;
        } else if (name == "instance" && value.is_bool()) {
            b.to_instance = value.as_bool();
        } else if (name == "component" && value.is_string()) {
            b.component = value.as_string();
        } else if (name == "operation" && value.is_string()) {
            b.operation = value.as_string();
        } else if (name == "argument") {
            b.argument = value;
        } else {
            // A known name with a value of the wrong kind, such as an "operation" that is a
            // number, ends here too.
            error = "unexpected \"" + name + "\" in a binding";
            return false;
        }
    }
    // Checked after the loop because the entries may come in any order. Whether a target has the
    // component and operation is left to invoke().
    if (b.to_instance) {
        const TypeInfo* type = TypeRegistry::get().find(b.component);
        if (!type || !type->single_instance) {
            error = "a binding to the instance of " + b.component + ", which publishes none";
            return false;
        }
    }
    out = std::move(b);
    return true;
}

}  // namespace detail
}  // namespace engine
