#pragma once
// The one dynamic value type shared by reflection, the scene loader and the console.
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/handle.hpp"

namespace engine {

struct Value;
using ValueList = std::vector<Value>;
using ValueRecord = std::vector<std::pair<std::string, Value>>;  // named fields, in order

struct Value {
    using Storage =
        std::variant<std::monostate, bool, int, double, std::string, glm::vec3, ObjectRef,
                     ComponentHandle, std::shared_ptr<ValueList>, std::shared_ptr<ValueRecord>>;
    Storage data;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data(b) {}
    Value(int i) : data(i) {}
    Value(double d) : data(d) {}
    Value(float f) : data(static_cast<double>(f)) {}
    Value(std::string s) : data(std::move(s)) {}
    Value(const char* s) : data(std::string(s)) {}
    Value(glm::vec3 v) : data(v) {}
    Value(ObjectRef o) : data(std::move(o)) {}
    Value(ComponentHandle c) : data(std::move(c)) {}
    Value(ValueList list) : data(std::make_shared<ValueList>(std::move(list))) {}
    Value(ValueRecord record) : data(std::make_shared<ValueRecord>(std::move(record))) {}

    bool is_null() const;  // the empty value, or a handle whose target is gone
    bool is_bool() const { return std::holds_alternative<bool>(data); }
    bool is_int() const { return std::holds_alternative<int>(data); }
    bool is_number() const { return is_int() || std::holds_alternative<double>(data); }
    bool is_string() const { return std::holds_alternative<std::string>(data); }
    bool is_vector() const { return std::holds_alternative<glm::vec3>(data); }
    bool is_object() const { return std::holds_alternative<ObjectRef>(data); }
    bool is_component() const { return std::holds_alternative<ComponentHandle>(data); }
    bool is_list() const { return std::holds_alternative<std::shared_ptr<ValueList>>(data); }
    bool is_record() const { return std::holds_alternative<std::shared_ptr<ValueRecord>>(data); }

    bool as_bool() const { return std::get<bool>(data); }
    int as_int() const { return std::get<int>(data); }
    double as_number() const;
    const std::string& as_string() const { return std::get<std::string>(data); }
    glm::vec3 as_vector() const { return std::get<glm::vec3>(data); }
    SceneObject* as_object() const;  // also the object of a component value
    Component* as_component() const;
    const ValueList& as_list() const { return *std::get<std::shared_ptr<ValueList>>(data); }
    const ValueRecord& as_record() const { return *std::get<std::shared_ptr<ValueRecord>>(data); }

    const char* kind_name() const;  // "bool", "integer", ... for messages
};

// Text forms used by the console: true, -3, 0.75, "day", (1, 0, -2.5), null, @Path/To/Object.
std::string format_value(const Value& value);
std::string format_number(double number);
std::string quote_string(const std::string& text);
std::string object_path(const SceneObject* object);

// Loose equality: numbers and vectors within `tolerance`, handles by identity.
bool values_equal(const Value& a, const Value& b, double tolerance = 0.0001);

}  // namespace engine
