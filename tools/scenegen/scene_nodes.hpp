#pragma once
// The pieces a generated scene is made of: objects with their placement, rectangle,
// components and children, written into scene-file JSON in one fixed key order, and the
// few value helpers (numbers rounded to millimetres, vectors, "#id" references, button
// bindings) the scene tables use.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tools/scenegen/json_layout.hpp"

namespace scenegen {

// Rounded to 1/1000; whole values are written as integers, so 12.0 reads "12".
Json num(double value);
Json vec(glm::vec3 v);
Json vec(glm::vec2 v);
Json vec(glm::vec4 v);
Json id_ref(std::string_view id);  // "#id"
Json id_refs(const std::vector<std::string>& ids);

// One component: {"type", "enabled" (only when false), "fields" (only when there are some)}.
Json component(std::string_view type, Json fields = Json::object(), bool enabled = true);
// A button binding to an operation of the director.
Json director_call(std::string_view operation, Json argument = nullptr);
// A binding to the published instance of `component` (a manager kept across scene loads).
Json instance_call(std::string_view component, std::string_view operation);

struct Rect {
    glm::vec4 anchor{0.5f, 0.5f, 0.5f, 0.5f};
    glm::vec2 offset{0.0f};
    glm::vec2 size{100.0f};
};
// Anchored at one point of the parent (0..1 per axis), its centre `offset` away from it.
Rect at_anchor(float ax, float ay, glm::vec2 offset, glm::vec2 size);
Rect full_screen();

class Node {
public:
    Node(std::string id, std::string name) : id_(std::move(id)), name_(std::move(name)) {}

    Node& tag(std::string_view tag);
    Node& layer(int layer);  // physics layer of the object's colliders
    Node& inactive();
    Node& active(bool on);
    Node& at(glm::vec3 position, glm::vec3 rotation = glm::vec3(0.0f));
    Node& scaled(glm::vec3 scale);
    Node& rect(const Rect& r);
    Node& add(Json component);
    // Sets one field of the component of `type` added before; a missing one is a generator bug.
    Node& set_field(std::string_view type, std::string_view field, Json value);
    Node& child(Node child);

    const std::string& id() const { return id_; }
    const std::string& name() const { return name_; }
    bool is_active() const { return active_; }
    const std::vector<Node>& children() const { return children_; }

    Json to_json() const;

private:
    std::string id_, name_, tag_;
    int layer_ = 0;
    bool active_ = true;
    glm::vec3 position_{0.0f}, rotation_{0.0f}, scale_{1.0f};
    bool has_rect_ = false;
    Rect rect_;
    std::vector<Json> components_;
    std::vector<Node> children_;
};

}  // namespace scenegen
