// The analytics event catalogue, screen by screen: each case sets the store, loads a scene
// of the game's own content, runs the player's choices by their operation names and expects
// exactly these events, in order (a loss is the director's time-out step, waitforloose). The last
// cases are the catalogue's three edge cases.
#include "engine/core/registry.hpp"
#include "engine/store/progress_store.hpp"
#include "tests/unit/ads/ads_world.hpp"

namespace {

// One action of a case: either an operation invoked on a live component, or a value written to a
// static field, which needs no component to be found.
struct Step {
    const char* type;  // the component, by its registered name
    const char* op;    // an operation, or a static field when `set` is true
    engine::Value arg = {};
    bool set = false;
};

// One row of the catalogue. The store values are in place before the scene loads, and the events
// must match in number and order, so an extra event fails a case as surely as a missing one.
struct Case {
    const char* name;
    const char* scene;
    std::vector<std::pair<std::string, int>> store;
    bool count_setup;  // the scene's own events on loading and its first frame are part of it
    std::vector<Step> steps;
    std::vector<std::string> events;
};

class EventCatalogue : public ads_test::AdsWorld {
protected:
    // Finds the component by name on each step, so steps bind the way named callers do and a
    // renamed operation fails with its name. A failed ASSERT leaves only this helper, so the test
    // goes on to the next step.
    void play(const Step& s) {
        if (s.set) {
            ASSERT_TRUE(game::late_bound::set(s.type, s.op, s.arg)) << s.type << "." << s.op;
            return;
        }
        engine::Component* target = game::late_bound::find(s.type);
        ASSERT_NE(target, nullptr) << s.type;
        const engine::OperationInfo* op = target->type().operation(s.op);
        ASSERT_NE(op, nullptr) << s.type << "." << s.op;
        op->invoke(*target, s.arg);
    }
};

Step call(const char* type, const char* op, engine::Value arg = {}) {
    return {type, op, std::move(arg)};
}
Step director(const char* op) {
    return call("GameManager", op);
}
Step menu(const char* op, engine::Value arg = {}) {
    return call("MenuManager", op, std::move(arg));
}
// Choosing a tile only writes the static field that Simulation_mode acts on, so a tile step has to
// come before the menu call it is meant for.
Step tile(int code) {
    return {"NewMainMenuScriptF", "modevalue", engine::Value(code), true};
}

TEST_F(EventCatalogue, EachChoiceLogsItsEventAndNothingElse) {
    using Store = std::vector<std::pair<std::string, int>>;
    // Modes 1 and 2 are the chase by day and by night, 3 and 4 the sniper by day and by night, and
    // each outcome takes its number from that mode's own level key. The night chase win stores 3
    // for day and 6 for night and expects carlvlwin6. A step may log nothing: setting_Cross adds
    // no event, so four menu steps give three. A link's parameter can differ from its event:
    // "bikegame" logs bike2game.
    const Case cases[] = {
        // ---- "Game Play": set-up, controls and overlays, outcomes
        {"chase by day set-up",
         "Game Play",
         Store{{"mode", 1}, {"view", 1}, {"SelectedCar", 3}},
         true,
         {},
         {"day", "car_3_selected"}},
        {"sniper at night set-up",
         "Game Play",
         Store{{"mode", 4}, {"view", 2}, {"SelectedHeli", 1}},
         true,
         {},
         {"night", "heli_1_selected"}},
        {"pause and resume",
         "Game Play",
         Store{{"mode", 1}},
         false,
         {director("Pause"), director("resume")},
         {"pause", "resume"}},
        {"settings in play",
         "Game Play",
         Store{{"mode", 1}},
         false,
         {director("setting")},
         {"settings_pause"}},
        {"overlays",
         "Game Play",
         Store{{"mode", 1}},
         false,
         {director("replay"), director("home"), director("next")},
         {"replay", "home", "next"}},
        {"chase day win",
         "Game Play",
         Store{{"mode", 1}, {"Simulation_lvl", 4}},
         false,
         {director("winner")},
         {"carlvlwin4"}},
        {"chase night win",
         "Game Play",
         Store{{"mode", 2}, {"Simulation_lvl", 3}, {"Simulation_lvl_night", 6}},
         false,
         {director("winner")},
         {"carlvlwin6"}},
        {"sniper day win",
         "Game Play",
         Store{{"mode", 3}, {"Shooting_lvl", 2}},
         false,
         {director("winner")},
         {"helilvlwin2"}},
        {"sniper night loss",
         "Game Play",
         Store{{"mode", 4}, {"Shooting_lvl_night", 5}},
         false,
         {director("waitforloose")},
         {"helilvllose5"}},
        // ---- "Main Menu"
        {"menu settings and exit",
         "Main Menu",
         Store{},
         false,
         {menu("setting"), menu("setting_Cross"), menu("quit"), menu("no")},
         {"settings", "exit", "exitno"}},
        {"open tiles",
         "Main Menu",
         Store{{"SimulationNightUnlocked", 1},
               {"ShootingDayUnlocked", 1},
               {"ShootingNightUnlocked", 1}},
         false,
         {tile(1), menu("Simulation_mode"), tile(2), menu("Simulation_mode"), tile(3),
          menu("Simulation_mode"), tile(4), menu("Simulation_mode")},
         {"police_chase_day", "police_chase_night", "heli_sniper_day", "heli_sniper_night"}},
        {"sniper garage", "Main Menu", Store{}, false, {menu("Shooting_mode")}, {"heli_sniper"}},
        {"links",
         "Main Menu",
         Store{},
         false,
         {menu("rate"), menu("more"), menu("alllinks", "bikegame"), menu("alllinks", "tank2game")},
         {"rateus", "moregames", "bike2game", "tank2game"}},
        // ---- the edge cases
        {"night chase loss counts the night level",
         "Game Play",
         Store{{"mode", 2}, {"Simulation_lvl", 7}, {"Simulation_lvl_night", 3}},
         false,
         {director("waitforloose")},
         {"carlvllose3"}},
        {"locked tiles log nothing",
         "Main Menu",
         Store{},
         false,
         {tile(2), menu("Simulation_mode"), tile(3), menu("Simulation_mode"), tile(4),
          menu("Simulation_mode")},
         {}},
        {"the event's own name as a parameter logs nothing",
         "Main Menu",
         Store{},
         false,
         {menu("alllinks", "bike2game")},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The scene reads these while it loads and in its first frame, as the set-up cases show,
        // so they must be stored before the load.
        for (const auto& [key, value] : c.store) engine::store().set_int(key, value);
        load(c.scene);
        frames(1);
        // Takes the events of loading and the first frame and drops them, leaving only those of
        // the steps for the final comparison.
        if (!c.count_setup) kits::analytics::take_events();
        for (const Step& s : c.steps) play(s);
        EXPECT_EQ(kits::analytics::take_events(), c.events);
        // Ends this case's world, so the next SetUp starts with an empty store and no events
        // carried over.
        TearDown();
    }
}

}  // namespace
