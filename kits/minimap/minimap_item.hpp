#pragma once
// An icon on the minimap that follows its object's position and heading. Every created
// item is in one live list that the Minimap display reads; removing the icon takes it off
// the map at once, so a caught biker or the reached station is gone from the very frame
// that removed it.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace kits {

class MinimapItem : public engine::Component {
public:
    std::string icon = "dot";           // picture name the renderer draws
    glm::vec3 color{1.0f, 1.0f, 1.0f};  // tint, 0..1 per channel
    float size = 1.0f;                  // relative to the renderer's standard icon size
    bool turns = true;                  // the icon turns with its object's heading

    // Takes the icon off the minimap for good; the object itself is untouched.
    void remove_icon();
    bool removed() const { return removed_; }
    // On the map now: not removed, and its object live in the world.
    bool shown() const;

    ~MinimapItem() override;
    void on_create() override;
    void on_destroy() override;

    static void describe(engine::Describe<MinimapItem>& d) {
        d.field("icon", &MinimapItem::icon)
            .field("color", &MinimapItem::color)
            .field("size", &MinimapItem::size)
            .field("turns", &MinimapItem::turns)
            .property("removed", &MinimapItem::removed)
            .property("shown", &MinimapItem::shown)
            .operation("remove_icon", &MinimapItem::remove_icon);
    }

private:
    void leave_list();
    bool removed_ = false;
};

namespace minimap {
// Every item created and not yet destroyed, in order of creation; shown or not.
const std::vector<MinimapItem*>& live_items();
}  // namespace minimap

}  // namespace kits
