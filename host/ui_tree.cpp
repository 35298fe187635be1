/*
 * Flattens the scene's interface into one list in drawing order and finds what a tap lands on by
 * reading that list backwards. `ui_elements` picks and sorts the root canvases, then `walk` adds
 * each visible subtree with its resolved rectangles. `control_at` needs the list in that order,
 * because the last match counts as the topmost.
 */
#include "host/ui_tree.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/drag.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace host {

namespace {

bool has_type(const engine::SceneObject& o, const char* name) {
    for (const auto& c : o.components())
        if (c->type().name == name) return true;
    return false;
}

// Parents go in before their children, so a child is drawn over its parent and hit before it. An
// object without a Rect passes its parent's rectangle on unchanged.
void walk(engine::SceneObject& o, const engine::ScreenRect& parent, int depth,
          std::vector<UiElement>& out) {
    if (!o.active_self()) return;
    // Depth 0 is left out because `ui_elements` has already tested the root canvas with `drawn()`.
    if (const auto* canvas = o.get_component<engine::Canvas>();
        canvas && depth > 0 && !canvas->enabled())
        return;
    const auto* rect = o.get_component<engine::Rect>();
    const engine::ScreenRect here = rect ? rect->resolve(parent) : parent;
    out.push_back({&o, here, depth});
    for (engine::SceneObject* child : o.children()) walk(*child, here, depth + 1, out);
}

}  // namespace

std::vector<UiElement> ui_elements(const engine::Engine& world, glm::vec2 screen) {
    std::vector<engine::SceneObject*> canvases;
    for (engine::SceneObject* root : world.roots()) {
        const auto* canvas = root->get_component<engine::Canvas>();
        if (canvas && canvas->drawn()) canvases.push_back(root);
    }
    // The sort must be stable, or canvases with equal `sort_order` could lose their scene order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](engine::SceneObject* a, engine::SceneObject* b) {
                         return a->get_component<engine::Canvas>()->sort_order <
                                b->get_component<engine::Canvas>()->sort_order;
                     });
    std::vector<UiElement> out;
    const engine::ScreenRect full{{0.0f, 0.0f}, screen};
    for (engine::SceneObject* c : canvases) walk(*c, full, 0, out);
    return out;
}

bool is_control(const engine::SceneObject& o) {
    return o.get_component<engine::Button>() || o.get_component<engine::Slider>() ||
           engine::receives_drags(o) || has_type(o, "ControlButton") || has_type(o, "GasPedal");
}

bool catches_taps(const engine::SceneObject& o) {
    if (is_control(o)) return true;
    // A fully transparent picture lets taps through, unless its object is also a control.
    if (const auto* image = o.get_component<engine::Image>();
        image && image->enabled() && image->alpha > 0.0f)
        return true;
    const auto* text = o.get_component<engine::Text>();
    return text && text->enabled() && !text->text.empty();
}

engine::SceneObject* control_at(const std::vector<UiElement>& elements, glm::vec2 point,
                                bool* blocked) {
    if (blocked) *blocked = false;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->rect.contains(point) || !catches_taps(*it->object)) continue;
        if (blocked) *blocked = true;
        // A label drawn over a button catches the tap itself, and this climb finds the button.
        // With no control above, the result is null while `blocked` stays true.
        for (engine::SceneObject* at = it->object; at; at = at->parent())
            if (is_control(*at)) return at;
        return nullptr;
    }
    return nullptr;
}

}  // namespace host
