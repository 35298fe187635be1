// Reference resolution: a root gives a first place, then each step moves from the value
// there to the next. A place remembers how to write itself, so `set` works on fields,
// properties, store keys and even one element of a list field (the list is read, changed
// and written back through the field, which checks the element's type).
//
// The console runs between frames, so an object whose destruction is pending (it goes at
// the end of the next frame) already reads as null here, as the lookups by name and tag
// already skip it.
#include <algorithm>

#include "engine/console/console.hpp"
#include "engine/console/script_syntax.hpp"
#include "engine/core/registry.hpp"
#include "engine/store/progress_store.hpp"

namespace engine {

namespace {

// A root word and the wording that names its kit in the error for a build without it.
struct KitRoot {
    const char* name;
    const char* kit;
};
// An installed prefix of the same name takes precedence over its row here, so a row does no harm
// once its kit is present. It makes the error name the kit instead of calling the word an unknown
// component type.
constexpr KitRoot kit_roots[] = {
    {"vehicle", "the vehicle kit"}, {"weapon", "the weapon kit"}, {"ads", "the ads kit"},
    {"share", "the share kit"},     {"push", "the push kit"},
};

// Fills in the error and returns false, so that setters can return its result directly.
bool wrong_kind(const char* want, const Value& got, std::string& error) {
    error = std::string("expected ") + want + ", got " + got.kind_name();
    return false;
}

// Pending destruction reads as gone.
Value live(Value v) {
    // Values that lead to no object, such as numbers and strings, pass through unchanged.
    if (SceneObject* o = v.as_object(); o && o->destroying()) return Value();
    return v;
}

// ---- object properties --------------------------------------------------------------------
struct ObjectProperty {
    const char* name;
    // Plain function pointers, so the lambdas in the table cannot capture anything and must work
    // from the object they are given.
    Value (*get)(SceneObject&);
    // Null marks a read-only property. Otherwise it returns false and fills in the string when it
    // refuses the value.
    bool (*set)(SceneObject&, const Value&, std::string&);
};

// Leaves out untouched when the value is not a vector. Callers must return before using it then,
// so that the object does not jump to the placeholder zeros.
bool set_vector(const Value& v, glm::vec3& out, std::string& e) {
    if (!v.is_vector()) return wrong_kind("a vector", v, e);
    out = v.as_vector();
    return true;
}

// Searched by name from the top by object_property. Each setter checks the kind of the value
// before it touches the object, so a refused write changes nothing.
const ObjectProperty object_properties[] = {
    {"active", [](SceneObject& o) { return Value(o.active_self()); },
     [](SceneObject& o, const Value& v, std::string& e) {
         if (!v.is_bool()) return wrong_kind("true or false", v, e);
         o.set_active(v.as_bool());
         return true;
     }},
    {"activeInHierarchy", [](SceneObject& o) { return Value(o.active_in_hierarchy()); }, nullptr},
    {"name", [](SceneObject& o) { return Value(o.name()); },
     [](SceneObject& o, const Value& v, std::string& e) {
         if (!v.is_string()) return wrong_kind("a string", v, e);
         o.set_name(v.as_string());
         return true;
     }},
    {"tag", [](SceneObject& o) { return Value(o.tag()); },
     [](SceneObject& o, const Value& v, std::string& e) {
         if (!v.is_string()) return wrong_kind("a string", v, e);
         o.set_tag(v.as_string());
         return true;
     }},
    {"layer", [](SceneObject& o) { return Value(o.layer()); },
     [](SceneObject& o, const Value& v, std::string& e) {
         if (!v.is_int()) return wrong_kind("an integer", v, e);
         // Both ends are allowed: 31 is accepted and 32 is refused.
         if (v.as_int() < 0 || v.as_int() > 31) {
             e = "a layer is 0 to 31, not " + std::to_string(v.as_int());
             return false;
         }
         o.set_layer(v.as_int());
         return true;
     }},
    {"position", [](SceneObject& o) { return Value(o.position()); },
     [](SceneObject& o, const Value& v, std::string& e) {
         glm::vec3 p(0.0f);
         if (!set_vector(v, p, e)) return false;
         o.set_position(p);
         return true;
     }},
    {"rotation", [](SceneObject& o) { return Value(o.euler_angles()); },
     [](SceneObject& o, const Value& v, std::string& e) {
         glm::vec3 r(0.0f);
         if (!set_vector(v, r, e)) return false;
         o.set_euler_angles(r);
         return true;
     }},
    {"localPosition", [](SceneObject& o) { return Value(o.local_position()); },
     [](SceneObject& o, const Value& v, std::string& e) {
         glm::vec3 p(0.0f);
         if (!set_vector(v, p, e)) return false;
         o.set_local_position(p);
         return true;
     }},
    {"localRotation", [](SceneObject& o) { return Value(o.local_euler_angles()); },
     [](SceneObject& o, const Value& v, std::string& e) {
         glm::vec3 r(0.0f);
         if (!set_vector(v, r, e)) return false;
         o.set_local_euler_angles(r);
         return true;
     }},
    // The object's own scale, relative to its parent: the one that can be written.
    {"scale", [](SceneObject& o) { return Value(o.local_scale()); },
     [](SceneObject& o, const Value& v, std::string& e) {
         glm::vec3 s(0.0f);
         if (!set_vector(v, s, e)) return false;
         o.set_local_scale(s);
         return true;
     }},
    {"parent", [](SceneObject& o) { return o.parent() ? Value(ObjectRef(o.parent())) : Value(); },
     [](SceneObject& o, const Value& v, std::string& e) {
         // Null is tested on the stored data because as_object() also gives null for values that
         // are no object. Without this test, setting parent to 5 would move the object to the root
         // instead of being refused.
         if (std::holds_alternative<std::monostate>(v.data)) {
             o.set_parent(nullptr);
             return true;
         }
         SceneObject* p = v.as_object();
         if (!p) return wrong_kind("an object or null", v, e);
         if (p->engine() != o.engine()) {
             e = "the new parent belongs to another world";
             return false;
         }
         // Walks from the new parent up to its root, starting with the parent itself. With A above
         // B above C, putting A under C visits C, B and then A, and is refused. Otherwise the
         // parents would form a ring, and a walk like this one would never end.
         for (SceneObject* up = p; up; up = up->parent()) {
             if (up == &o) {
                 e = "an object cannot go under itself or its own child";
                 return false;
             }
         }
         o.set_parent(p);
         return true;
     }},
    {"child",
     [](SceneObject& o) {
         // Builds a fresh list of the children that are not being destroyed, so an index into it
         // may differ from the position in o.children(). The property has no setter, and so its
         // elements cannot be set either.
         ValueList children;
         for (SceneObject* c : o.children())
             if (!c->destroying()) children.emplace_back(ObjectRef(c));
         return Value(std::move(children));
     },
     nullptr},
    {"childCount",
     [](SceneObject& o) {
         // Uses the same filter as child, so a count of 3 means that child[0] to child[2] exist.
         return Value(
             static_cast<int>(std::count_if(o.children().begin(), o.children().end(),
                                            [](SceneObject* c) { return !c->destroying(); })));
     },
     nullptr},
};

// Returns false and leaves out alone when the name is unknown, which lets step_name try other
// meanings or name the old place in its error.
bool object_property(SceneObject& o, std::string_view name, Place& out) {
    for (const ObjectProperty& p : object_properties) {
        if (name != p.name) continue;
        out = Place{};
        out.value = p.get(o);
        if (p.set) {
            // Holds an ObjectRef and not the bare pointer, because the object may go between
            // resolving and writing. The reference is looked up again at the moment of the write.
            out.write = [ref = ObjectRef(&o), set = p.set](const Value& v, std::string& e) {
                SceneObject* target = ref.get();
                if (!target) {
                    e = "the object is gone";
                    return false;
                }
                return set(*target, v, e);
            };
        }
        return true;
    }
    return false;
}

// Builds the place of one field. The component may be null for a static field, as when resolve
// reads one from a type with no instance. The write function keeps the address of f, so the
// FieldInfo must outlive the Place.
Place field_place(Component* c, const FieldInfo& f) {
    Place out;
    out.value = f.get(c);
    if (!f.read_only) {
        out.write = [handle = ComponentHandle(c), field = &f](const Value& v, std::string& e) {
            Component* target = handle.get();
            // A static field is written with a null target; any other field needs its component to
            // be still there.
            if (!target && !field->is_static) {
                e = "the component is gone";
                return false;
            }
            return field->set(target, v, e);
        };
    }
    return out;
}

// Lists the field names for the error message, or gives the word none for a type without fields.
std::string field_names(const TypeInfo& type) {
    std::string names;
    for (const FieldInfo& f : type.fields) names += (names.empty() ? "" : ", ") + f.name;
    return names.empty() ? "none" : names;
}

}  // namespace

// Finds the console property registered for this component. An entry applies when its type name
// matches exactly or when its type's is_kind accepts the component, so a property of a general
// type also serves more specific ones. The first entry that applies wins, so the order of
// registration matters. Null means there is none.
const Console::ComponentProperty* Console::component_property(const Component& c,
                                                              std::string_view name) const {
    for (const ComponentProperty& p : component_properties_) {
        if (p.name != name) continue;
        if (c.type().name == p.type) return &p;
        // The type is looked up by name and may be unknown to the registry, and is_kind may be
        // unset; either way the entry is passed over.
        const TypeInfo* type = TypeRegistry::get().find(p.type);
        if (type && type->is_kind && type->is_kind(c)) return &p;
    }
    return nullptr;
}

// Produces the starting place and the number of steps already used up in first_step. An object,
// path, tag or component that is not found still returns true with a null value, so scripts can
// check for absence; false is for names that have no meaning.
bool Console::resolve_root(const Reference& ref, Place& out, std::size_t& first_step,
                           std::string& error) {
    out = Place{};
    first_step = 0;
    switch (ref.root) {
        case Reference::Root::let: {
            auto it = lets_.find(ref.name);
            if (it == lets_.end()) {
                error =
                    "$" + ref.name + " is not bound: bind it first with let " + ref.name + " REF";
                return false;
            }
            // The value and statics are copied but not the write function, so $name itself reads
            // as read-only. Steps taken from it build their own, so set $t.text still works.
            out.value = it->second.value;
            out.statics = it->second.statics;
            return true;
        }
        case Reference::Root::object:
            if (SceneObject* o = engine_->find(ref.name)) out.value = ObjectRef(o);
            return true;
        case Reference::Root::path: {
            // Same as find_path, but names may hold a '/' when they were quoted.
            for (SceneObject* root : engine_->roots()) {
                // Roots may share a name, and each one that matches is tried until the whole path
                // fits. With two roots called UI of which the second alone has a child Shop,
                // @UI/Shop finds the second one's.
                if (root->destroying() || root->name() != ref.path.front()) continue;
                SceneObject* at = root;
                // Starts at 1 because the root has matched the first part. At each level the first
                // live child of that name is followed, and a null at ends the walk for this root.
                for (std::size_t i = 1; at && i < ref.path.size(); ++i) {
                    SceneObject* next = nullptr;
                    for (SceneObject* c : at->children())
                        if (!c->destroying() && c->name() == ref.path[i]) {
                            next = c;
                            break;
                        }
                    at = next;
                }
                if (at) {
                    out.value = ObjectRef(at);
                    break;
                }
            }
            return true;
        }
        case Reference::Root::tag:
            if (SceneObject* o = engine_->find_with_tag(ref.name)) out.value = ObjectRef(o);
            return true;
        case Reference::Root::store: {
            const std::string key = ref.name;
            if (ref.store_kind == "int") {
                out.value = store().get_int(key);
                // The key is captured by copy, because the parsed reference it came from is gone
                // once resolve returns.
                out.write = [key](const Value& v, std::string& e) {
                    if (!v.is_int()) return wrong_kind("an integer", v, e);
                    store().set_int(key, v.as_int());
                    return true;
                };
            } else if (ref.store_kind == "float") {
                out.value = store().get_float(key);
                out.write = [key](const Value& v, std::string& e) {
                    // Whole numbers are accepted too, unlike the int kind above, which takes
                    // integers alone.
                    if (!v.is_number()) return wrong_kind("a number", v, e);
                    store().set_float(key, static_cast<float>(v.as_number()));
                    return true;
                };
            } else {
                out.value = store().get_string(key);
                out.write = [key](const Value& v, std::string& e) {
                    if (!v.is_string()) return wrong_kind("a string", v, e);
                    store().set_string(key, v.as_string());
                    return true;
                };
            }
            return true;
        }
        // A bare word is handled after the switch: first as a prefix such as engine, then as a
        // component type. A prefix therefore hides a component type of the same name.
        case Reference::Root::name:
            break;
    }

    // A prefix such as engine.PROP, installed or known to belong to a kit.
    auto prefix = prefixes_.find(ref.name);
    const bool kit_root = std::any_of(std::begin(kit_roots), std::end(kit_roots),
                                      [&](const KitRoot& k) { return ref.name == k.name; });
    if (prefix != prefixes_.end() || kit_root) {
        // A prefix has no value of its own, so a name must follow directly: engine alone and
        // engine[0] are both refused.
        if (ref.steps.empty() || ref.steps.front().kind != RefStep::Kind::name) {
            error = ref.name + " needs a property: " + ref.name + ".PROP";
            return false;
        }
        const std::string& property = ref.steps.front().name;
        // Arriving here without an installed prefix means the word is in kit_roots, so the loop is
        // sure to find a row and set the error.
        if (prefix == prefixes_.end()) {
            for (const KitRoot& k : kit_roots)
                if (ref.name == k.name)
                    error = ref.name + "." + property +
                            " is not available in this build: " + k.kit + " is not part of it";
            return false;
        }
        std::optional<Value> value = prefix->second.get(property);
        if (!value) {
            error = ref.name + " has no property \"" + property + "\"";
            return false;
        }
        out.value = std::move(*value);
        if (prefix->second.set) {
            // The setter and the property name are copied into the closure, so it does not depend
            // on the parsed reference or on the prefix entry.
            out.write = [set = prefix->second.set, property](const Value& v, std::string& e) {
                return set(property, v, e);
            };
        }
        // The property name was the first step, so resolve carries on from the second. For
        // engine.timeScale nothing is left to do.
        first_step = 1;
        return true;
    }

    const TypeInfo* type = TypeRegistry::get().find(ref.name);
    if (!type) {
        error = "\"" + ref.name +
                "\" is not a component type, a root (store., engine., ...) or a let name ($" +
                ref.name + ")";
        return false;
    }
    if (!type->is_component) {
        error = ref.name + " is not a component type";
        return false;
    }
    // A type that offers its own single instance is asked first; the scene is searched when there
    // is none or it gives null.
    Component* c = type->single_instance ? type->single_instance() : nullptr;
    if (!c) c = engine_->find_component(*type);
    if (c) out.value = ComponentHandle(c);
    out.statics = type;  // static fields stay reachable when no component is there
    return true;
}

// Moves at from its value to the part called name, or fills in error and returns false. For a
// component the order is console property, field, enabled, object, then the properties of its
// object, and the first match hides later ones. It takes i by reference because a keyed property
// uses up two steps.
bool Console::step_name(Place& at, const Reference& ref, std::size_t& i, std::string_view text,
                        std::string& error) {
    const RefStep& step = ref.steps[i];
    // The part of the reference already followed, quoted in errors so the script's author sees
    // where it stopped.
    const std::string so_far(text.substr(0, step.start));
    const std::string& name = step.name;

    if (at.value.is_record()) {
        const ValueRecord& record = at.value.as_record();
        for (std::size_t k = 0; k < record.size(); ++k) {
            if (record[k].first != name) continue;
            Place next;
            next.value = record[k].second;
            if (at.write) {
                // A member is written by copying the record as it was read, changing entry k and
                // passing the whole to the parent's write function. These closures nest: for a
                // reference such as .list[2].count, the record's write calls the list's, which
                // calls the field's. A read-only parent leaves the member read-only.
                next.write = [parent = at.write, whole = at.value, k](const Value& v,
                                                                      std::string& e) {
                    ValueRecord copy = whole.as_record();
                    copy[k].second = v;
                    return parent(Value(std::move(copy)), e);
                };
            }
            at = std::move(next);
            return true;
        }
        error = so_far + " has no field \"" + name + "\"";
        return false;
    }

    if (Component* c = at.value.as_component()) {
        // Tried before the type's own fields, so a registered console property hides a field of
        // the same name.
        if (const ComponentProperty* p = component_property(*c, name)) {
            Place next;
            ComponentHandle handle(c);
            if (p->keyed_get) {
                // The key must be a name step, so the end of the reference or an index after a
                // keyed property is an error. Checking i + 1 first keeps the access within the
                // steps.
                if (i + 1 >= ref.steps.size() || ref.steps[i + 1].kind != RefStep::Kind::name) {
                    error = so_far + "." + name + " needs a name after it: ." + name + ".NAME";
                    return false;
                }
                // Advances i past the key, and the caller's loop then moves on from there. In
                // @Door#Animator.bool.open the words bool and open are handled in this one call.
                const std::string key = ref.steps[++i].name;
                next.value = p->keyed_get(*c, key);
                if (p->keyed_set) {
                    // The handle is tested when the write runs, since the component may have gone
                    // after the reference was resolved.
                    next.write = [handle, set = p->keyed_set, key](const Value& v, std::string& e) {
                        if (!handle) {
                            e = "the component is gone";
                            return false;
                        }
                        return set(*handle.get(), key, v, e);
                    };
                }
            } else {
                next.value = p->get(*c);
                if (p->set) {
                    next.write = [handle, set = p->set](const Value& v, std::string& e) {
                        if (!handle) {
                            e = "the component is gone";
                            return false;
                        }
                        return set(*handle.get(), v, e);
                    };
                }
            }
            at = std::move(next);
            return true;
        }
        if (const FieldInfo* f = c->type().field(name)) {
            at = field_place(c, *f);
            return true;
        }
        // Comes after the field lookup, so a type that declares a field called enabled shows that
        // field here.
        if (name == "enabled") {
            Place next;
            next.value = c->enabled();
            next.write = [handle = ComponentHandle(c)](const Value& v, std::string& e) {
                if (!v.is_bool()) return wrong_kind("true or false", v, e);
                if (!handle) {
                    e = "the component is gone";
                    return false;
                }
                handle.get()->set_enabled(v.as_bool());
                return true;
            };
            at = std::move(next);
            return true;
        }
        if (name == "object") {
            // The new place has no write function: a component cannot be moved to another object
            // by setting this.
            at = Place{};
            at.value = ObjectRef(c->object());
            return true;
        }
        // The object's properties read through any of its components too (timer.active).
        if (object_property(*c->object(), name, at)) return true;
        error = so_far + " (a " + c->type().name + ") has no field or property \"" + name +
                "\"; its fields: " + field_names(c->type());
        return false;
    }

    if (SceneObject* o = at.value.as_object()) {
        // The object's own properties win over component fields, so @Timer.name is the object's
        // name even if one of its components has a field called name.
        if (object_property(*o, name, at)) return true;
        // A field of one of its components, for short: @Timer.text.
        for (const auto& c : o->components()) {
            // The first component with such a field is used. Only declared fields count here;
            // enabled and the console properties need the component named, as in
            // @Door#Animator.bool.open.
            if (const FieldInfo* f = c->type().field(name)) {
                at = field_place(c.get(), *f);
                return true;
            }
        }
        error = so_far + " (an object) has no property \"" + name +
                "\", and none of its components has a field of that name";
        return false;
    }

    // What remains are values without named parts, such as numbers, strings and lists, so the
    // error shows the value itself.
    error = so_far + " is " + at.value.kind_name() + " " + format_value(at.value) +
            "; it has no \"." + name + "\"";
    return false;
}

// Parses the text, gets a starting place from resolve_root and applies the remaining steps one by
// one, each replacing out with the next place. On false, error holds the reason and out may be
// left partway, so callers must not use it. The write functions copy or hold handles to what they
// need, because ref ends with this call.
bool Console::resolve(std::string_view text, Place& out, std::string& error) {
    Reference ref;
    if (!parse_reference(text, ref, error)) return false;
    std::size_t i = 0;
    if (!resolve_root(ref, out, i, error)) return false;
    out.value = live(std::move(out.value));
    for (; i < ref.steps.size(); ++i) {
        const RefStep& step = ref.steps[i];
        const std::string so_far(text.substr(0, step.start));
        // Null is an error just when a step is still to be taken from it; a reference that ends in
        // null resolves normally.
        if (out.value.is_null()) {
            // The root was a component type with no instance in the scene, so a static field can
            // still be read and written through the type.
            if (out.statics && step.kind == RefStep::Kind::name) {
                const FieldInfo* f = out.statics->field(step.name);
                if (f && f->is_static) {
                    out = field_place(nullptr, *f);
                    // Skips the clean-up at the end of the loop body, as field_place has already
                    // replaced the whole place.
                    continue;
                }
                error = "no " + out.statics->name +
                        " is in the scene, and it has no static field \"" + step.name + "\"";
                return false;
            }
            error = so_far + " is null, so " + std::string(text.substr(step.start)) +
                    " cannot be reached";
            return false;
        }
        switch (step.kind) {
            case RefStep::Kind::name:
                if (!step_name(out, ref, i, text, error)) return false;
                break;
            case RefStep::Kind::index: {
                if (!out.value.is_list()) {
                    error = so_far + " is " + out.value.kind_name() +
                            ", not a list; [i] needs a list" +
                            (out.value.is_object() ? " (children are .child[i])" : "");
                    return false;
                }
                const ValueList& list = out.value.as_list();
                // A negative index would turn into a huge unsigned number and be refused by the
                // test below, while the message still prints the index as written.
                const auto index = static_cast<std::size_t>(step.index);
                if (index >= list.size()) {
                    error = so_far + " has " + std::to_string(list.size()) +
                            " elements; there is no [" + std::to_string(step.index) + "]";
                    return false;
                }
                Place next;
                next.value = list[index];
                if (out.write) {
                    // Writes one element by way of the whole list: setting [1] to 9 in a list read
                    // as 1, 2, 3 passes 1, 9, 3 to the parent's write function. Lists without one,
                    // such as child, give elements that cannot be set.
                    next.write = [parent = out.write, whole = out.value, index](const Value& v,
                                                                                std::string& e) {
                        ValueList copy = whole.as_list();
                        copy[index] = v;
                        return parent(Value(std::move(copy)), e);
                    };
                }
                out = std::move(next);
                break;
            }
            case RefStep::Kind::component: {
                SceneObject* o = out.value.as_object();
                if (!o) {
                    error = so_far + " is " + out.value.kind_name() + "; #" + step.name +
                            " needs an object or component";
                    return false;
                }
                // An unknown type name is an error, whereas a known type that the object lacks
                // gives null below. A spelling mistake is thus told apart from a missing
                // component.
                const TypeInfo* type = TypeRegistry::get().find(step.name);
                if (!type || !type->is_component) {
                    error = "\"" + step.name + "\" is not a component type";
                    return false;
                }
                Component* c = o->get_component(*type);
                // Clears the old write function too, so the component reference itself cannot be
                // set, though its fields can.
                out = Place{};
                if (c) out.value = ComponentHandle(c);
                break;
            }
        }
        // Checked after every step, so an object being destroyed also stops a reference that
        // merely passes through it.
        out.value = live(std::move(out.value));
        // The type fallback belongs to the root alone. After one step a null is simply null, and
        // static fields are no longer offered.
        out.statics = nullptr;
    }
    return true;
}

// For commands that need an object and not just a value. Here null is an error, unlike in resolve,
// so out is usable whenever this returns true. The message tells a null result apart from a value
// of another kind.
bool Console::resolve_object(std::string_view reference, SceneObject*& out, std::string& error) {
    Place place;
    if (!resolve(reference, place, error)) return false;
    out = place.value.as_object();
    if (out) return true;
    error =
        std::string(reference) +
        (place.value.is_null() ? " is null"
                               : std::string(" is ") + place.value.kind_name() + ", not an object");
    return false;
}

}  // namespace engine
