// What chase mode needs of the "Game Play" scene, read from the file as authored: each biker
// carries its AI, route, crash handler, minimap item and body in the layout the handlers
// expect; trigger volumes stay out of the bikers' sight; traffic, public vehicles, props,
// gates, the officer and the helicopters carry the components that move them.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/registry.hpp"
#include "game/register_game.hpp"
#include "scene_index.hpp"

namespace {

using content_test::SceneIndex;
using nlohmann::json;

// Checks the authored scene as plain data, without running a frame of the game. One index of the
// file, built on first use, is shared by the tests, and small helpers pick objects out of it by
// id, tag or component and read their fields with a default for what is absent. The tests then
// follow references, strings made of '#' and an id, from object to object and compare layout,
// flags and positions. ASSERT lines come before the code that relies on them, so a missing child
// or component ends the test instead of being indexed or dereferenced.
const std::vector<int> kChaseBikers = {1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5};
// Which crash handler class serves which biker tag.
const std::map<std::string, std::string> kCrashHandler = {
    {"bike1", "Gangster_Death"},  {"bike2", "Gangster_Death1"}, {"bike3", "Gangster_Death2"},
    {"bike4", "Gangster_Death3"}, {"bike5", "Gangster_Death4"}, {"demobike", "Gangster_DeathDemo"}};

// The index is a function-local static: it is built by the first caller and lives until the
// process ends. The helpers can therefore hand out raw pointers into it, and no test owns or frees
// them.
const SceneIndex& scene() {
    static const SceneIndex index(content_test::game_play_file());
    return index;
}

// Registers the types before looking one up, so the answer does not depend on which test ran
// first.
bool registered(const std::string& type) {
    game::register_types();
    return engine::TypeRegistry::get().find(type) != nullptr;
}

const json* comp(const json& o, const std::string& type) {
    return SceneIndex::component(o, type);
}
// Returns a copy of the fields, or an empty object when the component or its "fields" is missing,
// so callers can chain value() without a null check. An absent component thus reads like one with
// every field at its default; where absence must fail, the caller passes a default that fails the
// check or tests comp() first.
json fields_of(const json& o, const std::string& type) {
    const json* c = comp(o, type);
    return c && c->contains("fields") ? (*c)["fields"] : json::object();
}
// The form in which the scene writes a reference: id "GameManager" becomes "#GameManager". The
// tests go the other way with substr(1), which throws on an empty string, so the '#' has to be
// there.
std::string ref(const json& o) {
    return "#" + o.value("id", "?");
}
std::string name_of(const json& o) {
    return o.value("name", "?");
}
// Anything but an array, such as the null json() that callers pass as a default, gives the
// fallback. An array must hold at least three numbers, since its length is not checked.
glm::vec3 vec_of(const json& v, glm::vec3 fallback = glm::vec3(0.0f)) {
    if (!v.is_array()) return fallback;
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}
// Relative to the parent, not the world; a missing transform or position counts as the origin.
glm::vec3 local_position(const json& o) {
    return o.contains("transform") ? vec_of(o["transform"].value("position", json()))
                                   : glm::vec3(0.0f);
}
// False for a solid box and also for an object with no BoxCollider, so tests that need a solid
// body check the collider's presence separately.
bool is_trigger_box(const json& o) {
    return fields_of(o, "BoxCollider").value("is_trigger", false);
}
// Needs a Rigidbody that says so: a missing body or a missing flag both count as not kinematic.
bool kinematic(const json& o) {
    return comp(o, "Rigidbody") && fields_of(o, "Rigidbody").value("is_kinematic", false);
}
// Appends everything below the object, depth first with parents before their children. The object
// itself is not included, and what the list already holds is kept.
void descendants(const json& o, std::vector<const json*>& out) {
    for (const json* c : SceneIndex::children(o)) {
        out.push_back(c);
        descendants(*c, out);
    }
}

// Looks only at the direct children of the twelve level roots and keeps those whose tag has a
// crash handler. A biker with a misspelt tag is therefore left out and shows up as a wrong total.
std::vector<const json*> chase_bikers() {
    std::vector<const json*> out;
    for (int level = 0; level < 12; ++level)
        for (const json* c :
             SceneIndex::children(scene().at("Simulation_Level_" + std::to_string(level))))
            if (kCrashHandler.count(c->value("tag", ""))) out.push_back(c);
    return out;
}

std::vector<const json*> tagged(const std::string& tag) {
    std::vector<const json*> out;
    for (const json* o : scene().all)
        if (o->value("tag", "") == tag) out.push_back(o);
    return out;
}

TEST(ChaseContent, EveryChaseBikerCarriesItsAIRouteCrashHandlerAndBody) {
    const std::vector<const json*> bikers = chase_bikers();
    int targets = 0;
    for (int n : kChaseBikers) targets += n;
    // The per-level counts add up to 34. Only the total is compared here, so a biker moved from
    // one level to another would still pass.
    ASSERT_EQ(static_cast<int>(bikers.size()), targets);
    for (const json* b : bikers) {
        const std::string name = name_of(*b), tag = b->value("tag", "");
        const auto children = SceneIndex::children(*b);
        // Children 0, 1 and 2 are indexed below, and their order is part of the layout: the rider,
        // the part that goes, then the ray anchor.
        ASSERT_GE(children.size(), 3u) << name;

        ASSERT_NE(comp(*b, "AIBikeController"), nullptr) << name;
        const json ai = fields_of(*b, "AIBikeController");
        EXPECT_EQ(ai.value("mainPoint", ""), ref(*children[2])) << name;
        EXPECT_EQ(children[2]->value("name", ""), "mainPoint") << name;
        EXPECT_EQ(ai.value("move", ""), ref(*b)) << name;
        // Bit 0 of the mask is layer 0. The default of -1 has every bit set, so an absent mask
        // reads as all layers.
        const int layers = ai.value("obstacleLayers", -1);
        EXPECT_TRUE(layers & 1) << name << ": the rays must see the default layer";

        const json mover = fields_of(*b, "SplineMover");
        ASSERT_NE(comp(*b, "SplineMover"), nullptr) << name;
        // The default is true, so a mover that leaves the flag out fails as well.
        EXPECT_FALSE(mover.value("play_on_start", true)) << name << ": the AI drives the mover";

        ASSERT_NE(comp(*b, kCrashHandler.at(tag)), nullptr)
            << name << " needs " << kCrashHandler.at(tag);
        // A biker carries its own tag's handler and none of the other five.
        for (const auto& [other_tag, other] : kCrashHandler)
            if (other_tag != tag) {
                EXPECT_EQ(comp(*b, other), nullptr) << name << " carries " << other;
            }
        const std::string crash = fields_of(*b, kCrashHandler.at(tag)).value("Crash", "");
        bool rider_knows_it = false;
        // An empty crash name must not count as known: without the empty() test, a handler with no
        // clip set would match a clip that has no name.
        for (const json& clip : fields_of(*children[0], "Animation").value("clips", json::array()))
            rider_knows_it = rider_knows_it || (!crash.empty() && clip.value("name", "") == crash);
        EXPECT_TRUE(rider_knows_it) << name << ": child 0 must know the clip \"" << crash << "\"";

        EXPECT_NE(comp(*b, "MinimapItem"), nullptr) << name;
        EXPECT_TRUE(kinematic(*b)) << name;
        ASSERT_NE(comp(*b, "BoxCollider"), nullptr) << name;
        EXPECT_FALSE(is_trigger_box(*b)) << name << ": the police car rams a solid body";
        EXPECT_TRUE(comp(*children[1], "Animation") == nullptr)
            << name << ": child 1 is the part that goes";

        // The sensor origin: the anchor raised 0.3 and moved on by its own forward offset
        // (the anchor is not turned), in the biker's frame; it must lie inside the bike's box.
        const glm::vec3 anchor = local_position(*children[2]);
        // The anchor's z is added a second time because its own forward offset is applied again.
        // An anchor at (0, 0.5, 0.6) gives an origin at (0, 0.8, 1.2).
        const glm::vec3 origin = anchor + glm::vec3(0, 0.3f, anchor.z);
        const json box = fields_of(*b, "BoxCollider");
        // Corners of the box in the biker's frame, centre minus and plus half the size: centre (0,
        // 0.5, 0) and size (1, 2, 3) run from (-0.5, -0.5, -1.5) to (0.5, 1.5, 1.5). A missing
        // centre means the origin, but the size has no default and must be authored.
        const glm::vec3 lo = vec_of(box.value("center", json())) - vec_of(box["size"]) * 0.5f;
        const glm::vec3 hi = vec_of(box.value("center", json())) + vec_of(box["size"]) * 0.5f;
        // Strict on all three axes: an origin exactly on a face counts as outside.
        for (int k = 0; k < 3; ++k) {
            EXPECT_GT(origin[k], lo[k]) << name << ": the sensor origin lies outside the bike";
            EXPECT_LT(origin[k], hi[k]) << name << ": the sensor origin lies outside the bike";
        }
    }
}

// A ray counts only its nearest hit, so a trigger volume in sight would hide the police car:
// every volume sits on a layer no biker's rays test.
TEST(ChaseContent, BikerRaysLookThroughEveryTriggerVolume) {
    // The distinct masks of every AI biker in the scene, not just those under the chase levels, so
    // each volume is tested once per mask rather than once per biker. An absent mask enters as -1
    // and clashes with every layer.
    std::set<int> masks;
    for (const json* o : scene().all)
        if (comp(*o, "AIBikeController"))
            masks.insert(fields_of(*o, "AIBikeController").value("obstacleLayers", -1));
    ASSERT_FALSE(masks.empty());
    int volumes = 0;
    for (const json* o : scene().all) {
        bool trigger = is_trigger_box(*o);
        // An object counts as one volume if any of its three collider shapes is a trigger.
        for (const char* shape : {"SphereCollider", "CapsuleCollider"})
            trigger = trigger || fields_of(*o, shape).value("is_trigger", false);
        if (!trigger) continue;
        ++volumes;
        const int layer = o->value("layer", 0);
        // A volume on layer 2 has bit value 4: mask 1 gives 1 & 4 = 0 and passes, mask 5 gives 4
        // and fails. An object without a layer is on layer 0, which the chase bikers must see, so
        // a trigger left on the default layer fails here.
        for (int mask : masks)
            EXPECT_EQ(mask & (1 << layer), 0) << name_of(*o) << " on layer " << layer;
    }
    // Keeps the test from passing because hardly any volumes were found.
    EXPECT_GT(volumes, 30) << "cars, zones, finish points, gate and officer volumes";
}

TEST(ChaseContent, TrafficCarsWaitInTheirZonesAndFiveAreLetInInTurn) {
    const auto cars = tagged("trafic");
    ASSERT_GE(cars.size(), 5u);
    for (const json* car : cars) {
        const std::string name = name_of(*car);
        EXPECT_TRUE(scene().under(car->value("id", ""), "trafic")) << name;
        EXPECT_NE(comp(*car, "Stop_Traffic_By_Police"), nullptr) << name;
        EXPECT_TRUE(kinematic(*car)) << name;
        EXPECT_NE(comp(*car, "SplineMover"), nullptr) << name;
        const auto children = SceneIndex::children(*car);
        ASSERT_FALSE(children.empty()) << name;
        // The stop zone must point back at its own car; a zone copied from another car with the
        // old reference would fail.
        EXPECT_EQ(fields_of(*children[0], "stoptraffic").value("trafic", ""), ref(*car)) << name;
        EXPECT_TRUE(is_trigger_box(*children[0])) << name << ": child 0 is the stop zone";
        std::vector<const json*> parts;
        descendants(*car, parts);
        int wheels = 0;
        // Wheels may sit at any depth below the car, and each needs a positive speed; an absent
        // component or speed reads as 0 and is not counted.
        for (const json* p : parts)
            if (fields_of(*p, "rotatewheel").value("speed", 0.0) > 0) ++wheels;
        EXPECT_EQ(wheels, 4) << name;
    }

    std::vector<const json*> activations;
    for (const json* o : scene().all)
        if (comp(*o, "Traffic_Activation")) activations.push_back(o);
    ASSERT_EQ(activations.size(), 1u);
    // An absent list reads as null, whose size is 0, so the next line fails cleanly.
    const json released = fields_of(*activations[0], "Traffic_Activation").value("Traffic", json());
    ASSERT_EQ(released.size(), 5u);
    std::set<std::string> distinct;
    for (const json& r : released) {
        const std::string id = r.get<std::string>().substr(1);
        distinct.insert(id);
        const json& car = scene().at(id);
        EXPECT_EQ(car.value("tag", ""), "trafic") << id;
        EXPECT_FALSE(SceneIndex::active(car)) << id << " starts hidden until its turn";
    }
    // Five entries could still name one car twice; the set drops repeats, so such a list would
    // give 4.
    EXPECT_EQ(distinct.size(), 5u);
}

TEST(ChaseContent, PublicVehiclesSteerAlongPathsOfPointObjects) {
    const auto vehicles = tagged("public");
    ASSERT_FALSE(vehicles.empty());
    for (const json* v : vehicles) {
        const std::string name = name_of(*v);
        EXPECT_TRUE(scene().under(v->value("id", ""), "trafic")) << name << ": off in the demo";
        EXPECT_TRUE(kinematic(*v)) << name;
        EXPECT_FALSE(is_trigger_box(*v)) << name;
        const std::string path = fields_of(*v, "VehicleFollowing").value("path", "");
        // An absent VehicleFollowing or path reads as "", and substr(1) below would throw on it.
        ASSERT_FALSE(path.empty()) << name;
        // Two steps of reference: the vehicle names a path object, whose Path2 lists the point
        // objects to steer by.
        const json points = fields_of(scene().at(path.substr(1)), "Path2").value("pointA", json());
        ASSERT_GE(points.size(), 8u) << name;
        for (const json& p : points)
            EXPECT_TRUE(scene().has(p.get<std::string>().substr(1))) << name << " " << p;
    }
}

// Police cars handle their own prop contacts (hidden after 3 s); a second handler on them
// would hide their props after 2 s. The other vehicles knock props through Props_Collision.
TEST(ChaseContent, PropsRestOnKinematicBodiesAndOnlyOtherVehiclesCarryPropsCollision) {
    const auto props = tagged("props");
    ASSERT_FALSE(props.empty());
    for (const json* p : props) {
        EXPECT_TRUE(kinematic(*p)) << name_of(*p);
        EXPECT_FALSE(is_trigger_box(*p)) << name_of(*p);
    }
    for (const char* tag : {"trafic", "public"}) {
        const auto vehicles = tagged(tag);
        // Checked for each tag, so the loop below cannot pass by finding no vehicles.
        ASSERT_FALSE(vehicles.empty()) << tag;
        for (const json* v : vehicles)
            EXPECT_NE(comp(*v, "Props_Collision"), nullptr) << name_of(*v);
    }
    for (int c = 0; c < 14; ++c) {
        const json& car = scene().at("Police_Car_" + std::to_string(c));
        EXPECT_EQ(comp(car, "Props_Collision"), nullptr) << name_of(car);
        ASSERT_NE(comp(car, "Police_Controller"), nullptr) << name_of(car);
        const json police = fields_of(car, "Police_Controller");
        const std::string scene_id = police.value("Arrested_Animations", "").substr(1);
        ASSERT_TRUE(scene().has(scene_id)) << name_of(car);
        // The arrest scene must belong to this very car, and both gangsters to that scene, so a
        // reference to another car's figures fails.
        EXPECT_TRUE(scene().under(scene_id, car.value("id", "")));
        ASSERT_EQ(police.value("gangsters", json()).size(), 2u) << name_of(car);
        for (const json& g : police["gangsters"])
            EXPECT_TRUE(scene().under(g.get<std::string>().substr(1), scene_id)) << g;
    }
}

TEST(ChaseContent, StationGatesOpenFromAVolumeInFrontOfThem) {
    std::vector<const json*> checks;
    for (const json* o : scene().all)
        if (comp(*o, "Gate_Check")) checks.push_back(o);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_TRUE(is_trigger_box(*checks[0]));
    const json gates = fields_of(*checks[0], "Gate_Check").value("gates", json());
    ASSERT_EQ(gates.size(), 2u);
    for (const json& g : gates) {
        const json& leaf = scene().at(g.get<std::string>().substr(1));
        EXPECT_NE(comp(leaf, "BoxCollider"), nullptr) << name_of(leaf);
        EXPECT_FALSE(is_trigger_box(leaf)) << name_of(leaf);
        const json* animator = comp(leaf, "Animator");
        ASSERT_NE(animator, nullptr) << name_of(leaf);
        // The flag stands on the component itself, not among its fields. Absent counts as enabled,
        // so the animator has to be switched off explicitly.
        EXPECT_FALSE(animator->value("enabled", true)) << name_of(leaf) << " waits for the car";
        bool close = false;
        for (const json& b : fields_of(leaf, "Animator").value("bools", json::array()))
            close = close || b.value("name", "") == "close";
        EXPECT_TRUE(close) << name_of(leaf);
    }
}

TEST(ChaseContent, OfficerRunsToTheCarThroughItsTwoVolumes) {
    const json& officer = scene().at("controlRoomPoliceOfficer");
    std::set<std::string> ints;
    for (const json& i : fields_of(officer, "Animator").value("ints", json::array()))
        ints.insert(i.value("name", ""));
    // Compared as whole sets: an extra parameter fails just like a missing one.
    EXPECT_EQ(ints, (std::set<std::string>{"runChar", "idleChar"}));
    const json* mover = comp(officer, "SplineMover");
    ASSERT_NE(mover, nullptr);
    EXPECT_FALSE(mover->value("enabled", true)) << "the briefing's Ok sets the officer running";
    const json run = (*mover)["fields"];
    // The whole run is what counts, so 1.5 with two loops reaches 3.0 and passes; an absent
    // duration gives 0 and fails.
    EXPECT_GE(run.value("loop_duration", 0.0) * run.value("loops", 1), 3.0);
    EXPECT_TRUE(kinematic(officer));
    EXPECT_TRUE(fields_of(officer, "CapsuleCollider").value("is_trigger", false));
    // The hand-over is checked only when its type is registered; the rest of the test runs either
    // way.
    if (registered("TriggerScriptF")) {
        const json hand_over = fields_of(officer, "TriggerScriptF");
        EXPECT_EQ(hand_over.value("policemanItself", ""), "#controlRoomPoliceOfficer");
        EXPECT_EQ(hand_over.value("gamemanagerRef", ""), "#GameManager");
        // The default "#" leaves an empty id after substr(1) instead of making it throw.
        for (const char* door : {"leftdoor", "rightdoor"})
            EXPECT_TRUE(scene().has(hand_over.value(door, "#").substr(1))) << door;
    }

    // The route's straight pieces pass through the door volume and end in the last one.
    const json points = run.at("points");
    // Tests the ground plane only: height is ignored and the edges count as inside. The box is
    // taken as unturned, and its position as being in the same frame as the route's points. A box
    // centred on x = 10 with size 4 covers 8 to 12.
    auto inside = [](const json& volume, glm::vec3 p) {
        const json box = fields_of(volume, "BoxCollider");
        const glm::vec3 at = local_position(volume) + vec_of(box.value("center", json()));
        const glm::vec3 half = vec_of(box["size"]) * 0.5f;
        return std::abs(p.x - at.x) <= half.x && std::abs(p.z - at.z) <= half.z;
    };
    for (const char* tag : {"policeofficertrig", "disablePoliceman"}) {
        const auto volumes = tagged(tag);
        ASSERT_EQ(volumes.size(), 1u) << tag;
        EXPECT_TRUE(is_trigger_box(*volumes[0])) << tag;
        bool crossed = false;
        // Writing k + 1 < size keeps an empty list from wrapping the unsigned size below zero.
        // Each piece is probed at 21 evenly spaced points, so a 40 m piece is sampled every 2 m
        // and a volume thinner than that could fall between two samples.
        for (std::size_t k = 0; k + 1 < points.size() && !crossed; ++k)
            for (int s = 0; s <= 20; ++s)
                crossed = crossed ||
                          inside(*volumes[0],
                                 glm::mix(vec_of(points[k]), vec_of(points[k + 1]), s / 20.0f));
        EXPECT_TRUE(crossed) << "the officer's run misses the " << tag << " volume";
    }
    // Taking the first tagged volume relies on the loop above, which has asserted that there is
    // exactly one.
    EXPECT_TRUE(inside(*tagged("disablePoliceman")[0], vec_of(points.back())));

    for (int c = 0; c < 14; ++c) {
        const std::string id = "Police_Car_" + std::to_string(c);
        for (const char* door : {"_Left_Door", "_Right_Door"}) {
            const json* animator = comp(scene().at(id + door), "Animator");
            ASSERT_NE(animator, nullptr) << id << door;
            EXPECT_FALSE(animator->value("enabled", true)) << id << door << " opens later";
        }
    }
}

TEST(ChaseContent, HelicopterRotorsSpin) {
    for (int h = 0; h < 4; ++h) {
        const json& heli = scene().at("Police_Heli_" + std::to_string(h));
        std::vector<const json*> parts;
        descendants(heli, parts);
        // Counted over the whole subtree, so a rotor may hang at any depth, but a second one of
        // either kind fails.
        int main_rotors = 0, tail_rotors = 0;
        for (const json* p : parts) {
            if (comp(*p, "Heli_Fans")) ++main_rotors;
            if (comp(*p, "Heli_fans_back")) ++tail_rotors;
        }
        EXPECT_EQ(main_rotors, 1) << name_of(heli);
        EXPECT_EQ(tail_rotors, 1) << name_of(heli);
    }
}

// Objects carrying `type`, wherever they stand.
std::vector<const json*> carrying(const std::string& type) {
    std::vector<const json*> out;
    for (const json* o : scene().all)
        if (comp(*o, type)) out.push_back(o);
    return out;
}

// Distance across the nearest road's centre line (roads every 72 m from -216).
float off_centre_line(float coordinate) {
    // Rounding picks the nearest road on either side, so the result never exceeds 36. For -66.5:
    // 149.5 from the first road, k = 2, and 149.5 - 144 = 5.5.
    const float from_first = coordinate + 216.0f;
    const float k = std::round(from_first / 72.0f);
    return std::abs(from_first - 72.0f * k);
}

TEST(ChaseContent, SoldiersStandAtTheKerbsOfTheCityWithTheirRagdolls) {
    ASSERT_TRUE(registered("soldierhi"));
    const auto soldiers = carrying("soldierhi");
    ASSERT_GE(soldiers.size(), 6u);
    for (const json* s : soldiers) {
        const std::string id = s->value("id", "");
        ASSERT_FALSE(id.empty()) << name_of(*s);
        // Standing under no level root, a soldier cannot be switched on or off along with one
        // level.
        for (int l = 0; l < 12; ++l)
            EXPECT_FALSE(scene().under(id, "Simulation_Level_" + std::to_string(l))) << id;
        for (int l = 0; l < 10; ++l)
            EXPECT_FALSE(scene().under(id, "Shooting_Level_" + std::to_string(l))) << id;
        EXPECT_TRUE(scene().active_in_hierarchy(*s)) << id;
        // The car's contact reaches it only through a solid collider on a body.
        EXPECT_TRUE(kinematic(*s)) << id;
        ASSERT_NE(comp(*s, "BoxCollider"), nullptr) << id;
        EXPECT_FALSE(is_trigger_box(*s)) << id;
        // On a road's edge, clear of the lanes 3 m either side of its centre line.
        glm::vec3 at = local_position(*s);
        // Sums the positions up to the root, starting at the parent because the soldier's own is
        // already in. Turns and scales are not applied, so the sum is the world position only
        // below parents that have neither.
        for (const json* p = scene().parent_of(*s); p; p = scene().parent_of(*p))
            at += local_position(*p);
        // The smaller distance decides, as roads run both ways. With x = -66.5 and z = -180 the
        // distances are 5.5 and 36, giving 5.5, which passes; on a crossing road's centre line the
        // minimum is 0, which fails.
        const float across = std::min(off_centre_line(at.x), off_centre_line(at.z));
        EXPECT_GE(across, 5.0f) << id;
        EXPECT_LE(across, 6.0f) << id;

        const std::string ragdoll = fields_of(*s, "soldierhi").value("ragdoll", "");
        // rfind from position 0 asks whether the string starts with '#'. It is false for an empty
        // string too, so the substr(1) calls below cannot throw.
        ASSERT_EQ(ragdoll.rfind('#', 0), 0u) << id << " ragdoll " << ragdoll;
        ASSERT_TRUE(scene().has(ragdoll.substr(1))) << id << " ragdoll " << ragdoll;
        const json& figure = scene().at(ragdoll.substr(1));
        EXPECT_FALSE(SceneIndex::active(figure)) << ragdoll;  // a template, copied at contact
        // kinematic() is also false without a body, so the body's presence is settled before the
        // check that it can fall.
        ASSERT_NE(comp(figure, "Rigidbody"), nullptr) << ragdoll;
        EXPECT_FALSE(kinematic(figure)) << ragdoll;  // it falls
        EXPECT_NE(comp(figure, "BoxCollider"), nullptr) << ragdoll;
    }
}

}  // namespace
