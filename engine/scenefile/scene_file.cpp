// Reading a scene file happens in three passes over the parsed JSON:
//   1. the structure: every object (depth first, parents before children, in file order)
//      with its properties, ids and component types goes into a flat plan;
//   2. the field values, checked against each field's reflected type; references ("#id")
//      can point anywhere in the file, so they are checked only once pass 1 knows every id;
//   3. only when passes 1 and 2 found nothing: the objects are made from the plan, then the
//      same conversion as pass 2 runs again, now turning ids into handles of the made
//      objects, and the values are set through the fields' own setters.
// Passes 2 and 3 share one converter, so what was checked is exactly what gets built.
#include "engine/scenefile/scene_file.hpp"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"

namespace engine {

namespace {

using nlohmann::json;

// Root objects count as depth 1, so 64 levels pass; an object on level 65 is reported and its
// subtree left unread, which also bounds read_object's recursion.
constexpr int kMaxDepth = 64;  // deeper nesting is a broken file, not a scene

// Every decimal a component keeps is a 32-bit float: a larger number would become infinity.
constexpr const char* kFloatRange = "at most 3.4e38 either way";
// Compares as a double, before any narrowing: 1e39 is refused while -3e38 passes. The caller must
// have checked that the value is a number, since get<double>() throws on a string or a list.
bool fits_float(const json& number) {
    return std::fabs(number.get<double>()) <= std::numeric_limits<float>::max();
}

// Escapes a key as JSON Pointer asks, so a slash inside a key is not taken for a level of the
// path: "a/b~c" becomes "a~1b~0c". Working character by character keeps the tildes it adds from
// being escaped again.
std::string pointer_token(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string child_path(const std::string& path, std::string_view key) {
    return path + "/" + pointer_token(key);
}
// Digits need no escaping, so the index is appended as it is: "/objects" and 2 give "/objects/2".
std::string child_path(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

// Goes by how the parser stored the value, so 3 is "an integer" and 3.0 "a decimal". This matches
// the integer checks below, which refuse 3.0.
const char* json_kind(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "true or false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an integer";
        case json::value_t::number_float:
            return "a decimal";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

std::string got(const std::string& want, const json& j) {
    return "expected " + want + ", got " + json_kind(j);
}

// Whether a component of type `carried` counts as a `wanted` (the same type or derived from
// it). Reflection only answers that for an instance, so a throwaway one is made.
bool type_is_kind(const TypeInfo& carried, const TypeInfo& wanted) {
    // The same type is the common answer and needs no instance. Otherwise a type that cannot be
    // made, or a wanted type without is_kind, counts as no match.
    if (&carried == &wanted) return true;
    if (!wanted.is_kind || !carried.create) return false;
    // The probe runs the component's constructor and destructor outside any scene object, so both
    // must bear that.
    std::unique_ptr<Component> probe(carried.create());
    return probe && wanted.is_kind(*probe);
}

// One component to be made. In a stored plan type is not null, because components whose type was
// refused are left out. fields points into the parsed document, which must therefore outlive the
// reader. made stays null until build(), and after it if the component could not be added.
struct ComponentPlan {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    const json* fields = nullptr;  // an object of field values, or null
    std::string fields_path;
    Component* made = nullptr;
};

// One object of the flat plan. parent is an index into plan_, smaller than the object's own, or -1
// for a root. The initial values are what an object gets when its file entry leaves the key out.
struct ObjectPlan {
    std::string path;
    int parent = -1;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    bool survives = false;
    glm::vec3 position{0.0f}, rotation{0.0f}, scale{1.0f};
    std::vector<ComponentPlan> components;
    bool has_bad_component = false;  // already reported: don't also blame references to it
    SceneObject* made = nullptr;
};

// Holds the plan between checking and building. read() runs once and fills plan_, ids_ and errors;
// build() may follow only if errors is empty, and with the same document still alive, because the
// plan points into it.
class SceneReader {
public:
    explicit SceneReader(std::string_view label) : label_(label) {}

    std::vector<std::string> errors;

    // Stops early only where there is no list of objects to go through. Other findings are
    // collected, so one run reports as many slips as it can.
    void read(const json& doc, std::string_view expected_scene) {
        if (!doc.is_object()) {
            error("", got("an object with an \"objects\" list", doc));
            return;
        }
        for (const auto& [key, value] : doc.items()) {
            if (key == "scene") {
                if (!value.is_string()) {
                    error("/scene", got("a string", value));
                } else {
                    // An empty expected_scene skips the comparison. A file without a "scene" key
                    // is no error and leaves scene_name_ empty.
                    scene_name_ = value.get<std::string>();
                    if (!expected_scene.empty() && scene_name_ != expected_scene)
                        error("/scene", "this file is scene \"" + scene_name_ +
                                            "\", but it is loaded as \"" +
                                            std::string(expected_scene) + "\"");
                }
            } else if (key != "objects") {
                error(child_path("", key),
                      "unknown key \"" + key + "\" (expected \"scene\" or \"objects\")");
            }
        }
        auto objects = doc.find("objects");
        // The list must be there, but it may be empty: that gives a scene without objects.
        if (objects == doc.end()) {
            error("", "no \"objects\" list");
            return;
        }
        if (!objects->is_array()) {
            error("/objects", got("a list of objects", *objects));
            return;
        }
        for (std::size_t i = 0; i < objects->size(); ++i)
            read_object((*objects)[i], child_path("/objects", i), -1, 1);
        // Runs even when the structure had errors, so bad values are reported in the same go.
        // Objects and components that were refused are not in the plan and get no field check.
        check_fields();
    }

    const std::string& scene_name() const { return scene_name_; }

    // Pass 3: only called on a reader that found no errors.
    void build(Engine& engine) {
        // All objects, components and field values go in between begin_build() and end_build();
        // keep anything added to the building inside this pair.
        engine.begin_build();
        // Plan order puts a parent before its children, so the parent's made pointer is already
        // set when a child asks for it. A different order would create children as roots.
        for (ObjectPlan& p : plan_) {
            SceneObject* parent =
                p.parent >= 0 ? plan_[static_cast<std::size_t>(p.parent)].made : nullptr;
            SceneObject* o = engine.create_object(p.name, parent);
            p.made = o;
            o->set_tag(p.tag);
            o->set_layer(p.layer);
            // The placement is local, so it is relative to the parent given at creation.
            o->set_local_position(p.position);
            o->set_local_euler_angles(p.rotation);
            o->set_local_scale(p.scale);
            o->set_active(p.active);
            if (p.survives) o->keep_across_scene_loads();
            for (ComponentPlan& c : p.components) {
                // Can come back null. Such a component is passed over here and again when the
                // fields are set.
                c.made = o->add_component(*c.type);
                if (c.made) c.made->set_enabled(c.enabled);
            }
        }
        // From here on made() hands out real objects. This has to wait until the loop above has
        // made them all, because a field of the first object may refer to the last one.
        building_ = true;
        for (ObjectPlan& p : plan_) {
            for (ComponentPlan& c : p.components) {
                if (!c.made || !c.fields) continue;
                // nlohmann's json keeps object keys sorted, so the setters run in key order and
                // not in the order written in the file: "size" is set before "weight" either way.
                // check_fields() goes through them in the same order.
                for (const auto& [key, value] : c.fields->items()) {
                    const FieldInfo* f = c.type->field(key);
                    const std::string path = child_path(c.fields_path, key);
                    Value v;
                    if (!f || !convert(f->type, value, path, v)) continue;
                    std::string why;
                    // The setter can still refuse here: while checking it was given null for each
                    // reference, so this is the first time it sees the object. The error is
                    // collected and the remaining fields are still set.
                    if (!f->set(c.made, v, why)) error(path, why);
                }
            }
        }
        building_ = false;
        engine.end_build();
    }

private:
    // Gives lines such as "level.json: /objects/0/layer: layer 40 is outside 0..31". The empty
    // path means the document itself and is written as "/".
    void error(const std::string& path, const std::string& what) {
        errors.push_back(label_ + ": " + (path.empty() ? "/" : path) + ": " + what);
    }

    // ---- pass 1: structure ----------------------------------------------------------------
    bool read_string(const json& node, const char* key, const std::string& path, std::string& out) {
        // False means either that the key is absent, which is not reported, or that it has the
        // wrong type, which is. In both cases out keeps its value, so defaults survive. A caller
        // for whom the key is required must test for its presence itself.
        auto it = node.find(key);
        if (it == node.end()) return false;
        if (!it->is_string()) {
            error(child_path(path, key), got("a string", *it));
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    // Leaves out at its default when the key is absent or wrong; only the second is reported.
    void read_bool(const json& node, const char* key, const std::string& path, bool& out) {
        auto it = node.find(key);
        if (it == node.end()) return;
        if (!it->is_boolean()) {
            error(child_path(path, key), got("true or false", *it));
            return;
        }
        out = it->get<bool>();
    }

    // Writes out only when all three parts are good, so a refused vector leaves the default whole
    // instead of half replaced.
    bool read_vector(const json& j, const std::string& path, glm::vec3& out) {
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
            !j[2].is_number()) {
            error(path, j.is_array() ? "expected a vector [x, y, z] of three numbers"
                                     : got("a vector [x, y, z]", j));
            return false;
        }
        // Checked before the conversion to float below, which would otherwise turn 1e39 into
        // infinity. The first part out of range ends the check, so a vector yields one error.
        for (const json& part : j) {
            if (!fits_float(part)) {
                error(path, "vector part " + part.dump() + " is outside the range of a decimal (" +
                                kFloatRange + ")");
                return false;
            }
        }
        out = glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
        return true;
    }

    // Plans one object and then, by recursion, its children. A node that is no object, or lies too
    // deep, returns before taking a slot in plan_, and its children are not looked at.
    void read_object(const json& node, const std::string& path, int parent, int depth) {
        if (!node.is_object()) {
            error(path, got("an object", node));
            return;
        }
        if (depth > kMaxDepth) {
            error(path, "objects are nested more than " + std::to_string(kMaxDepth) + " deep");
            return;
        }
        static const char* const known[] = {"id",         "name",     "tag",       "layer",
                                            "active",     "survives", "transform", "rect",
                                            "components", "children"};
        // An unknown key is reported but does not stop the reading, so a misspelt "layr" does not
        // hide other errors in the same object.
        for (const auto& [key, value] : node.items()) {
            bool ok = false;
            for (const char* k : known) ok = ok || key == k;
            if (!ok) error(child_path(path, key), "unknown key \"" + key + "\" on an object");
        }

        // The slot is taken before the object is read, so that its index is settled for ids_ and
        // for the children's parent. The object itself is put together in the local p and moved in
        // further down.
        const std::size_t index = plan_.size();
        plan_.emplace_back();
        ObjectPlan p;
        p.path = path;
        p.parent = parent;

        // Presence is tested apart from the reading, because read_string() is silent about an
        // absent key. An empty name is accepted.
        if (!node.contains("name")) {
            error(path, "an object needs a \"name\"");
        } else {
            read_string(node, "name", path, p.name);
        }
        std::string id;
        if (read_string(node, "id", path, id)) {
            // A reference is written as '#' and then the id, so "#door" finds the id "door". The
            // empty id is refused here, which is why resolve() can never find an object for a bare
            // "#".
            if (id.empty() || id[0] == '#') {
                error(child_path(path, "id"),
                      "an id is a non-empty name without '#' (\"" + id + "\")");
            } else if (auto [it, fresh] = ids_.emplace(id, index); !fresh) {
                // emplace leaves the first entry alone, so references keep meaning the first
                // object, and its index gives the path quoted here.
                error(child_path(path, "id"),
                      "duplicate id \"" + id + "\" (first used at " + plan_[it->second].path + ")");
            }
        }
        read_string(node, "tag", path, p.tag);
        if (auto it = node.find("layer"); it != node.end()) {
            const std::string at = child_path(path, "layer");
            // Compared at 64 bits, in the type the number is stored in, before it is narrowed to
            // int: 4294967296 narrowed first would typically pass as layer 0.
            if (!it->is_number_integer()) {
                error(at, got("an integer from 0 to 31", *it));
            } else if (it->is_number_unsigned()
                           ? it->get<std::uint64_t>() > 31
                           : (it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 31)) {
                error(at, "layer " + it->dump() + " is outside 0..31");
            } else {
                p.layer = it->get<int>();
            }
        }
        read_bool(node, "active", path, p.active);
        read_bool(node, "survives", path, p.survives);
        // Only roots have parent -1. Writing "survives": false on a child is accepted.
        if (p.survives && parent >= 0)
            error(child_path(path, "survives"), "only a root object can survive scene loads");
        if (auto it = node.find("transform"); it != node.end())
            read_transform(*it, child_path(path, "transform"), p);
        if (auto it = node.find("rect"); it != node.end()) {
            const std::string at = child_path(path, "rect");
            if (!it->is_object()) {
                error(at, got("an object of Rect fields", *it));
            } else if (const TypeInfo* rect = component_type("Rect", at)) {
                // "rect" is a short way to write a Rect component, always enabled. It goes in
                // ahead of those in "components", so it is also added to the object first. Its
                // keys are checked later like any other component's fields.
                p.components.push_back(ComponentPlan{rect, true, &*it, at, nullptr});
            } else {
                p.has_bad_component = true;
            }
        }
        if (auto it = node.find("components"); it != node.end()) {
            const std::string at = child_path(path, "components");
            if (!it->is_array()) {
                error(at, got("a list of components", *it));
            } else {
                for (std::size_t i = 0; i < it->size(); ++i)
                    read_component((*it)[i], child_path(at, i), p);
            }
        }
        // Must happen before the children are read: a duplicate id further down quotes this
        // object's path from plan_, which would still be empty. The recursion also grows plan_ and
        // may move its elements, so keep no reference into it across those calls.
        plan_[index] = std::move(p);

        if (auto it = node.find("children"); it != node.end()) {
            const std::string at = child_path(path, "children");
            if (!it->is_array()) {
                error(at, got("a list of objects", *it));
            } else {
                for (std::size_t i = 0; i < it->size(); ++i)
                    read_object((*it)[i], child_path(at, i), static_cast<int>(index), depth + 1);
            }
        }
    }

    // Each part may be left out or refused on its own and then keeps its default: position and
    // rotation 0, scale 1.
    void read_transform(const json& node, const std::string& path, ObjectPlan& p) {
        if (!node.is_object()) {
            error(path, got("an object with \"position\", \"rotation\", \"scale\"", node));
            return;
        }
        for (const auto& [key, value] : node.items()) {
            const std::string at = child_path(path, key);
            if (key == "position") {
                read_vector(value, at, p.position);
            } else if (key == "rotation") {
                read_vector(value, at, p.rotation);
            } else if (key == "scale") {
                read_vector(value, at, p.scale);
            } else {
                error(at, "unknown key \"" + key +
                              "\" in a transform (expected position, rotation, scale)");
            }
        }
    }

    // A type returned from here is a component type with a create function, which check_fields()
    // relies on when it calls create without a test of its own.
    const TypeInfo* component_type(const std::string& name, const std::string& path) {
        const TypeInfo* type = TypeRegistry::get().find(name);
        if (!type) {
            error(path, "unknown component type \"" + name + "\"");
            return nullptr;
        }
        if (!type->is_component) {
            error(path, "\"" + name + "\" is not a component type");
            return nullptr;
        }
        if (!type->create) {
            error(path, "\"" + name + "\" cannot be made (an abstract component type)");
            return nullptr;
        }
        return type;
    }

    // Adds the component to the plan only if its type is usable. Otherwise it marks the object, so
    // that a reference wanting that component is not reported as a second error about the same
    // slip.
    void read_component(const json& node, const std::string& path, ObjectPlan& p) {
        if (!node.is_object()) {
            error(path, got("a component {\"type\", \"enabled\", \"fields\"}", node));
            p.has_bad_component = true;
            return;
        }
        for (const auto& [key, value] : node.items()) {
            if (key != "type" && key != "enabled" && key != "fields")
                error(child_path(path, key), "unknown key \"" + key + "\" on a component");
        }
        ComponentPlan c;
        std::string type_name;
        if (!node.contains("type")) {
            error(path, "a component needs a \"type\"");
        } else if (read_string(node, "type", path, type_name)) {
            c.type = component_type(type_name, child_path(path, "type"));
        }
        read_bool(node, "enabled", path, c.enabled);
        if (auto it = node.find("fields"); it != node.end()) {
            c.fields_path = child_path(path, "fields");
            // Wrong "fields" are reported, but the component stays in the plan with fields null,
            // so references to it still resolve.
            if (!it->is_object()) {
                error(c.fields_path, got("an object of field values", *it));
            } else {
                c.fields = &*it;
            }
        }
        // Tested only after "enabled" and "fields" were looked at, so their errors are reported
        // even for an unknown type.
        if (!c.type) {
            p.has_bad_component = true;
            return;
        }
        p.components.push_back(std::move(c));
    }

    // ---- pass 2: values -------------------------------------------------------------------
    // Each value is also tried on a scratch component through the field's own setter, which
    // knows what the reflected kind alone cannot say (a list of exactly 4 numbers, one of a
    // few words). So a property's setter must bear being called on a detached component.
    void check_fields() {
        for (ObjectPlan& p : plan_) {
            for (ComponentPlan& c : p.components) {
                if (!c.fields) continue;
                // One scratch per component takes all its fields in turn, so a setter sees the
                // values set before it, as it will in build(). It is destroyed before the next
                // component.
                std::unique_ptr<Component> scratch(c.type->create());
                for (const auto& [key, value] : c.fields->items()) {
                    const std::string path = child_path(c.fields_path, key);
                    const FieldInfo* f = c.type->field(key);
                    // These refusals come before the conversion, so a field that cannot be set
                    // gives one error, whatever its value looks like.
                    if (!f) {
                        error(path, c.type->name + " has no field \"" + key + "\"");
                        continue;
                    }
                    if (f->is_static) {
                        error(path, "\"" + key + "\" is a static field of " + c.type->name +
                                        " and cannot be set from a scene");
                        continue;
                    }
                    if (f->read_only) {
                        error(path, "\"" + key + "\" of " + c.type->name + " is read-only");
                        continue;
                    }
                    Value v;
                    std::string why;
                    // The setter runs only on a value that converted, so a bad value is not
                    // reported twice: convert() reports its own errors, and why holds only the
                    // setter's.
                    if (convert(f->type, value, path, v) && !f->set(scratch.get(), v, why))
                        error(path, why);
                }
            }
        }
    }

    // The object an "#id" names, or -1 after reporting why not.
    int resolve(const json& j, const std::string& path, const std::string& want) {
        // The test for an empty string has to come before the look at its first character.
        if (!j.is_string() || j.get_ref<const std::string&>().empty() ||
            j.get_ref<const std::string&>()[0] != '#') {
            error(path, j.is_string() ? "expected \"#id\" for " + want + ", got \"" +
                                            j.get<std::string>() + "\""
                                      : got("\"#id\" or null for " + want, j));
            return -1;
        }
        const std::string id = j.get<std::string>().substr(1);
        auto it = ids_.find(id);
        if (it == ids_.end()) {
            error(path, "no object with id \"" + id + "\"");
            return -1;
        }
        // An index into plan_, the same in both passes, since the plan is not changed after pass
        // 1.
        return static_cast<int>(it->second);
    }

    // Whether the object carries the type; if not, reported (unless a component of it was bad).
    bool carries(int index, const TypeInfo& type, const std::string& path, const std::string& ref) {
        // Looks at the planned components and not at made ones, so it answers alike while checking
        // and while building. The index must be a good one; the callers have ruled out -1.
        const ObjectPlan& o = plan_[static_cast<std::size_t>(index)];
        for (const ComponentPlan& c : o.components)
            if (type_is_kind(*c.type, type)) return true;
        if (!o.has_bad_component)
            error(path, "\"" + ref + "\" is object \"" + o.name + "\", which has no " + type.name);
        return false;
    }

    // While only checking there are no objects yet: a reference reads as null, which every
    // reference setter accepts.
    Value made(int index) const {
        return building_ ? Value(ObjectRef(plan_[static_cast<std::size_t>(index)].made)) : Value();
    }

    // Turns one JSON value into a Value of the field's type. False means the value must not be
    // used and the reason is already in errors, either from here or, for an object with a bad
    // component, from pass 1. Lists and records call it again for their parts.
    bool convert(const FieldType& type, const json& j, const std::string& path, Value& out) {
        switch (type.kind) {
            case FieldKind::boolean:
                if (!j.is_boolean()) return fail(path, got("true or false", j));
                out = j.get<bool>();
                return true;
            case FieldKind::integer:
                return convert_int(j, path, out);
            case FieldKind::decimal:
                // Whole numbers are welcome too: 3 is taken as 3.0. The value travels as a double,
                // but must fit the float it will end up in.
                if (!j.is_number()) return fail(path, got("a number", j));
                if (!fits_float(j))
                    return fail(path, j.dump() + " is outside the range of a decimal (" +
                                          kFloatRange + ")");
                out = j.get<double>();
                return true;
            case FieldKind::string:
                if (!j.is_string()) return fail(path, got("a string", j));
                out = j.get<std::string>();
                return true;
            case FieldKind::vector: {
                glm::vec3 v{0.0f};
                if (!read_vector(j, path, v)) return false;
                out = v;
                return true;
            }
            case FieldKind::object: {
                // Null clears a reference and is valid in both passes.
                if (j.is_null()) {
                    out = Value();
                    return true;
                }
                int index = resolve(j, path, "an object");
                if (index < 0) return false;
                out = made(index);
                return true;
            }
            case FieldKind::component: {
                if (j.is_null()) {
                    out = Value();
                    return true;
                }
                const TypeInfo& wanted = type.component_type();
                int index = resolve(j, path, "a " + wanted.name);
                // The order matters: carries() uses the index to reach into plan_, so a failed
                // resolve() must end it first.
                if (index < 0 || !carries(index, wanted, path, j.get<std::string>())) return false;
                out = made(index);  // the field's setter picks the component of its type
                return true;
            }
            case FieldKind::list: {
                if (!j.is_array()) return fail(path, got(type.describe(), j));
                // Sized beforehand so that each element is converted in place. Below, convert()
                // stands left of && so it runs even after a failure: for integers, [1, "x", 2.5]
                // reports both element 1 and element 2.
                ValueList list(j.size());
                bool ok = true;
                for (std::size_t i = 0; i < j.size(); ++i)
                    ok = convert(*type.element, j[i], child_path(path, i), list[i]) && ok;
                out = std::move(list);
                return ok;
            }
            case FieldKind::record:
                return convert_record(type.record_type(), j, path, out);
            case FieldKind::binding:
                return convert_binding(j, path, out);
        }
        // Reached only by a kind that has no case above; a new FieldKind needs one.
        return fail(path, "a field of an unknown kind");
    }

    // Reports and returns false, so a check can leave in one statement.
    bool fail(const std::string& path, const std::string& what) {
        error(path, what);
        return false;
    }

    // Takes only whole numbers that fit 32 bits. Signed and unsigned storage are compared apart,
    // because 3000000000 arrives unsigned and must be held against 2147483647 before it is
    // narrowed.
    bool convert_int(const json& j, const std::string& path, Value& out) {
        if (!j.is_number_integer()) return fail(path, got("an integer", j));
        const bool fits =
            j.is_number_unsigned()
                ? j.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<std::int32_t>::max()}
                : j.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                      j.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (!fits) return fail(path, "integer " + j.dump() + " is outside the 32-bit range");
        out = j.get<int>();
        return true;
    }

    // Fields the JSON leaves out are simply missing from the record; nothing is filled in here.
    bool convert_record(const TypeInfo& record, const json& j, const std::string& path,
                        Value& out) {
        if (!j.is_object()) return fail(path, got("an object of " + record.name + " fields", j));
        ValueRecord fields;
        bool ok = true;
        for (const auto& [key, value] : j.items()) {
            const std::string at = child_path(path, key);
            const FieldInfo* f = record.field(key);
            if (!f) {
                ok = fail(at, record.name + " has no field \"" + key + "\"");
                continue;
            }
            Value v;
            // A failed value is still put in the record, but ok is then false and the caller drops
            // the whole. Going on lets the other keys be checked.
            ok = convert(f->type, value, at, v) && ok;
            fields.emplace_back(key, std::move(v));
        }
        out = std::move(fields);
        return ok;
    }

    // Checks the parts of a binding as far as they can be told independently and writes out only
    // if none failed.
    bool convert_binding(const json& j, const std::string& path, Value& out) {
        if (!j.is_object())
            return fail(
                path, got("a binding {\"target\", \"component\", \"operation\", \"argument\"}", j));
        bool ok = true;
        for (const auto& [key, value] : j.items()) {
            if (key != "target" && key != "instance" && key != "component" && key != "operation" &&
                key != "argument")
                ok = fail(child_path(path, key), "unknown key \"" + key + "\" in a binding");
        }
        // "instance": true calls the component type's published instance (a manager kept
        // across scene loads) instead of an object of this file.
        bool to_instance = false;
        if (auto it = j.find("instance"); it != j.end()) {
            if (!it->is_boolean())
                ok = fail(child_path(path, "instance"), got("true or false", *it));
            else
                to_instance = it->get<bool>();
            // Any "target" key clashes with "instance": true, even one that is null. With
            // "instance": false the binding is read as if the key were absent, and so needs a
            // target.
            if (to_instance && j.contains("target"))
                ok = fail(path, "a binding has either a \"target\" or \"instance\": true");
        }
        auto need_string = [&](const char* key, std::string& s) {
            auto it = j.find(key);
            if (it == j.end()) return fail(path, std::string("a binding needs a \"") + key + "\"");
            if (!it->is_string()) return fail(child_path(path, key), got("a string", *it));
            s = it->get<std::string>();
            return true;
        };
        std::string component, operation;
        // Both are read into variables before being combined, so a binding that lacks both strings
        // gets both errors; joined by && the second would go unmentioned.
        const bool has_component = need_string("component", component);
        const bool has_operation = need_string("operation", operation);
        ok = ok && has_component && has_operation;

        int target = -1;
        std::string target_ref;
        const auto target_it = j.find("target");
        // Unlike a reference field, a binding may not have a null target.
        if (!to_instance && (target_it == j.end() || target_it->is_null())) {
            ok = fail(path, "a binding needs a \"target\"");
        } else if (!to_instance) {
            target = resolve(*target_it, child_path(path, "target"), "a binding's target");
            if (target >= 0) target_ref = target_it->get<std::string>();
            ok = target >= 0 && ok;
        }

        const TypeInfo* type = nullptr;
        if (has_component) {
            // Looked up directly and not through component_type(), which refuses types that cannot
            // be made. An abstract type is fine here, because carries() also accepts a component
            // derived from it.
            type = TypeRegistry::get().find(component);
            if (!type || !type->is_component) {
                ok = fail(child_path(path, "component"),
                          "unknown component type \"" + component + "\"");
                // Without this the operation would be looked up on a type that is no component.
                type = nullptr;
            } else if (target >= 0 &&
                       !carries(target, *type, child_path(path, "target"), target_ref)) {
                ok = false;
            } else if (to_instance && !type->single_instance) {
                ok = fail(child_path(path, "instance"),
                          type->name + " publishes no instance to bind to");
            }
        }
        const OperationInfo* op = nullptr;
        if (type && has_operation) {
            op = type->operation(operation);
            if (!op)
                ok = fail(child_path(path, "operation"),
                          type->name + " has no operation \"" + operation + "\"");
        }
        Value argument;
        // Read only once the operation is known, since that decides what argument fits. An absent
        // or null argument goes on as an empty Value.
        if (auto it = j.find("argument"); it != j.end() && !it->is_null() && op) {
            ok = convert_argument(*op, *it, child_path(path, "argument"), argument) && ok;
        }
        if (!ok) return false;
        // Holds either "instance" or "target", never both. While checking, the target is null, as
        // for any other reference.
        out = ValueRecord{
            {to_instance ? "instance" : "target", to_instance ? Value(true) : made(target)},
            {"component", component},
            {"operation", operation},
            {"argument", argument}};
        return true;
    }

    // Works in two steps: the JSON value is read by its own kind, then coerce_argument() fits it
    // to what the operation takes. Lists, objects and null stop at the first step.
    bool convert_argument(const OperationInfo& op, const json& j, const std::string& path,
                          Value& out) {
        const std::string what = op.name + " takes " + arg_kind_name(op.arg);
        Value raw;
        if (j.is_boolean()) {
            raw = j.get<bool>();
        } else if (j.is_number_integer()) {
            if (!convert_int(j, path, raw)) return false;
        } else if (j.is_number()) {
            raw = j.get<double>();
        } else if (j.is_string()) {
            raw = j.get<std::string>();
        } else {
            return fail(path, what + ", got " + json_kind(j));
        }
        // An operation without an argument refuses any value that got this far, even false or an
        // empty string.
        if (op.arg == ArgKind::none)
            return fail(path, op.name + " takes no argument, got " + json_kind(j));
        Value coerced;
        if (!coerce_argument(op.arg, raw, coerced))
            return fail(path, what + ", got " + json_kind(j));
        out = coerced;
        return true;
    }

    std::string label_;
    std::string scene_name_;
    std::vector<ObjectPlan> plan_;
    // From id to index in plan_. An index stays good while plan_ grows, where a pointer would not.
    std::map<std::string, std::size_t, std::less<>> ids_;
    // Tells made() which pass is running; true only while build() sets the fields.
    bool building_ = false;
};

// Returns true for any well-formed JSON, even with keys written twice: those go into duplicates,
// and the caller decides whether they count as errors.
bool parse_json(std::string_view text, std::string_view label, json& out, std::string& error,
                std::vector<std::string>& duplicates);

// Builds the document as nlohmann's own parser does, watching for a key written twice in one
// object, which JSON allows (the last one wins) but which in a scene file is a slip. Each open
// object or list keeps the pointer token it was reached by, so a duplicate is named with its
// full JSON path. (A callback given to nlohmann's parser would do, but that parser looks through
// the parent for discarded values after every object: quadratic in a long list of objects.)
class DuplicateKeys {
public:
    // The document is written into out as the events arrive, so out must outlive this object.
    DuplicateKeys(std::string_view label, json& out) : dom_(out), label_(label) {}
    std::vector<std::string> errors;

    // element() always returns true; it is called first to count the value, and the result is the
    // DOM builder's own.
    bool null() { return element() && dom_.null(); }
    bool boolean(bool v) { return element() && dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return element() && dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return element() && dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        return element() && dom_.number_float(v, s);
    }
    bool string(json::string_t& v) { return element() && dom_.string(v); }
    bool binary(json::binary_t& v) { return element() && dom_.binary(v); }
    bool start_object(std::size_t n) {
        // next_token() asks the parent, so it must run before the new entry is on the stack. As an
        // argument of push_back it does.
        open_.push_back({true, next_token(), {}, {}, 0});
        return dom_.start_object(n);
    }
    bool start_array(std::size_t n) {
        open_.push_back({false, next_token(), {}, {}, 0});
        return dom_.start_array(n);
    }
    bool end_object() {
        if (!open_.empty()) open_.pop_back();
        return dom_.end_object();
    }
    bool end_array() {
        if (!open_.empty()) open_.pop_back();
        return dom_.end_array();
    }
    bool key(json::string_t& k) {
        if (!open_.empty()) {
            Open& o = open_.back();
            // Remembered even for a repeated key, so that an object or list below it is still
            // named by the right token.
            o.key = k;
            // insert() fails from the second time on, so a key written three times is reported
            // twice.
            if (!o.keys.insert(o.key).second)
                errors.push_back(label_ + ": " + path() + "/" + pointer_token(o.key) +
                                 ": the key \"" + o.key + "\" is written twice");
        }
        return dom_.key(k);
    }
    // The parser hands over the exception's own type, which is thrown as it is.
    template <class Exception>
    bool parse_error(std::size_t at, const std::string& token, const Exception& e) {
        // With its default settings the DOM builder throws here, so a failed parse leaves
        // sax_parse as an exception that parse_json catches.
        return dom_.parse_error(at, token, e);
    }

private:
    // One open object or list. keys and key are used for objects, index for lists.
    struct Open {
        bool object;
        std::string token;  // how its parent reaches it
        std::set<std::string> keys;
        std::string key;    // the key whose value comes next
        std::size_t index;  // the next element of a list
    };
    // A value in a list uses up its index.
    bool element() {
        // Plain values inside an object need no count, since their key names them.
        if (!open_.empty() && !open_.back().object) ++open_.back().index;
        return true;
    }
    std::string next_token() {
        if (open_.empty()) return {};
        Open& parent = open_.back();
        // Objects and lists use up their index here, plain values in element(), so each value in a
        // list counts once. In [5, {"a": 1}] the 5 moves the index to 1, and the object then gets
        // the token "1".
        return parent.object ? pointer_token(parent.key) : std::to_string(parent.index++);
    }
    std::string path() const {
        std::string p;
        // Starts at 1 because the outermost entry is the document itself, whose token is empty.
        for (std::size_t i = 1; i < open_.size(); ++i) p += "/" + open_[i].token;
        return p;
    }
    // This class lives in nlohmann's detail namespace, which is not part of its public interface,
    // so check it when the library is updated.
    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::string label_;
    std::vector<Open> open_;
};

// Parses text, or reports why it is not JSON with nlohmann's line and column, or names every
// key written twice.
bool parse(std::string_view text, std::string_view label, json& out,
           std::vector<std::string>& errors) {
    std::string error;
    const bool ok = parse_json(text, label, out, error, errors);
    // When the parse fails, parse_json has not touched errors, and the one message becomes its
    // only entry. When only duplicates are found, out holds the document although the result is
    // false.
    if (!ok && !error.empty()) errors.assign(1, error);
    return ok && errors.empty();
}

bool parse_json(std::string_view text, std::string_view label, json& out, std::string& error,
                std::vector<std::string>& duplicates) {
    try {
        // Parsed into a local and moved out only on success, so a failure leaves out and
        // duplicates as they were.
        json doc;
        DuplicateKeys watch(label, doc);
        json::sax_parse(text.begin(), text.end(), &watch);
        out = std::move(doc);
        duplicates = std::move(watch.errors);
        return true;
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        const std::size_t at = what.find("at line ");
        error = std::string(label) +
                ": not JSON: " + (at == std::string::npos ? what : what.substr(at + 3));
        return false;
    } catch (const json::exception& e) {
        // A number too large even for a double ("1e400") is an out-of-range error instead.
        std::string what = e.what();
        // Drops the bracketed exception name in front; the +2 skips "] ".
        const std::size_t bracket = what.find("] ");
        error = std::string(label) +
                ": not JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2));
        return false;
    }
}

bool read_file(const std::filesystem::path& file, std::string& out) {
    // A folder opens as a stream that reads nothing, which would pass for an empty file, and
    // a device such as /dev/zero never ends: only a regular file is a scene file.
    std::error_code ec;
    // The error code overload does not throw, so a missing file simply gives false.
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it counts as read and is then refused
    // by the JSON parser.
    text << in.rdbuf();
    out = text.str();
    return !in.bad();
}

}  // namespace

// The strict form: a key written twice makes it return false.
bool parse_json_text(std::string_view text, std::string_view file_label, json& out,
                     std::vector<std::string>& errors) {
    errors.clear();
    return parse(text, file_label, out, errors);
}

// The lenient form: with keys written twice it still returns true, out has the last value of each,
// and duplicates names them.
bool parse_json_lenient(std::string_view text, std::string_view file_label, json& out,
                        std::string& error, std::vector<std::string>& duplicates) {
    error.clear();
    duplicates.clear();
    return parse_json(text, file_label, out, error, duplicates);
}

// Runs passes 1 and 2 only. No engine is needed, but scratch components are made, so the types
// must be registered beforehand.
std::vector<std::string> validate_scene(const json& scene, std::string_view file_label,
                                        std::string_view expected_scene) {
    SceneReader reader(file_label);
    reader.read(scene, expected_scene);
    // errors is a member of a local, which a plain return would copy.
    return std::move(reader.errors);
}

std::vector<std::string> validate_scene_text(std::string_view text, std::string_view file_label,
                                             std::string_view expected_scene) {
    json doc;
    std::vector<std::string> errors;
    if (!parse(text, file_label, doc, errors)) return errors;
    return validate_scene(doc, file_label, expected_scene);
}

std::vector<std::string> validate_scene_file(const std::filesystem::path& file,
                                             std::string_view expected_scene) {
    std::string text;
    if (!read_file(file, text)) return {file.string() + ": cannot read the file"};
    return validate_scene_text(text, file.string(), expected_scene);
}

// With 12 errors and a limit of 10 it logs ten of them and then "and 2 more errors".
void log_scene_errors(const std::vector<std::string>& errors, std::string_view file_label,
                      std::size_t limit) {
    for (std::size_t i = 0; i < errors.size() && i < limit; ++i) log_error(errors[i]);
    if (errors.size() > limit)
        log_error(std::string(file_label) + ": and " + std::to_string(errors.size() - limit) +
                  " more errors");
}

bool build_scene(Engine& engine, const json& scene, std::string_view file_label,
                 std::string_view scene_name) {
    SceneReader reader(file_label);
    reader.read(scene, scene_name);
    // Decided before the engine is touched, so a file with errors does not enter a new scene.
    if (!reader.errors.empty()) {
        log_scene_errors(reader.errors, file_label);
        log_error(std::string(file_label) + ": scene not loaded (" +
                  std::to_string(reader.errors.size()) +
                  (reader.errors.size() == 1 ? " error)" : " errors)"));
        return false;
    }
    // The caller's name comes first; with none given the file's own "scene" is used, which may be
    // empty.
    const std::string name = scene_name.empty() ? reader.scene_name() : std::string(scene_name);
    engine.enter_scene(name);
    reader.build(engine);
    // Only a setter disagreeing with its own reflected type gets here; the scene stays loaded.
    for (const std::string& e : reader.errors) log_error(e);
    return true;
}

bool build_scene_text(Engine& engine, std::string_view text, std::string_view file_label,
                      std::string_view scene_name) {
    // Must live until build_scene() returns, because the plan keeps pointers into it.
    json doc;
    std::vector<std::string> errors;
    if (!parse(text, file_label, doc, errors)) {
        log_scene_errors(errors, file_label);
        log_error(std::string(file_label) + ": scene not loaded");
        return false;
    }
    return build_scene(engine, doc, file_label, scene_name);
}

bool build_scene_file(Engine& engine, const std::filesystem::path& file,
                      std::string_view scene_name) {
    std::string text;
    if (!read_file(file, text)) {
        log_error(file.string() + ": cannot read the file; scene not loaded");
        return false;
    }
    return build_scene_text(engine, text, file.string(), scene_name);
}

}  // namespace engine
