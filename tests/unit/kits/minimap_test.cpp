// What the minimap shows: icons placed and turned relative to its target, removal that
// takes effect at once, and the display canvas that hides it all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "kits/minimap/minimap.hpp"
#include "kits/minimap/register_minimap.hpp"

using kits::Minimap;
using kits::MinimapIcon;
using kits::MinimapItem;

namespace {

// Checks which icons a minimap reports, and where, by reading contents(), icon_count() and shown()
// after changes to a small scene. SetUp places a police car that is both the map's target and an
// item of its own, so counts are one higher than the items a test adds. Items are never handed to
// the map: adding the component to an object in the world is enough for contents() to list it. The
// map has a range of 50 and a canvas as its display, and that canvas decides whether anything is
// shown.
class MinimapTest : public ::testing::Test {
protected:
    void SetUp() override {
        kits::register_minimap_types();
        // The police car at (10, 0, 10) facing +X, the map on its own object, as in the scene.
        car = world.create_object("Police");
        car->set_position({10, 0, 10});
        car->set_euler_angles({0, 90, 0});
        car->add_component<MinimapItem>()->icon = "police";
        engine::SceneObject* map_object = world.create_object("Mini_Map");
        world.create_object("Frame", map_object);
        canvas = world.create_object("Display", map_object)->add_component<engine::Canvas>();
        map = map_object->add_component<Minimap>();
        map->target = car;
        map->display = canvas;
        map->range = 50.0f;
    }

    // The icon gets the same name as the object, so a test can look an icon up by name and then
    // check that it points back to the right object.
    MinimapItem* add_item(const std::string& name, glm::vec3 at, float heading) {
        engine::SceneObject* o = world.create_object(name);
        o->set_position(at);
        o->set_euler_angles({0, heading, 0});
        auto* item = o->add_component<MinimapItem>();
        item->icon = name;
        return item;
    }

    // The result points into the vector passed in. With a temporary such as map->contents() it may
    // only be compared with nullptr in the same expression; a test that reads the icon's fields
    // must keep the vector alive first.
    const MinimapIcon* find(const std::vector<MinimapIcon>& icons, const std::string& icon) {
        for (const MinimapIcon& i : icons)
            if (i.icon == icon) return &i;
        return nullptr;
    }

    engine::Engine world;
    engine::SceneObject* car = nullptr;
    engine::Canvas* canvas = nullptr;
    Minimap* map = nullptr;
};

struct PlaceCase {
    const char* icon;
    glm::vec3 at;
    float heading;
    glm::vec2 turned_offset;  // the car's heading up
    float turned_heading;
    glm::vec2 north_offset;  // world +Z up
    bool in_range;
};

TEST_F(MinimapTest, IconsArePlacedAndTurnedRelativeToTheTarget) {
    // The car faces +X, so its right is -Z. "behind-left" lies at (-10, 10) from the car in world
    // X and Z: 10 against the facing and 10 to the left give (-10, -10), and its heading is 0 - 90
    // = -90. "far" is 70 away, beyond the range of 50, and its heading 300 - 90 = 210 wraps to
    // -150.
    const std::vector<PlaceCase> cases = {
        {"ahead", {30, 0, 10}, 90, {0, 20}, 0, {20, 0}, true},
        {"right", {10, 0, 0}, 135, {10, 0}, 45, {0, -10}, true},
        {"behind-left", {0, 0, 20}, 0, {-10, -10}, -90, {-10, 10}, true},
        {"far", {10, 0, 80}, 300, {-70, 0}, -150, {0, 70}, false},
    };
    for (const PlaceCase& c : cases) add_item(c.icon, c.at, c.heading);

    for (bool turned : {true, false}) {
        map->rotate_with_target = turned;
        const std::vector<MinimapIcon> icons = map->contents();
        // The extra one is the car's own icon. "far" counts too: an item out of range stays in the
        // list and is only marked by in_range.
        ASSERT_EQ(icons.size(), cases.size() + 1);
        EXPECT_EQ(icons[0].icon, "police") << "in order of creation";
        EXPECT_NEAR(glm::length(icons[0].offset), 0.0f, 1e-4f) << "the target is the centre";
        for (const PlaceCase& c : cases) {
            const MinimapIcon* i = find(icons, c.icon);
            ASSERT_NE(i, nullptr) << c.icon;
            const glm::vec2 want = turned ? c.turned_offset : c.north_offset;
            EXPECT_NEAR(i->offset.x, want.x, 1e-3f) << c.icon << (turned ? " turned" : " north up");
            EXPECT_NEAR(i->offset.y, want.y, 1e-3f) << c.icon << (turned ? " turned" : " north up");
            // With north up the heading is the item's own, wrapped past 180 into the negative
            // half: 300 is expected as -60.
            const float heading =
                turned ? c.turned_heading : (c.heading > 180 ? c.heading - 360 : c.heading);
            EXPECT_NEAR(i->heading, heading, 1e-3f) << c.icon;
            EXPECT_EQ(i->in_range, c.in_range) << c.icon;
            EXPECT_EQ(i->object.get()->name(), c.icon);
        }
    }
}

TEST_F(MinimapTest, ARemovedIconIsGoneAtOnceAndStaysGone) {
    MinimapItem* biker = add_item("biker", {20, 0, 10}, 0);
    world.frame(0.02);
    ASSERT_NE(find(map->contents(), "biker"), nullptr);

    biker->remove_icon();
    EXPECT_EQ(find(map->contents(), "biker"), nullptr) << "the same frame no longer shows it";
    EXPECT_TRUE(biker->removed());
    biker->object()->set_active(false);
    biker->object()->set_active(true);
    EXPECT_FALSE(biker->shown()) << "reactivating does not bring a removed icon back";
    // Only the police car's icon is left.
    EXPECT_EQ(map->icon_count(), 1);
}

TEST_F(MinimapTest, OnlyLiveItemsAreShown) {
    MinimapItem* station = add_item("station", {0, 0, 0}, 0);
    MinimapItem* biker = add_item("biker", {5, 0, 5}, 0);
    // The three are the car, the station and the biker. live_items() takes no world or map, so its
    // size is exact only while no other items are live in the process.
    EXPECT_EQ(kits::minimap::live_items().size(), 3u);

    station->object()->set_active(false);
    EXPECT_EQ(find(map->contents(), "station"), nullptr) << "an inactive object shows no icon";
    station->object()->set_active(true);
    EXPECT_NE(find(map->contents(), "station"), nullptr);

    // Destruction shows in two steps: the icon is gone from contents() at once, while the entry in
    // live_items() is checked only after the next frame.
    world.destroy(biker->object());
    EXPECT_EQ(find(map->contents(), "biker"), nullptr) << "gone as soon as it is destroyed";
    world.frame(0.02);
    EXPECT_EQ(kits::minimap::live_items().size(), 2u) << "and out of the live list once removed";
}

TEST_F(MinimapTest, AHiddenDisplayShowsNothing) {
    add_item("biker", {20, 0, 10}, 0);
    EXPECT_TRUE(map->shown());
    canvas->set_enabled(false);  // what the director's "hide the minimap" does
    EXPECT_FALSE(map->shown());
    EXPECT_TRUE(map->contents().empty());
    // show(true) undoes a set_enabled(false) made directly on the canvas, because both work on the
    // same switch.
    map->show(true);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(map->icon_count(), 2);

    // The canvas is still enabled here, so the hidden result below can only come from the map
    // component.
    map->display = nullptr;  // without a canvas the component itself is the switch
    map->show(false);
    EXPECT_FALSE(map->shown());
    EXPECT_TRUE(map->contents().empty());
}

TEST_F(MinimapTest, TheGameRemovesIconsByName) {
    MinimapItem* biker = add_item("biker", {20, 0, 10}, 0);
    const engine::TypeInfo* type = engine::TypeRegistry::get().find("MinimapItem");
    ASSERT_NE(type, nullptr);
    const engine::OperationInfo* remove = type->operation("remove_icon");
    ASSERT_NE(remove, nullptr);
    // remove_icon takes no argument, so an empty Value is passed. The effect is read back through
    // the reflected fields without a frame in between.
    remove->invoke(*biker, engine::Value());
    EXPECT_TRUE(engine::values_equal(type->field("removed")->get(biker), engine::Value(true)));
    EXPECT_TRUE(engine::values_equal(type->field("shown")->get(biker), engine::Value(false)));
    const engine::TypeInfo* map_type = engine::TypeRegistry::get().find("Minimap");
    ASSERT_NE(map_type, nullptr);
    EXPECT_TRUE(engine::values_equal(map_type->field("icon_count")->get(map), engine::Value(1)));
}

}  // namespace
