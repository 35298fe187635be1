/*
 * Builds a scene as a tree of nodes in memory and turns it into JSON. The setters return the node
 * itself, so an object is described in one chain, and child() takes a finished node, so trees grow
 * from the leaves up. to_json() then walks the tree recursively and leaves out most values that
 * equal their defaults. Objects point at each other by "#id" strings, and nothing here checks that
 * such an id exists.
 */
#include "tools/scenegen/scene_nodes.hpp"

#include <cmath>
#include <cstdint>

namespace scenegen {

Json num(double value) {
    // Also removes the noise of widened floats: 0.1f arrives as 0.10000000149 and leaves as 0.1.
    const double rounded = std::round(value * 1000.0) / 1000.0;
    // The bound keeps the cast inside the 64-bit range; larger values, infinities and NaN stay
    // floating point.
    if (rounded == std::floor(rounded) && std::abs(rounded) < 1e15)
        return static_cast<std::int64_t>(rounded);
    return rounded;
}

Json vec(glm::vec3 v) {
    return Json::array({num(v.x), num(v.y), num(v.z)});
}
Json vec(glm::vec2 v) {
    return Json::array({num(v.x), num(v.y)});
}
Json vec(glm::vec4 v) {
    return Json::array({num(v.x), num(v.y), num(v.z), num(v.w)});
}

Json id_ref(std::string_view id) {
    return "#" + std::string(id);
}

Json id_refs(const std::vector<std::string>& ids) {
    Json out = Json::array();
    for (const std::string& id : ids) out.push_back(id_ref(id));
    return out;
}

Json component(std::string_view type, Json fields, bool enabled) {
    Json c = Json::object();
    c["type"] = type;
    if (!enabled) c["enabled"] = false;
    // A null `fields` counts as empty too.
    if (!fields.empty()) c["fields"] = std::move(fields);
    return c;
}

Json director_call(std::string_view operation, Json argument) {
    Json b = Json::object();
    b["target"] = id_ref("GameManager");
    b["component"] = "GameManager";
    b["operation"] = operation;
    if (!argument.is_null()) b["argument"] = std::move(argument);
    return b;
}

Json instance_call(std::string_view component, std::string_view operation) {
    // Each inner pair starts with a string, so the braces make an object, not an array.
    return Json{{"instance", true}, {"component", component}, {"operation", operation}};
}

Rect at_anchor(float ax, float ay, glm::vec2 offset, glm::vec2 size) {
    // Both ends of the anchor are the same point, which is why to_json() writes a size for it.
    return Rect{{ax, ay, ax, ay}, offset, size};
}

Rect full_screen() {
    return Rect{{0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

Node& Node::tag(std::string_view tag) {
    tag_ = tag;
    return *this;
}
Node& Node::layer(int layer) {
    layer_ = layer;
    return *this;
}
Node& Node::inactive() {
    return active(false);
}
Node& Node::active(bool on) {
    active_ = on;
    return *this;
}
Node& Node::at(glm::vec3 position, glm::vec3 rotation) {
    position_ = position;
    rotation_ = rotation;
    return *this;
}
Node& Node::scaled(glm::vec3 scale) {
    scale_ = scale;
    return *this;
}
Node& Node::rect(const Rect& r) {
    has_rect_ = true;
    rect_ = r;
    return *this;
}
Node& Node::add(Json component) {
    components_.push_back(std::move(component));
    return *this;
}
// Changes only the first component of that type. Indexing "fields" creates the object when
// component() left it out.
Node& Node::set_field(std::string_view type, std::string_view field, Json value) {
    for (Json& c : components_) {
        if (c.at("type") == type) {
            c["fields"][std::string(field)] = std::move(value);
            return *this;
        }
    }
    throw std::logic_error("scenegen: " + id_ + " has no " + std::string(type));
}
// The child is stored by value, so later changes to the caller's own node do not reach the tree.
Node& Node::child(Node child) {
    children_.push_back(std::move(child));
    return *this;
}

Json Node::to_json() const {
    Json o = Json::object();
    if (!id_.empty()) o["id"] = id_;
    o["name"] = name_;
    if (!tag_.empty()) o["tag"] = tag_;
    if (layer_ != 0) o["layer"] = layer_;
    if (!active_) o["active"] = false;
    Json t = Json::object();
    // The test uses the unrounded value, so an offset of 0.0001 is still written, as zeros.
    if (position_ != glm::vec3(0.0f)) t["position"] = vec(position_);
    if (rotation_ != glm::vec3(0.0f)) t["rotation"] = vec(rotation_);
    if (scale_ != glm::vec3(1.0f)) t["scale"] = vec(scale_);
    if (!t.empty()) o["transform"] = std::move(t);
    if (has_rect_) {
        Json r = Json::object();
        // The anchor holds the low ends in x and y and the high ends in z and w; full_screen()
        // differs on both axes and so gets no size.
        r["anchor"] = vec(rect_.anchor);
        if (rect_.offset != glm::vec2(0.0f)) r["offset"] = vec(rect_.offset);
        // A stretched axis takes its size from the anchors; only point anchors need one.
        if (rect_.anchor.x == rect_.anchor.z || rect_.anchor.y == rect_.anchor.w)
            r["size"] = vec(rect_.size);
        o["rect"] = std::move(r);
    }
    if (!components_.empty()) o["components"] = components_;
    if (!children_.empty()) {
        Json list = Json::array();
        for (const Node& c : children_) list.push_back(c.to_json());
        o["children"] = std::move(list);
    }
    return o;
}

}  // namespace scenegen
