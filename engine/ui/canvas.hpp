#pragma once
// The root of a group of UI elements. The group is drawn while the component is enabled
// and its object active; canvases with a higher sort_order are drawn over lower ones.
#include "engine/core/component.hpp"

namespace engine {

class Canvas : public Component {
public:
    int sort_order = 0;

    bool drawn() const { return active_and_enabled(); }

    static void describe(Describe<Canvas>& d) { d.field("sort_order", &Canvas::sort_order); }
};

}  // namespace engine
