// What sniper mode needs of the "Game Play" scene, read from the file as authored: every
// biker of a sniper level takes rounds on the object with its collider; the rig the player
// rides holds its flight through its own Animator and carries the gun on its camera; the
// intro cameras and the scope's zoom slider are bound to their components.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "scene_index.hpp"

namespace {

using content_test::SceneIndex;
using nlohmann::json;

const std::vector<int> kSniperBikers = {1, 2, 2, 3, 3, 3, 4, 4, 5, 5};
const std::map<std::string, std::string> kCrashHandler = {{"bike1", "Gangster_Death"},
                                                          {"bike2", "Gangster_Death1"},
                                                          {"bike3", "Gangster_Death2"},
                                                          {"bike4", "Gangster_Death3"},
                                                          {"bike5", "Gangster_Death4"}};

const SceneIndex& scene() {
    static const SceneIndex index(content_test::game_play_file());
    return index;
}
const json* comp(const json& o, const std::string& type) {
    return SceneIndex::component(o, type);
}
json fields_of(const json& o, const std::string& type) {
    const json* c = comp(o, type);
    return c && c->contains("fields") ? (*c)["fields"] : json::object();
}
std::string level_id(int level) {
    return "Shooting_Level_" + std::to_string(level);
}

TEST(SniperContent, EverySniperBikerTakesRoundsWhereTheyStrikeIt) {
    for (int level = 0; level < 10; ++level) {
        int bikers = 0;
        for (const json* c : SceneIndex::children(scene().at(level_id(level)))) {
            const std::string tag = c->value("tag", "");
            if (!kCrashHandler.count(tag)) continue;
            ++bikers;
            const std::string id = c->value("id", "?");
            EXPECT_EQ(id, "heli_lvl" + std::to_string(level) + "_biker" + tag.substr(4));
            // The surface reads the tag of its own object, so it must sit with the collider
            // the round strikes, and the handler it reports to must be there too.
            EXPECT_NE(comp(*c, "BoxCollider"), nullptr) << id;
            EXPECT_NE(comp(*c, "Hit_Normal_Enemy"), nullptr) << id;
            EXPECT_NE(comp(*c, kCrashHandler.at(tag)), nullptr) << id;
            EXPECT_NE(comp(*c, "AIBikeController"), nullptr) << id;
            EXPECT_TRUE(SceneIndex::active(*c)) << id;
        }
        EXPECT_EQ(bikers, kSniperBikers[static_cast<std::size_t>(level)]) << level_id(level);
    }
}

TEST(SniperContent, EachLevelsRigHoldsItsOwnFlightAndCarriesTheGunOnItsCamera) {
    for (int level = 0; level < 10; ++level) {
        const std::vector<const json*> parts = SceneIndex::children(scene().at(level_id(level)));
        ASSERT_GT(parts.size(), 1u) << level_id(level);
        const json& rig = *parts[1];
        const std::string name = rig.value("name", "?");
        EXPECT_EQ(name, "Heli_Rig_" + std::to_string(level));
        // The controller switches off the Animator on its own object to hover.
        ASSERT_NE(comp(rig, "heli_Controller"), nullptr) << name;
        const json* flight = comp(rig, "Animator");
        ASSERT_NE(flight, nullptr) << name;
        EXPECT_TRUE(flight->value("enabled", true)) << name;
        EXPECT_TRUE(SceneIndex::active(rig)) << name;

        int guns = 0;
        for (const json* c : SceneIndex::children(rig)) {
            if (!comp(*c, "SniperGun")) continue;
            ++guns;
            const std::string view = c->value("id", "");
            ASSERT_FALSE(view.empty()) << name;
            EXPECT_NE(comp(*c, "Camera"), nullptr) << view;
            EXPECT_EQ(fields_of(*c, "SniperGun").value("camera", ""), "#" + view);
            EXPECT_EQ(fields_of(*c, "SniperGun").value("normalFieldOfView", 0.0),
                      fields_of(*c, "Camera").value("field_of_view", -1.0))
                << view << ": the unzoomed gun would change the rig camera's view";
        }
        EXPECT_EQ(guns, 1) << name;
    }
    // No gun outside the sniper levels, or the scope could pick one the player never rides.
    int guns = 0;
    for (const json* o : scene().all) guns += comp(*o, "SniperGun") ? 1 : 0;
    EXPECT_EQ(guns, 10);
}

TEST(SniperContent, IntroShowsTheFourCamerasOfItsParent) {
    const json& cams = scene().at("Shooting_Animation_Cams");
    const json fields = fields_of(cams, "heli_start_Cams");
    ASSERT_NE(comp(cams, "heli_start_Cams"), nullptr);
    for (int k = 1; k <= 4; ++k) {
        const std::string field = "cam" + std::to_string(k);
        ASSERT_TRUE(fields.contains(field)) << field;
        const std::string id = fields[field].get<std::string>().substr(1);
        ASSERT_TRUE(scene().has(id)) << field << " = " << fields[field];
        EXPECT_EQ(scene().by_id.at(id).parent, "Shooting_Animation_Cams") << id;
        EXPECT_EQ(scene().at(id).value("name", ""), field);
        EXPECT_NE(comp(scene().at(id), "Camera"), nullptr) << id;
        // Hidden until the intro shows it, so no two are ever seen together.
        EXPECT_FALSE(SceneIndex::active(scene().at(id))) << id;
    }
    int intros = 0;
    for (const json* o : scene().all) intros += comp(*o, "heli_start_Cams") ? 1 : 0;
    EXPECT_EQ(intros, 1);
}

TEST(SniperContent, ZoomSliderStepsFromZeroToFiveAndIsDrivenFromBesideIt) {
    const json& hud = scene().at("gameplay_shooting");
    ASSERT_NE(comp(hud, "zoom_in_out"), nullptr);
    const std::string zoomer = fields_of(hud, "zoom_in_out").value("zoomer", "");
    ASSERT_FALSE(zoomer.empty());
    const std::string id = zoomer.substr(1);
    ASSERT_TRUE(scene().has(id)) << zoomer;
    EXPECT_TRUE(scene().under(id, "gameplay_shooting"));
    // Not on the slider's own object: that object is hidden while the gun is not zoomed,
    // and a hidden component would never show it again.
    EXPECT_EQ(comp(scene().at(id), "zoom_in_out"), nullptr);
    const json slider = fields_of(scene().at(id), "Slider");
    EXPECT_EQ(slider.value("min_value", -1), 0);
    EXPECT_EQ(slider.value("max_value", -1), 5);
    EXPECT_TRUE(slider.value("whole_numbers", false));
}

}  // namespace
