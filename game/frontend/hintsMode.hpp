#pragma once
// A hint panel that shows one of its four hints, drawn at random each time it opens.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

class hintsMode : public engine::Component {
public:
    std::vector<engine::ObjectRef> hints;  // one object per hint
    int h = 0;                             // the hint on show

    void on_enable() override;

    static void describe(engine::Describe<hintsMode>& d);
};

namespace game::menu {
// Draws h from 0 up to `count` - 1 and shows only hint h of `hints`. A list too short for
// the draw shows none, with a warning naming `owner`.
void show_random_hint(const engine::Component& owner, std::vector<engine::ObjectRef>& hints,
                      int count, int& h);
}  // namespace game::menu
