// The console's `hit` strikes an object through the round's own strike, and weapon.PROP reads
// and sets the active gun.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/console/console.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/register_media.hpp"
#include "kits/sniper/register_sniper.hpp"
#include "kits/weapon/register_weapon.hpp"
#include "kits/weapon/sniper_gun.hpp"
#include "sniper_world.hpp"

namespace sniper_test {
namespace {

// Runs short console scripts against a small world and checks both the printed text and the
// components the commands touched. The fixture gives the console a factory for the world and a
// stream to print to; run() executes a script and returns its exit code, 0 when all went well and
// 2 in the refused cases here. The world lives as long as the console, so what one run() changes
// is still there for the next one in the same test.
class SniperConsole : public ::testing::Test {
protected:
    void SetUp() override {
        engine::register_media_types();
        kits::register_sniper_types();
        kits::register_weapon_types();
        engine::Logger::get().set_echo(false);
        console = std::make_unique<engine::Console>(
            [] {
                auto world = std::make_unique<engine::Engine>();
                world->emplace_system<engine::PhysicsWorld>(*world);
                // The target has a surface and armour but no collider of its own, so a hit on it
                // cannot depend on finding one. "Bare" below has none of these.
                engine::SceneObject* target = world->create_object("Target");
                target->set_position({1.0f, 2.0f, 3.0f});
                target->add_component<RecordingSurface>();
                target->add_component<Armour>();
                world->create_object("Bare");
                // The limb has a collider but neither surface nor armour, so a hit on it has to
                // climb to its parent to have any effect.
                engine::SceneObject* limb = world->create_object("Limb", target);
                limb->add_component<engine::BoxCollider>();
                // Two guns: the first is switched off, so the second is the one in use.
                engine::SceneObject* spare = world->create_object("Spare gun");
                spare->add_component<kits::SniperGun>()->set_enabled(false);
                engine::SceneObject* gun = world->create_object("Gun");
                auto* g = gun->add_component<kits::SniperGun>();
                // Linked so that a zoom change can be seen in the camera's field of view.
                g->camera = gun->add_component<engine::Camera>();
                return world;
            },
            printed);
    }
    // The console goes first, and the world with it, before the process-wide state is reset.
    void TearDown() override {
        console.reset();
        engine::Logger::get().set_echo(true);
        engine::reset_process();
    }
    int run(const std::string& script) {
        printed.str("");
        std::istringstream in(script);
        return console->run_script(in);
    }
    // The named object must exist, since the result of find() is used without a check.
    template <class T>
    T* on(const char* name) {
        return console->engine().find(name)->get_component<T>();
    }

    std::ostringstream printed;
    std::unique_ptr<engine::Console> console;
};

// The three commands cover the default damage, a given damage and a hit on a child part. Leaving
// the number out gives 100, hence 100, 25 and 5 in script order.
TEST_F(SniperConsole, HitStrikesTheObjectsSurfaceAndDamagesIt) {
    ASSERT_EQ(run("hit @Target\nhit @Target 25\nhit @Limb 5\n"), 0) << printed.str();
    auto* surface = on<RecordingSurface>("Target");
    ASSERT_EQ(surface->hits.size(), 3u);
    EXPECT_EQ(surface->hits[0].object, console->engine().find("Target"));
    EXPECT_EQ(surface->hits[0].point, glm::vec3(1.0f, 2.0f, 3.0f)) << "struck where it stands";
    EXPECT_EQ(surface->hits[2].collider, on<engine::BoxCollider>("Limb"))
        << "a part's own collider";
    EXPECT_EQ(surface->impacts, 3);
    EXPECT_EQ(on<Armour>("Target")->taken, (std::vector<int>{100, 25, 5}));
    // A console hit counts as a spent shot although no round flew.
    EXPECT_EQ(kits::sniper::shots_spent(), 3);
}

TEST_F(SniperConsole, HitOnSomethingItCannotStrikeIsAnError) {
    struct Case {
        const char* line;
        const char* message;
    };
    // For the unknown name only the start of the message is fixed; the wording after "hit: " is
    // left open.
    const Case cases[] = {
        {"hit @Bare", "ERROR line 1: hit: @Bare has no hit surface"},
        {"hit @Nobody", "ERROR line 1: hit: "},
        {"hit", "ERROR line 1: usage: hit REF [DAMAGE]"},
        {"hit @Target lots", "ERROR line 1: hit: the damage must be a number, not lots"},
        {"hit @Target 1 2", "ERROR line 1: usage: hit REF [DAMAGE]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(std::string(c.line) + "\n"), 2) << c.line;
        EXPECT_NE(printed.str().find(c.message), std::string::npos) << c.line << "\n"
                                                                    << printed.str();
    }
    // Two of the refused lines name a valid target, so this also shows that the arguments are
    // checked before anything is struck.
    EXPECT_TRUE(on<RecordingSurface>("Target")->hits.empty());
    EXPECT_TRUE(on<Armour>("Target")->taken.empty());
}

TEST_F(SniperConsole, WeaponRootReadsAndSetsTheGunInUse) {
    // The frame between the writes and the checks lets the gun pass its new zoom on to the camera:
    // step 5 gives a 7 degree view. The last line shows that the switched-off gun was left alone.
    ASSERT_EQ(run("expect weapon.zooming == false\n"
                  "set weapon.zooming true\n"
                  "set weapon.zoomIndex 5\n"
                  "frames 1\n"
                  "expect weapon.zooming == true\n"
                  "expect weapon.zoomIndex == 5\n"
                  "expect @Gun#Camera.field_of_view == 7.0\n"
                  "expect @\"Spare gun\"#SniperGun.zooming == false\n"),
              0)
        << printed.str();
    // Steps 6 and -1 lie just outside the range 0 to 5. The gun itself clamps such values on its
    // next frame, but the console refuses them. A number is not accepted for a true/false property
    // either.
    for (const char* line :
         {"set weapon.zoomIndex 6", "set weapon.zoomIndex -1", "set weapon.zooming 1",
          "set weapon.fieldOfView 3", "get weapon.range"}) {
        EXPECT_EQ(run(std::string(line) + "\n"), 2) << line;
        EXPECT_NE(printed.str().find("ERROR line 1:"), std::string::npos) << printed.str();
    }
    EXPECT_EQ(on<kits::SniperGun>("Gun")->zoomIndex, 5) << "a refused write changes nothing";
}

}  // namespace
}  // namespace sniper_test
