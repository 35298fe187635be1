// The heads-up displays at the shapes of screen players have: 16:9, a tall phone's 19.5:9
// and a tablet's 4:3. On each, no two controls a player can see (nor a control and the
// minimap) lie over one another, and none lies under a banner ad, unless one holds the other
// (a tick on its button). The game
// runs headless through the console, the built-in player bringing the HUD out.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/console/console.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/image.hpp"
#include "game/core/Settings.hpp"
#include "game/register_game.hpp"
#include "game/world_setup.hpp"
#include "host/ad_overlays.hpp"
#include "host/ui_tree.hpp"
#include "kits/minimap/minimap.hpp"

namespace {

// Brings the HUD out by running console commands, then measures its controls at several screen
// shapes. A Screen holds the commands for one situation, and HudLayout runs once for each. The
// script runs a single time per test, and the same world is then laid out again for each Shape.
// The controls are picked out of the interface's elements, compared pair by pair, and then
// compared with the banner ads.
struct Screen {
    const char* name;
    std::vector<const char*> script;
};

// The store values are set before load so that the scene finds them when it starts. Frames after a
// late change give the interface time to follow it.
const std::vector<Screen> screens = {
    {"chase_manual",
     {"reset", "set store.int.mode 1", "set store.int.view 1", "set store.int.Simulation_lvl 0",
      "load \"Game Play\"", "autoplay on", "run 8"}},
    {"chase_automatic",
     {"reset", "set store.int.mode 1", "set store.int.view 1", "set store.int.Simulation_lvl 0",
      "load \"Game Play\"", "autoplay on", "run 8", "call GameManager Set_Acceleration 1",
      "frames 2"}},
    {"sniper_scope",
     {"reset", "set store.int.mode 3", "set store.int.view 1", "set store.int.Shooting_lvl 4",
      "set store.int.Unlock_shooting 4", "load \"Game Play\"", "autoplay on", "run 8",
      "set weapon.zooming true", "frames 2"}},
};

struct Shape {
    const char* name;
    glm::vec2 size;
};
// The height stays at 720 and the width alone changes: 1560 / 720 is 19.5 / 9.
const Shape shapes[] = {{"16x9", {1280, 720}}, {"19.5x9", {1560, 720}}, {"4x3", {960, 720}}};

// Climbs from inner through its parents, so any depth of nesting counts, and an object holds
// itself.
bool holds(const engine::SceneObject* outer, const engine::SceneObject* inner) {
    for (const engine::SceneObject* at = inner; at; at = at->parent())
        if (at == outer) return true;
    return false;
}

// Shared area in square pixels. Each side is clamped to zero before the product, since boxes apart
// on both axes would otherwise multiply two negatives into a positive area. Sides of 10 and 50 in
// common give 500.
float overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
    return std::max(0.0f, hi.x - lo.x) * std::max(0.0f, hi.y - lo.y);
}

class HudLayout : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        engine::Logger::get().set_echo(false);
        game::register_types();
        game::set_content_dir(POLICE_TEST_CONTENT_DIR);
        engine::set_store(engine::ProgressStore::in_memory());
    }
    void TearDown() override { engine::reset_process(); }
};

TEST_P(HudLayout, VisibleControlsKeepClearOfEachOtherAndOfBanners) {
    const engine::SceneLibrary library(POLICE_TEST_CONTENT_DIR);
    std::ostringstream out;
    // The lambda refers to library and the console writes to out, so both are declared first and
    // outlive it.
    engine::Console console([&] { return game::make_world(library); }, out);
    for (const char* line : GetParam().script) {
        const engine::Outcome done = console.run_line(line, 0);
        // Stops at the first command that fails, because a half-run script would leave some other
        // screen to be measured.
        ASSERT_EQ(done.kind, engine::Outcome::Kind::ok) << line << ": " << done.message;
    }
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        // The controls a player sees and the minimap; the full-screen aiming surface lies
        // under them all.
        std::vector<host::UiElement> controls;
        for (const host::UiElement& e : host::ui_elements(console.engine(), shape.size)) {
            const auto* image = e.object->get_component<engine::Image>();
            // A control without an image, or with a wholly transparent one, counts as unseen. The
            // minimap is let in below without this test.
            const bool seen = image && image->enabled() && image->alpha > 0.0f;
            const bool everywhere =
                e.rect.size.x * e.rect.size.y > 0.5f * shape.size.x * shape.size.y;
            const bool map = e.object->get_component<kits::Minimap>() != nullptr;
            if ((host::is_control(*e.object) && seen && !everywhere) || map) controls.push_back(e);
        }
        // Guards against an empty pass: with no controls the loops below would compare nothing and
        // succeed.
        EXPECT_GE(controls.size(), 4u) << "the HUD is not out";
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const host::UiElement &a = controls[i], &b = controls[j];
                if (holds(a.object, b.object) || holds(b.object, a.object)) continue;
                // Less than one square pixel is let through, so edges that merely touch do not
                // fail on rounding.
                EXPECT_LT(overlap(a.rect, b.rect), 1.0f)
                    << a.object->name() << " and " << b.object->name() << " overlap";
            }
        for (const kits::ads::Overlay& ad : kits::ads::overlays()) {
            if (ad.full_screen) continue;
            const host::Box w = host::AdOverlays::banner_box(ad, shape.size);
            // A banner's box measures y down from the top, the interface's rects up from the
            // bottom. A banner 50 high at y 0 on a 720 screen therefore starts at 670.
            const engine::ScreenRect banner{{w.x, shape.size.y - w.y - w.h}, {w.w, w.h}};
            for (const host::UiElement& c : controls)
                EXPECT_LT(overlap(c.rect, banner), 1.0f)
                    << c.object->name() << " lies under the banner " << ad.label;
        }
    }
}

// The Screen's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayout, ::testing::ValuesIn(screens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
