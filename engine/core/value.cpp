/*
 * Reads, prints and compares dynamic values by branching on the alternative the variant holds. The
 * empty value and a handle whose target is gone are treated alike, through is_null. format_value
 * calls itself for the contents of lists and records, so nested values follow the same rules as
 * outer ones. The number accessor throws std::bad_variant_access on the wrong kind, while the
 * object and component accessors return nullptr.
 */
#include "engine/core/value.hpp"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {

bool Value::is_null() const {
    if (std::holds_alternative<std::monostate>(data)) return true;
    if (auto* o = std::get_if<ObjectRef>(&data)) return !*o;
    if (auto* c = std::get_if<ComponentHandle>(&data)) return !*c;
    return false;
}

// An int is widened to double, so a caller that has checked is_number need not care which of the
// two is held.
double Value::as_number() const {
    if (auto* i = std::get_if<int>(&data)) return *i;
    return std::get<double>(data);
}

SceneObject* Value::as_object() const {
    if (auto* o = std::get_if<ObjectRef>(&data)) return o->get();
    if (auto* c = std::get_if<ComponentHandle>(&data))
        return c->get() ? c->get()->object() : nullptr;
    return nullptr;
}

Component* Value::as_component() const {
    if (auto* c = std::get_if<ComponentHandle>(&data)) return c->get();
    return nullptr;
}

const char* Value::kind_name() const {
    // The case numbers are positions in Value::Storage, so reordering or inserting alternatives
    // there means renumbering here.
    switch (data.index()) {
        case 0:
            return "null";
        case 1:
            return "true or false";
        case 2:
            return "an integer";
        case 3:
            return "a decimal";
        case 4:
            return "a string";
        case 5:
            return "a vector";
        case 6:
            return is_null() ? "null" : "an object";
        case 7:
            return is_null() ? "null" : "a component";
        case 8:
            return "a list";
        default:
            return "an object of fields";
    }
}

std::string format_number(double number) {
    if (std::isnan(number)) return "nan";
    if (std::isinf(number)) return number > 0 ? "inf" : "-inf";
    char buffer[32];
    // Six significant digits hide rounding noise: 0.1 + 0.2 prints as 0.3. Large values switch to
    // an exponent, so 1234567 prints as 1.23457e+06.
    std::snprintf(buffer, sizeof buffer, "%.6g", number);
    std::string text = buffer;
    // Negative zero would otherwise keep its sign in the text.
    if (text == "-0") text = "0";
    return text;
}

// The `false` leaves non-ASCII characters unescaped, and the replace handler puts U+FFFD in place
// of invalid UTF-8, where the default handler would throw.
std::string quote_string(const std::string& text) {
    // JSON escapes, so that what the console prints it can read back.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {
// Decides whether a name can stand bare in a path. Spaces, slashes, quotes and an empty name all
// need quoting, so a '/' within a name is not read as a separator.
bool plain_name(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        // The cast is needed because isalnum is undefined for negative char values other than EOF.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '(' ||
              c == ')'))
            return false;
    }
    return true;
}
}  // namespace

std::string object_path(const SceneObject* object) {
    std::vector<const SceneObject*> chain;
    // Gathered from the object up to its root, then written in reverse. Door under Main Hall gives
    // @"Main Hall"/Door, and a null object gives just "@".
    for (const SceneObject* o = object; o; o = o->parent()) chain.push_back(o);
    std::string path = "@";
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) path += '/';
        path += plain_name((*it)->name()) ? (*it)->name() : quote_string((*it)->name());
    }
    return path;
}

std::string format_value(const Value& value) {
    // Must precede the visit: the component printer dereferences its target, and this check has
    // already dealt with handles whose target is gone.
    if (value.is_null()) return "null";
    struct Printer {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(double d) const { return format_number(d); }
        std::string operator()(const std::string& s) const { return quote_string(s); }
        std::string operator()(glm::vec3 v) const {
            return "(" + format_number(v.x) + ", " + format_number(v.y) + ", " +
                   format_number(v.z) + ")";
        }
        std::string operator()(const ObjectRef& o) const { return object_path(o.get()); }
        std::string operator()(const ComponentHandle& c) const {
            return object_path(c.get()->object()) + "#" + c.get()->type().name;
        }
        std::string operator()(const std::shared_ptr<ValueList>& list) const {
            std::string out = "[";
            for (std::size_t i = 0; i < list->size(); ++i)
                out += (i ? ", " : "") + format_value((*list)[i]);
            return out + "]";
        }
        std::string operator()(const std::shared_ptr<ValueRecord>& record) const {
            std::string out = "{";
            for (std::size_t i = 0; i < record->size(); ++i)
                out += (i ? ", " : "") + quote_string((*record)[i].first) + ": " +
                       format_value((*record)[i].second);
            return out + "}";
        }
    };
    return std::visit(Printer{}, value.data);
}

bool values_equal(const Value& a, const Value& b, double tolerance) {
    // Null is settled first: an empty value equals a handle whose target is gone, and neither
    // equals anything that is not null.
    if (a.is_null() || b.is_null()) return a.is_null() && b.is_null();
    // An integer can equal a decimal: at the default tolerance 1 matches 1.00005 but not 1.001.
    if (a.is_number() && b.is_number())
        return std::fabs(a.as_number() - b.as_number()) <= tolerance;
    if (a.is_vector() && b.is_vector()) {
        glm::vec3 d = a.as_vector() - b.as_vector();
        return std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance &&
               std::fabs(d.z) <= tolerance;
    }
    if (a.is_bool() && b.is_bool()) return a.as_bool() == b.as_bool();
    if (a.is_string() && b.is_string()) return a.as_string() == b.as_string();
    // A component compared with an object matches if it belongs to that object. Two components
    // must be the very same one, so two on one object differ.
    if ((a.is_object() || a.is_component()) && (b.is_object() || b.is_component())) {
        if (a.is_component() && b.is_component()) return a.as_component() == b.as_component();
        return a.as_object() == b.as_object();
    }
    if (a.is_list() && b.is_list()) {
        const ValueList &x = a.as_list(), &y = b.as_list();
        if (x.size() != y.size()) return false;
        // Order matters, and the tolerance is passed down, so numbers in nested lists are compared
        // as loosely as those outside.
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!values_equal(x[i], y[i], tolerance)) return false;
        return true;
    }
    return false;
}

}  // namespace engine
