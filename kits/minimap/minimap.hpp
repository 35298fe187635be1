#pragma once
// The minimap display: centred on a target object and, by default, turned so the target's
// heading points up. What it shows is worked out when asked, from the live items as they
// are at that moment, so a removed icon or a hidden display is reflected at once.
//
// Map coordinates: x to the right of the display, y up it, in world units from the target.
// Unturned, x is world +X and y world +Z. Turned, y is the target's forward and x its right.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/canvas.hpp"
#include "kits/minimap/minimap_item.hpp"

namespace kits {

struct MinimapIcon {
    engine::ObjectRef object;  // the item's object
    std::string icon;
    glm::vec3 color{1.0f};
    float size = 1.0f;
    glm::vec2 offset{0.0f};  // map coordinates, world units from the target
    float heading = 0.0f;    // degrees clockwise from the display's up; 0 for items that don't turn
    bool in_range = false;   // within `range` on both map axes
};

class Minimap : public engine::Component {
public:
    engine::ObjectRef target;        // what the map centres on; none: the world origin
    float range = 100.0f;            // world units from the centre to the display's edge
    bool rotate_with_target = true;  // the target's heading points up
    engine::ComponentRef<engine::Canvas> display;  // the drawing surface; none: this component

    // The display is drawn (its canvas enabled and active), or without one this component is live.
    bool shown() const;
    // Enables or disables the display canvas (this component, without one).
    void show(bool on);

    // What the map shows now, in order of item creation; empty while hidden.
    std::vector<MinimapIcon> contents() const;
    int icon_count() const { return static_cast<int>(contents().size()); }

    static void describe(engine::Describe<Minimap>& d) {
        d.field("target", &Minimap::target)
            .field("range", &Minimap::range)
            .field("rotate_with_target", &Minimap::rotate_with_target)
            .field("display", &Minimap::display)
            .property("shown", &Minimap::shown)
            .property("icon_count", &Minimap::icon_count)
            .operation("show", &Minimap::show);
    }
};

}  // namespace kits
