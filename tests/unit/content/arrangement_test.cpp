// How the "Game Play" scene is arranged, as the file sets it up before any set-up runs:
// what starts active and what hidden, where the countdown and the director sit, what each
// police car, helicopter, level, biker and delivery point carries, and that every button
// reaches the director's operation with the argument its purpose needs.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "scene_index.hpp"

namespace {

using content_test::SceneIndex;
using nlohmann::json;

// Indexed by level, so chase level 5 has 3 bikers. The entries add up to 34 and those of the
// sniper table to 32, which makes the 66 bikers that the route test expects in the whole scene.
// Changing a count here also changes which camera ids the tests look for.
const std::vector<int> kChaseBikers = {1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5};
const std::vector<int> kSniperBikers = {1, 2, 2, 3, 3, 3, 4, 4, 5, 5};
// Where the biker AI wraps each tag's route (route seconds).
const std::map<std::string, double> kRouteEnd = {{"bike1", 141},   {"bike2", 312.92},
                                                 {"bike3", 255.6}, {"bike4", 212.3},
                                                 {"bike5", 114.3}, {"demobike", 113.1}};

// The scene is read and indexed once, on the first call, and then shared by the tests of this
// program. It is const, so no test can change what a later one sees.
const SceneIndex& scene() {
    static const SceneIndex index(content_test::game_play_file());
    return index;
}

bool carries(const json& o, const std::string& type) {
    return SceneIndex::component(o, type) != nullptr;
}

// Returns a copy, and an empty object when the component or its fields are missing. A value() read
// on the result then yields its default, so a check that expects the default also passes without
// the component; tests pair such checks with carries(). Callers that keep a part of the result
// must copy it, because the temporary ends with the statement.
json fields_of(const json& o, const std::string& type) {
    const json* c = SceneIndex::component(o, type);
    return c && c->contains("fields") ? (*c)["fields"] : json::object();
}

// The live and briefing cameras of chase level L's biker k, as the director names them.
std::string live_camera(int level, int slot) {
    // Levels 0 to 2 have a single biker, so their names leave the slot out: level 2 gives
    // "livecamlvl2", while level 5 with slot 3 gives "livecam3lvl5".
    if (level == 0) return "livecamdemolvl";
    if (level <= 2) return "livecamlvl" + std::to_string(level);
    return "livecam" + std::to_string(slot) + "lvl" + std::to_string(level);
}
// The numbers come in the other order here, level before slot: level 5 with slot 3 gives
// "lvl5_cam3".
std::string briefing_camera(int level, int slot) {
    if (level == 0) return "demo_cam";
    if (level <= 2) return "lvl" + std::to_string(level) + "_cam";
    return "lvl" + std::to_string(level) + "_cam" + std::to_string(slot);
}

// The keys of kRouteEnd double as the list of biker tags. A tag added there is at once counted as
// a biker by the level tests and the route test.
bool is_biker_tag(const std::string& tag) {
    return kRouteEnd.count(tag) != 0;
}

// Looks at direct children only and keeps their order in the file. The level test relies on that
// order when it takes entry slot - 1 as the biker of that slot.
std::vector<const json*> bikers_of(const json& level) {
    std::vector<const json*> out;
    for (const json* c : SceneIndex::children(level))
        if (is_biker_tag(c->value("tag", ""))) out.push_back(c);
    return out;
}

TEST(Arrangement, DirectorIsFirstActiveAndCarriesTheSirenSound) {
    const json& first = scene().doc["objects"][0];
    EXPECT_EQ(first.value("id", ""), "GameManager")
        << "the director's creation must run before any other object is created";
    EXPECT_TRUE(scene().active_in_hierarchy(first));
    EXPECT_TRUE(carries(first, "GameManager"));
    EXPECT_TRUE(carries(first, "AudioSource"));
}

TEST(Arrangement, CountdownSitsOutsideTheHeadsUpDisplay) {
    const json& timer = scene().at("timer");
    // "gameplay" starts hidden, and a child of a hidden object stays unseen even when its own flag
    // is on. With the timer outside it and under a parent that is already active, switching on the
    // timer alone is enough to show it.
    EXPECT_FALSE(scene().under("timer", "gameplay"));
    EXPECT_FALSE(SceneIndex::active(timer)) << "set-up shows the countdown when the level is timed";
    EXPECT_TRUE(scene().active_in_hierarchy(*scene().parent_of(timer)));
    for (const char* type : {"Game_Timer", "AudioSource", "Image"})
        EXPECT_TRUE(carries(timer, type)) << type;
    const auto children = SceneIndex::children(timer);
    ASSERT_EQ(children.size(), 3u);
    for (const json* c : children) EXPECT_TRUE(carries(*c, "Animator")) << c->value("name", "");
    const json limits = fields_of(timer, "Game_Timer");
    // The two fields refer to objects as "#" followed by an id. substr(1) drops the "#" so that
    // the id can be looked up in the scene.
    EXPECT_TRUE(scene().has(limits.at("minutes").get<std::string>().substr(1)));
    EXPECT_TRUE(scene().has(limits.at("seconds").get<std::string>().substr(1)));
}

TEST(Arrangement, OverlaysHintsCamerasAndDemoObjectsStartHidden) {
    std::vector<std::string> hidden = {"instruction",
                                       "instructionoffPanel",
                                       "winpannel",
                                       "loosepannel",
                                       "pauspannel",
                                       "settings",
                                       "gameplay",
                                       "gameplay_simulation",
                                       "gameplay_shooting",
                                       "blackScreen",
                                       "winCam",
                                       "loadingScreen",
                                       "After_Arrest_Instructions",
                                       "after_Arrest_Inst_OK",
                                       "missionIsComplete",
                                       "cars_panel",
                                       "no_Internet",
                                       "Congrates",
                                       "gameplay_Demo",
                                       "Drive_Car",
                                       "Hit_Enemy",
                                       "Go_To_PS",
                                       "demo_enemy",
                                       "roadblockers",
                                       "statarrowsObj",
                                       "endarrowsObj",
                                       "demo_cam"};
    // Adds one live camera per chase biker, 34 in total, with ids built by the same helper that
    // the level test uses for the cameras' names. An id and a name that drift apart therefore fail
    // in one of the two tests.
    for (int level = 0; level < 12; ++level)
        for (int slot = 1; slot <= kChaseBikers[level]; ++slot)
            hidden.push_back(live_camera(level, slot));
    for (int level = 0; level < 12; ++level)
        hidden.push_back("Finish_Point_" + std::to_string(level));
    // active() reads the object's own flag. An object that is out of sight only because its parent
    // is hidden does not pass, since it would appear as soon as the parent is shown.
    for (const std::string& id : hidden) EXPECT_FALSE(SceneIndex::active(scene().at(id))) << id;

    // Only the button's own flag is checked, because the display it belongs to starts hidden and a
    // check through the hierarchy would fail.
    EXPECT_TRUE(SceneIndex::active(scene().at("helpbtn")))
        << "the help button is up whenever the heads-up display is";
    // The director and the settings component to come need objects alive from the start.
    EXPECT_TRUE(scene().active_in_hierarchy(scene().at("GameSettings")));
    EXPECT_TRUE(scene().active_in_hierarchy(scene().at("Main_Camera")));
}

TEST(Arrangement, CarsAndLevelRootsStartInactiveSoOnlyTheChosenOnesCreate) {
    // Ids count from 0, so the last car is Police_Car_13. The number 14 returns in the next test's
    // loop, and the button test expects car arguments 0 to 13; a new car has to be added in each
    // of these places.
    for (int c = 0; c < 14; ++c)
        EXPECT_FALSE(SceneIndex::active(scene().at("Police_Car_" + std::to_string(c))));
    for (int h = 0; h < 4; ++h)
        EXPECT_FALSE(SceneIndex::active(scene().at("Police_Heli_" + std::to_string(h))));
    for (int l = 0; l < 12; ++l)
        EXPECT_FALSE(SceneIndex::active(scene().at("Simulation_Level_" + std::to_string(l))));
    for (int l = 0; l < 10; ++l)
        EXPECT_FALSE(SceneIndex::active(scene().at("Shooting_Level_" + std::to_string(l))));
}

TEST(Arrangement, PoliceCarsDriveOnABodyWithASolidBoxAndATriggerVolume) {
    for (int c = 0; c < 14; ++c) {
        const std::string id = "Police_Car_" + std::to_string(c);
        const json& car = scene().at(id);
        EXPECT_EQ(car.value("tag", ""), "Player") << id;
        EXPECT_TRUE(carries(car, "CarController")) << id;
        // This has to come before the kinematic check: without a Rigidbody fields_of gives an
        // empty object, is_kinematic reads as false and that check would pass on a car with no
        // body. The BoxCollider pair below works the same way.
        ASSERT_TRUE(carries(car, "Rigidbody")) << id;
        EXPECT_FALSE(fields_of(car, "Rigidbody").value("is_kinematic", false)) << id;
        ASSERT_TRUE(carries(car, "BoxCollider")) << id;
        EXPECT_FALSE(fields_of(car, "BoxCollider").value("is_trigger", false)) << id;
        int triggers = 0;
        // Children without a BoxCollider read as non-triggers and are passed over. The volume must
        // sit on a direct child, since the car's own box is the solid one, and there must be
        // exactly one.
        for (const json* child : SceneIndex::children(car))
            if (fields_of(*child, "BoxCollider").value("is_trigger", false)) ++triggers;
        EXPECT_EQ(triggers, 1) << id;
    }
}

TEST(Arrangement, HelicoptersAndSniperLevelsCarryTheirSounds) {
    for (int h = 0; h < 4; ++h) {
        const json& heli = scene().at("Police_Heli_" + std::to_string(h));
        EXPECT_TRUE(carries(heli, "Animator"));
        EXPECT_TRUE(carries(heli, "AudioSource"));
    }
    for (int l = 0; l < 10; ++l) {
        const auto children =
            SceneIndex::children(scene().at("Shooting_Level_" + std::to_string(l)));
        // Guards the access to child 0 on the next line. The sound is expected on that first
        // child, so putting another object ahead of it in a sniper level breaks this.
        ASSERT_FALSE(children.empty());
        EXPECT_TRUE(carries(*children[0], "AudioSource")) << "sniper level " << l;
    }
}

TEST(Arrangement, MinimapDisplayIsTheCanvasOnChildOne) {
    const json& map = scene().at("Mini_Map");
    const auto children = SceneIndex::children(map);
    // The display is found by position, not by name, so the order of the map's children matters
    // and at least two must exist before children[1] is read.
    ASSERT_GE(children.size(), 2u);
    const json* display = SceneIndex::component(*children[1], "Canvas");
    ASSERT_NE(display, nullptr);
    // "enabled" stands on the component itself, beside its fields and not among them. A missing
    // flag counts as on, so the scene has to write false explicitly.
    EXPECT_FALSE(display->value("enabled", true)) << "the minimap is hidden until play starts";
    // The differing defaults keep two gaps from matching: a missing display reads as "" and a
    // missing id as "#?".
    EXPECT_EQ(fields_of(map, "Minimap").value("display", ""), "#" + children[1]->value("id", "?"));
}

TEST(Arrangement, ChaseCameraIsOnChildZeroOfChildZeroOfTheRig) {
    // Both steps go by position: the rig's first child is the pivot and the pivot's first child
    // holds the camera. An object inserted ahead of either one shifts the lookup.
    const auto pivot = SceneIndex::children(scene().at("Main_Camera"));
    ASSERT_FALSE(pivot.empty());
    const auto camera = SceneIndex::children(*pivot[0]);
    ASSERT_FALSE(camera.empty());
    EXPECT_TRUE(carries(*camera[0], "Camera"));
}

// Each chase level holds its target count of bikers, tagged by slot (the demo level its one
// "demobike"); each has its two cameras, and sniper levels hold theirs likewise.
TEST(Arrangement, LevelsHoldTheirBikersTaggedBySlot) {
    for (int level = 0; level < 12; ++level) {
        const auto bikers = bikers_of(scene().at("Simulation_Level_" + std::to_string(level)));
        // Stops the test on a wrong count, since the loop below reads bikers[slot - 1] for slots
        // up to the table's number and would run past the end of a shorter list.
        ASSERT_EQ(static_cast<int>(bikers.size()), kChaseBikers[level]) << "chase level " << level;
        for (int slot = 1; slot <= kChaseBikers[level]; ++slot) {
            const json& b = *bikers[static_cast<std::size_t>(slot - 1)];
            EXPECT_EQ(b.value("tag", ""), level == 0 ? "demobike" : "bike" + std::to_string(slot));
            // Gathers the names of the biker's direct children, so both cameras have to hang on
            // the biker itself and not deeper below it.
            std::set<std::string> names;
            for (const json* c : SceneIndex::children(b)) names.insert(c->value("name", ""));
            EXPECT_TRUE(names.count(live_camera(level, slot)))
                << "level " << level << " slot " << slot;
            EXPECT_TRUE(names.count(briefing_camera(level, slot)))
                << "level " << level << " slot " << slot;
        }
    }
    EXPECT_EQ(scene().at("demo_enemy").value("tag", ""), "demobike");
    // The sniper levels have no demo tag: their level 0 holds an ordinary "bike1". Slots start at
    // 1 here as well, so the first biker in the file must carry "bike1", the next "bike2" and so
    // on.
    for (int level = 0; level < 10; ++level) {
        const auto bikers = bikers_of(scene().at("Shooting_Level_" + std::to_string(level)));
        ASSERT_EQ(static_cast<int>(bikers.size()), kSniperBikers[level])
            << "sniper level " << level;
        for (int slot = 1; slot <= kSniperBikers[level]; ++slot)
            EXPECT_EQ(bikers[static_cast<std::size_t>(slot - 1)]->value("tag", ""),
                      "bike" + std::to_string(slot));
    }
}

// What the biker AI, the crash handlers and the minimap need of every biker.
TEST(Arrangement, EveryBikerRidesAClosedRouteAsLongAsItsWrap) {
    // Walks the whole scene instead of level by level, so that the total at the end also catches a
    // biker placed outside the levels.
    int count = 0;
    for (const json* o : scene().all) {
        const std::string tag = o->value("tag", "");
        if (!is_biker_tag(tag)) continue;
        ++count;
        const std::string name = o->value("name", "");
        const json mover = fields_of(*o, "SplineMover");
        // A missing "closed" reads as false and fails, so each route has to state it. A missing
        // "loops" reads as 1 and passes.
        EXPECT_TRUE(mover.value("closed", false)) << name;
        EXPECT_EQ(mover.value("loops", 1), 1) << name;
        // The tolerance is in effect zero: the duration in the scene and the entry in kRouteEnd
        // must be the same number, such as 312.92 for bike2. Changing one without the other moves
        // the wrap away from the end of the route.
        EXPECT_NEAR(mover.value("loop_duration", 0.0), kRouteEnd.at(tag), 1e-9) << name;
        EXPECT_GE(mover.at("points").size(), 8u) << name;
        EXPECT_TRUE(fields_of(*o, "Rigidbody").value("is_kinematic", false)) << name;
        EXPECT_TRUE(carries(*o, "BoxCollider")) << name;
        EXPECT_TRUE(carries(*o, "MinimapItem")) << name;
        const auto children = SceneIndex::children(*o);
        // Child 0 and child 2 are read by position below, so three children are the least a biker
        // can have.
        ASSERT_GE(children.size(), 3u) << name;
        bool crash = false;
        // value() returns the clip list as a copy, which the loop keeps alive after the temporary
        // from fields_of is gone. A reference taken with at() would dangle here.
        for (const json& clip : fields_of(*children[0], "Animation").value("clips", json::array()))
            crash = crash || clip.value("name", "") == "Crash";
        EXPECT_TRUE(crash) << name << ": child 0 plays the crash";
        EXPECT_EQ(children[2]->value("name", ""), "mainPoint") << name;
    }
    int targets = 0;
    // The sum over both tables is 34 + 32 = 66, so a level that gains or loses a biker needs its
    // table entry changed too.
    for (int n : kChaseBikers) targets += n;
    for (int n : kSniperBikers) targets += n;
    EXPECT_EQ(count, targets) << "one biker per target of every level";
}

TEST(Arrangement, DeliveryPointsCarryTheStationMarkerAndTheFinishTrigger) {
    for (int level = 0; level < 12; ++level) {
        const auto children =
            SceneIndex::children(scene().at("Finish_Point_" + std::to_string(level)));
        // The two children have fixed roles by position: child 0 is the map marker and child 1 the
        // trigger tagged "finish". The parent starts hidden, as tested above, so neither shows
        // until the point is switched on.
        ASSERT_EQ(children.size(), 2u);
        EXPECT_TRUE(carries(*children[0], "MinimapItem"));
        EXPECT_EQ(children[1]->value("tag", ""), "finish");
        EXPECT_TRUE(fields_of(*children[1], "BoxCollider").value("is_trigger", false));
        EXPECT_TRUE(scene().under("Finish_Point_" + std::to_string(level), "police_station"));
    }
}

// Every button calls the director first (but the scope's two, which work the gun in use
// through the scope controls, and the settings panel's, which work the settings component),
// and nothing else but the ad units' rewarded video on the last two car buttons;
// together they reach each operation a player can trigger, with each argument its purpose
// needs; each ends with the director's click sound.
TEST(Arrangement, ButtonsCallTheDirectorWithTheRightArguments) {
    // Multisets keep repeated entries, so the number of buttons counts as well as their arguments:
    // three buttons that call "replay" without an argument are recorded as three empty strings.
    std::map<std::string, std::multiset<std::string>> calls;  // operation -> arguments
    std::multiset<std::string> scope_calls, settings_calls, ad_calls;
    for (const json* o : scene().all) {
        if (!carries(*o, "Button")) continue;
        // This must be a copy, not a reference: at() points into the temporary that fields_of
        // returned, and that is gone after this statement.
        const json clicks = fields_of(*o, "Button").at("on_click");
        ASSERT_FALSE(clicks.empty()) << o->value("name", "");
        const json& own = clicks.front();
        if (own.at("component") == "ScopeControls" || own.at("component") == "My_Game_Settings") {
            // Buttons of these two components have exactly two calls, their own and then the
            // director's click sound. Their entry is the operation, a space and the bare argument,
            // so "Left" with "Graphics" becomes "Left Graphics"; an operation without an argument
            // stands alone.
            const bool scope = own.at("component") == "ScopeControls";
            EXPECT_EQ(own.at("target"), scope ? "#aim_surface" : "#GameSettings")
                << o->value("name", "");
            (scope ? scope_calls : settings_calls)
                .insert(own.at("operation").get<std::string>() +
                        (own.contains("argument") ? " " + own["argument"].get<std::string>() : ""));
            ASSERT_EQ(clicks.size(), 2u) << o->value("name", "");
            EXPECT_EQ(clicks.back().at("target"), "#GameManager") << o->value("name", "");
            EXPECT_EQ(clicks.back().at("operation"), "btn_click_sound") << o->value("name", "");
            continue;
        }
        for (std::size_t i = 0; i < clicks.size(); ++i) {
            const json& b = clicks[i];
            // A call marked "instance" is recorded by button and component, and its target is not
            // looked at. It must be at index 1, and since the last call has to be the click sound,
            // such a button makes three calls: director, video, sound.
            if (b.value("instance", false)) {
                // After the director's call, so the car is recorded before its video starts.
                EXPECT_EQ(i, 1u) << o->value("name", "");
                ad_calls.insert(o->value("name", "") + " " + b.at("component").get<std::string>() +
                                "." + b.at("operation").get<std::string>());
                continue;
            }
            EXPECT_EQ(b.at("target"), "#GameManager") << o->value("name", "");
            EXPECT_EQ(b.at("component"), "GameManager") << o->value("name", "");
        }
        EXPECT_EQ(clicks.back().at("operation"), "btn_click_sound") << o->value("name", "");
        const json& first = clicks.front();
        // Only the first call is recorded, as the one that gives the button its purpose. dump()
        // keeps the JSON form, so a text argument has its quotes ("\"day\"") and a number has none
        // ("0"), which tells the two types apart in the table below.
        calls[first.at("operation")].insert(first.contains("argument") ? first["argument"].dump()
                                                                       : "");
    }
    const std::map<std::string, std::multiset<std::string>> expected = {
        {"siren", {"\"on\"", "\"off\""}},
        {"ChangeEnvironment", {"\"day\"", "\"night\""}},
        {"Set_Acceleration", {"0", "1"}},
        {"Changegear", {"0", "1", "2"}},
        {"Show_Rewarded", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
        {"Show_RewardedLastTwoCars", {"12", "13"}},
        {"replay", {"", "", ""}},
        {"home", {"", "", ""}}};
    // calls[op] adds an empty set for an operation that no button reaches, so the comparison fails
    // with the operation's name instead of throwing. This is why calls is not const.
    for (const auto& [op, args] : expected) EXPECT_EQ(calls[op], args) << op;
    // For these operations just the number of buttons is checked, one each. A new director
    // operation belongs here, or in the table above if its arguments matter.
    for (const char* op :
         {"Ok", "hideInstructionPanel", "Pause", "resume", "setting", "crossSettings", "help",
          "cross_Demo", "cars_video", "Cross_Cars_Panel", "next", "Set_ControlsGP", "stop_Heli",
          "after_Arrested_Animation", "hide_drive", "alllinks"})
        EXPECT_EQ(calls[op].size(), 1u) << op;
    // The last two cars' video is started by their buttons through the ad units.
    EXPECT_EQ(ad_calls,
              (std::multiset<std::string>{"car_btn_12 AllAdsFunctions.ShowRewardedVideoADS",
                                          "car_btn_13 AllAdsFunctions.ShowRewardedVideoADS"}));
    EXPECT_EQ(scope_calls, (std::multiset<std::string>{"Fire", "ToggleZoom"}));
    // Four settings with a left and a right button each, plus the one for the defaults, make nine
    // entries.
    EXPECT_EQ(settings_calls,
              (std::multiset<std::string>{"Left Graphics", "Right Graphics", "Left Accel",
                                          "Right Accel", "Left Controls", "Right Controls",
                                          "Left Sounds", "Right Sounds", "Default_Settings"}));
}

}  // namespace
