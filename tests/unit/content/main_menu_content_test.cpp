// The two "Main Menu" scenes are generated: the committed files must be what the generator
// writes today, and once loaded every reference the menu's components hold must lead to a
// live object of the right kind: the level buttons with their index and their lock as a
// child, the stores with their prices, the live background's cars and helicopters with
// their sounds, the settings and the garage's camera and drags.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/camera.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/drag.hpp"
#include "game/camera/MyCamera.hpp"
#include "game/camera/My_Cam_Hori_Movement.hpp"
#include "game/camera/My_Cam_Vert_Movement.hpp"
#include "game/camera/My_Drag.hpp"
#include "game/frontend/Live_Env.hpp"
#include "game/frontend/MenuManager.hpp"
#include "game/frontend/MenuManager1.hpp"
#include "game/frontend/My_Game_Settings.hpp"
#include "game/frontend/NewMainMenuScriptF.hpp"
#include "game/frontend/ShareAppLink.hpp"
#include "game/frontend/Splash.hpp"
#include "game/frontend/TruckSelection.hpp"
#include "game/frontend/store.hpp"
#include "game/register_game.hpp"
#include "scene_index.hpp"
#include "tools/scenegen/main_menu.hpp"

using namespace engine;

namespace {

// Compares both generated menu files with the committed ones, then loads a menu and follows its
// controller's references out to panels, buttons, stores and cameras. Most tests begin with
// load(), which picks the plain or variant scene, then find MenuManager or MenuManager1 and read
// its fields directly through the component headers, so a renamed field stops the build. The
// reflection walks cover references that no test names. Since both scenes answer to the name "Main
// Menu", the controller type is what tells them apart.
const std::filesystem::path kContent = POLICE_TEST_CONTENT_DIR;

class MainMenuScene : public ::testing::Test {
protected:
    // Installing the library is left to load() or to the test, because the choice of variant has
    // to be made first.
    void SetUp() override {
        game::register_types();
        reset_process();
    }
    void TearDown() override { reset_process(); }

    // Loads "Main Menu" as the game would, with or without the variant.
    void load(bool variant) {
        // The choice is set before install and load so that it is in force when the name "Main
        // Menu" is resolved to one of the two files.
        library.use_variants(variant);
        library.install(engine);
        // A fatal failure here leaves only this helper and the calling test carries on, which is
        // one reason the tests assert the controller before using it.
        ASSERT_TRUE(library.load(engine, "Main Menu"));
    }
    SceneObject* object(const char* name) {
        // A missing name is recorded as a failure but null is still returned, so callers assert
        // again before they dereference.
        SceneObject* o = engine.find(name);
        EXPECT_NE(o, nullptr) << "no object " << name;
        return o;
    }

    SceneLibrary library{kContent};
    Engine engine;
};

std::vector<int> prices(const store& s) {
    std::vector<int> out;
    // Keeps the order of the list, so comparing the result checks the order of the vehicles as
    // well as their prices.
    for (const PoliceCars& c : s.Cars) out.push_back(c.CarPrice);
    return out;
}

// Every lock of a level panel is a child of a level button whose first binding is the
// panel's load operation with that level's index.
void expect_level_locks(const std::vector<ObjectRef>& locks, std::size_t count,
                        const std::string& controller, const std::string& load_op,
                        const SceneObject* panel) {
    // Fatal checks in this helper end only the helper, so the test goes on to its next panel and
    // one broken panel does not hide another.
    ASSERT_EQ(locks.size(), count) << load_op;
    for (std::size_t j = 0; j < locks.size(); ++j) {
        SceneObject* lock = locks[j].get();
        ASSERT_NE(lock, nullptr) << load_op << " lock " << j;
        // The lock is the only thing the menu refers to, so the button and then the panel are
        // reached by climbing parents: lock, level button, panel.
        SceneObject* level = lock->parent();
        ASSERT_NE(level, nullptr) << load_op << " lock " << j << " has no parent";
        EXPECT_EQ(level->parent(), panel) << load_op << " button " << j << " is not on its panel";
        const Button* b = level->get_component<Button>();
        ASSERT_NE(b, nullptr) << load_op << " lock " << j << " is not on a button";
        ASSERT_FALSE(b->on_click.empty()) << load_op << " button " << j << " calls nothing";
        // Only the first binding is fixed; a button may have more after it.
        const Binding& first = b->on_click.front();
        EXPECT_EQ(first.component, controller);
        EXPECT_EQ(first.operation, load_op) << "button " << j;
        // Ties the position in the lock list to the level that gets loaded. The lock at index 3
        // must sit on the button that passes 3, so two swapped locks fail even though both are
        // bound.
        EXPECT_EQ(first.argument.as_int(), static_cast<int>(j)) << load_op;
        EXPECT_NE(first.target.get(), nullptr) << load_op << " button " << j;
    }
}

TEST_F(MainMenuScene, CommittedFilesAreWhatTheGeneratorWrites) {
    // Each file is generated once and kept with its path, so the checks below use the same result.
    const std::pair<scenegen::Generated, std::filesystem::path> files[] = {
        {scenegen::generate_main_menu(), scenegen::main_menu_path(kContent)},
        {scenegen::generate_main_menu_variant(), scenegen::main_menu_variant_path(kContent)}};
    for (const auto& [fresh, path] : files) {
        const std::string committed = content_test::read_file(path);
        // Not fatal, so both files are examined in one run even when the first is stale. The
        // message gives sizes in place of the texts.
        EXPECT_TRUE(committed == fresh.text)
            << path.string() << " is out of date (" << committed.size() << " bytes, the generator "
            << "writes " << fresh.text.size()
            << "); regenerate it with "
               "`cmake --build <build> --target regenerate_game_play`";
        // The generator's notes name what it could not bind. Comparing with an empty list, and not
        // just testing for emptiness, makes the report print them.
        EXPECT_EQ(fresh.notes, std::vector<std::string>{})
            << path.string() << " leaves these unbound";
    }
    // The second run of the plain menu must equal the first, or the comparison above would depend
    // on chance.
    EXPECT_TRUE(scenegen::generate_main_menu().text == files[0].first.text);
}

TEST_F(MainMenuScene, BothMenusLoadWithoutAnError) {
    for (bool variant : {false, true}) {
        // Both passes share one engine and one library, so the reset in between keeps the first
        // menu's process-wide state out of the second.
        reset_process();
        library.use_variants(variant);
        library.install(engine);
        std::uint64_t cursor = Logger::get().next_sequence();
        // Index 1 stands for "Main Menu" in both passes; only the variant switch decides which
        // file it brings up.
        ASSERT_TRUE(engine.request_load(1));
        engine.frame(0.02);
        engine.frame(0.02);
        EXPECT_EQ(engine.scene_name(), "Main Menu");
        // A line beginning with "error: " makes rfind return 0; any other line gives npos.
        for (const std::string& line : Logger::get().since(cursor))
            EXPECT_NE(line.rfind("error: ", 0), 0u) << (variant ? "variant: " : "") << line;
        // Exactly one controller may exist: the plain menu has MenuManager and no MenuManager1,
        // and the variant has the reverse.
        EXPECT_EQ(engine.find_component<MenuManager>() != nullptr, !variant);
        EXPECT_EQ(engine.find_component<MenuManager1>() != nullptr, variant);
    }
}

TEST_F(MainMenuScene, EveryMenuReferenceIsBound) {
    load(false);
    auto* menu = engine.find_component<MenuManager>();
    ASSERT_NE(menu, nullptr);
    const TypeInfo& type = type_of<MenuManager>();
    int references = 0;
    for (const FieldInfo& f : type.fields) {
        // Static fields do not belong to this one component and read-only ones cannot be bound, so
        // neither is checked.
        if (f.is_static || f.read_only) continue;
        const Value v = f.get(menu);
        if (f.type.kind == FieldKind::object || f.type.kind == FieldKind::component) {
            ++references;
            EXPECT_FALSE(v.is_null()) << f.name << " is not bound";
        }
        // Every list is covered, whatever its element type. An empty list passes here; the lock
        // lists get their lengths checked in LevelButtonsCarryTheirIndexAndTheirLock.
        if (f.type.kind == FieldKind::list) {
            for (const Value& e : v.as_list()) {
                EXPECT_FALSE(e.is_null()) << f.name << " has a hole";
            }
        }
    }
    // Guards against a pass with nothing checked: at least 26 single references must have been
    // read.
    EXPECT_GT(references, 25);
    // The order counts as well as the names: day is entry 0 and night entry 1.
    EXPECT_EQ(menu->skybox, (std::vector<std::string>{"sky_day", "sky_night"}));
    // The panels start hidden; the title and its camera come with the live background.
    for (const ObjectRef* hidden : {&menu->menu, &menu->menu_Camera, &menu->modes, &menu->loading,
                                    &menu->store_simulation, &menu->store_shooting, &menu->Settings,
                                    &menu->exit_, &menu->no_internet, &menu->Main_Camera})
        EXPECT_FALSE((*hidden)->active_self()) << (*hidden)->name();
    EXPECT_TRUE(menu->live_menu->active_self());
    EXPECT_TRUE(menu->day_view->active_self());
}

TEST_F(MainMenuScene, LevelButtonsCarryTheirIndexAndTheirLock) {
    load(false);
    auto* menu = engine.find_component<MenuManager>();
    ASSERT_NE(menu, nullptr);
    // Four lists with four different operations, so a day list bound to the night panel fails on
    // both the operation and the parent. The operation names are compared letter for letter:
    // load_SimulationNight has no underscore before Night, load_Shooting_night has one.
    expect_level_locks(menu->locks_simulation, 12, "MenuManager", "load_Simulation",
                       menu->Mode_Simulation.get());
    expect_level_locks(menu->locks_simulation_night, 12, "MenuManager", "load_SimulationNight",
                       menu->Mode_Simulation_night.get());
    expect_level_locks(menu->locks_shooting, 10, "MenuManager", "load_Shooting",
                       menu->Mode_Shooting.get());
    expect_level_locks(menu->locks_shooting_night, 10, "MenuManager", "load_Shooting_night",
                       menu->Mode_Shooting_night.get());
}

TEST_F(MainMenuScene, StoresListTheirVehiclesAtTheirPrices) {
    load(false);
    auto* menu = engine.find_component<MenuManager>();
    ASSERT_NE(menu, nullptr);
    const store* cars = menu->store_simulation->get_component<store>();
    const store* helis = menu->store_shooting->get_component<store>();
    ASSERT_NE(cars, nullptr);
    ASSERT_NE(helis, nullptr);
    // The 14 cars and 4 helicopters match the lengths the "Game Play" director needs for
    // Police_Cars and Police_heli. The first of each costs 0, so there is a vehicle to start with
    // at no price.
    EXPECT_EQ(prices(*cars), (std::vector<int>{0, 5000, 10000, 15000, 20000, 25000, 30000, 40000,
                                               50000, 60000, 70000, 80000, 90000, 100000}));
    EXPECT_EQ(prices(*helis), (std::vector<int>{0, 25000, 50000, 75000}));
    for (const store* s : {cars, helis}) {
        // One dot per vehicle, so a car added to a store needs a dot as well.
        EXPECT_EQ(s->orange_dots.size(), s->Cars.size());
        for (const PoliceCars& c : s->Cars) {
            ASSERT_NE(c.Car.get(), nullptr);
            // A store's models live under the assets object the menu switches with it.
            const ObjectRef& assets =
                s == cars ? menu->Store_Assets_Simulation : menu->Store_Assets_Shooting;
            // The model must be a direct child of its own store's assets object. A helicopter
            // placed under the car store's assets would appear and vanish with the wrong store.
            EXPECT_EQ(c.Car->parent(), assets.get()) << c.Car->name();
        }
        for (const ObjectRef* r :
             {&s->point1, &s->point2, &s->leftbtn, &s->rightbtn, &s->notEnoughCash})
            EXPECT_NE(r->get(), nullptr);
        EXPECT_NE(s->buy.get(), nullptr);
        EXPECT_NE(s->select_.get(), nullptr);
        EXPECT_NE(s->TotalCash.get(), nullptr);
        EXPECT_NE(s->CarsPrice.get(), nullptr);
        EXPECT_NE(s->CarProperty.get(), nullptr);
    }
    // The select buttons lead on through the menu after storing the selection.
    ASSERT_GE(cars->select_->on_click.size(), 2u);
    EXPECT_EQ(cars->select_->on_click[0].operation, "SelectedCar");
    EXPECT_EQ(cars->select_->on_click[1].operation, "select_simulation");
    ASSERT_GE(helis->select_->on_click.size(), 2u);
    EXPECT_EQ(helis->select_->on_click[0].operation, "SelectedHeli");
    EXPECT_EQ(helis->select_->on_click[1].operation, "select_shooting");

    // The truck corner lies inside the car store, so opening the store reaches it.
    SceneObject* trucks_panel = object("truck_selection");
    ASSERT_NE(trucks_panel, nullptr);
    EXPECT_EQ(trucks_panel->parent(), menu->store_simulation.get());
    const TruckSelection* trucks = trucks_panel->get_component<TruckSelection>();
    ASSERT_NE(trucks, nullptr);
    std::vector<int> truck_prices;
    for (const Trucks& t : trucks->Trucks_) {
        truck_prices.push_back(t.TruckPrice);
        EXPECT_NE(t.Truck.get(), nullptr);
    }
    // Prices are gathered in list order, so this fixes the number of trucks and their order along
    // with the amounts.
    EXPECT_EQ(truck_prices, (std::vector<int>{0, 10000, 20000, 30000}));
}

TEST_F(MainMenuScene, LiveBackgroundHasTenCarsAndFourHelicoptersWithTheirSounds) {
    load(false);
    const Live_Env* live = engine.find_component<Live_Env>();
    ASSERT_NE(live, nullptr);
    // cars, car_cam and smoke are parallel lists: entry i of each belongs to the same car. Their
    // sizes are asserted here because the loop uses one index for all three.
    ASSERT_EQ(live->cars.size(), 10u);
    ASSERT_EQ(live->car_cam.size(), 10u);
    ASSERT_EQ(live->smoke.size(), 10u);
    ASSERT_EQ(live->helis.size(), 4u);
    for (std::size_t i = 0; i < live->cars.size(); ++i) {
        ASSERT_NE(live->cars[i].get(), nullptr);
        EXPECT_NE(live->cars[i]->get_component<AudioSource>(), nullptr) << "car " << i;
        ASSERT_NE(live->car_cam[i].get(), nullptr);
        EXPECT_NE(live->car_cam[i]->get_component<Camera>(), nullptr) << "car " << i;
        // Each car's camera and smoke go with that car.
        EXPECT_EQ(live->car_cam[i]->parent(), live->cars[i].get());
        ASSERT_NE(live->smoke[i].get(), nullptr);
        EXPECT_EQ(live->smoke[i]->parent(), live->cars[i].get());
    }
    for (const ObjectRef& heli : live->helis) {
        ASSERT_NE(heli.get(), nullptr);
        EXPECT_NE(heli->get_component<AudioSource>(), nullptr) << heli->name();
    }
    EXPECT_NE(live->point1.get(), nullptr);
    EXPECT_NE(live->point2.get(), nullptr);
}

TEST_F(MainMenuScene, SettingsLiveFromTheStartAndReachTheirPanel) {
    load(false);
    auto* settings = engine.find_component<My_Game_Settings>();
    ASSERT_NE(settings, nullptr);
    // This asks about all parents too, so the component cannot sit under the settings panel, which
    // starts hidden. It has to be active from the start without the panel being opened.
    EXPECT_TRUE(settings->object()->active_in_hierarchy());
    EXPECT_EQ(settings->Graphics.size(), 3u);
    EXPECT_EQ(settings->Sounds.size(), 3u);
    EXPECT_EQ(settings->Controls.size(), 3u);
    EXPECT_EQ(settings->Acceleration.size(), 2u);
    EXPECT_NE(settings->Volume.get(), nullptr);
    ASSERT_NE(settings->sound.get(), nullptr);
    EXPECT_NE(settings->sound->get_component<AudioSource>(), nullptr);
    auto* menu = engine.find_component<MenuManager>();
    ASSERT_NE(menu, nullptr);
    for (const ObjectRef* arrow :
         {&settings->Graphics_left, &settings->Graphics_right, &settings->Sound_left,
          &settings->Sound_Right, &settings->Control_left, &settings->Control_right,
          &settings->Accel_left, &settings->Accel_right}) {
        ASSERT_NE(arrow->get(), nullptr);
        EXPECT_NE((*arrow)->get_component<Button>(), nullptr);
        // Under the settings panel the title menu opens.
        bool under = false;
        // Climbs from the arrow to the root and notes whether the panel is met on the way, so the
        // arrow may be nested at any depth.
        for (SceneObject* p = arrow->get(); p; p = p->parent()) under |= p == menu->Settings.get();
        EXPECT_TRUE(under) << (*arrow)->name();
    }
}

TEST_F(MainMenuScene, GarageCameraAndDragsAreSetUp) {
    load(false);
    auto* menu = engine.find_component<MenuManager>();
    ASSERT_NE(menu, nullptr);
    SceneObject* cam = menu->Main_Camera.get();
    ASSERT_NE(cam, nullptr);
    const MyCamera* showcase = cam->get_component<MyCamera>();
    ASSERT_NE(showcase, nullptr);
    // The component is switched off by itself, separately from the camera object, which also
    // starts inactive.
    EXPECT_FALSE(showcase->enabled()) << "the menu enables it when the car store opens";
    ASSERT_NE(showcase->target.get(), nullptr);
    const auto* hori = cam->get_component<My_Cam_Hori_Movement>();
    const auto* vert = cam->get_component<My_Cam_Vert_Movement>();
    ASSERT_NE(hori, nullptr);
    ASSERT_NE(vert, nullptr);
    EXPECT_GT(hori->lerpSpeed, 0.0f);
    EXPECT_GT(vert->lerpSpeed, 0.0f);
    EXPECT_GT(hori->rotationSpeed, 0.0f);
    // All three components must follow one target; with different ones, turning and raising the
    // camera would work around different points.
    EXPECT_EQ(hori->target.get(), showcase->target.get());
    EXPECT_EQ(vert->target.get(), showcase->target.get());
    EXPECT_LT(vert->cameraBottomLimit, vert->cameraTopLimit);
    const float y = showcase->target->position().y;
    // The target's starting height must lie within the limits, ends included, so that vertical
    // movement does not begin outside its own range.
    EXPECT_TRUE(y >= vert->cameraBottomLimit && y <= vert->cameraTopLimit) << y;
    // The drag surface lies in the car store panel, under its buttons.
    SceneObject* surface = object("garage_drag");
    ASSERT_NE(surface, nullptr);
    EXPECT_NE(surface->get_component<My_Drag>(), nullptr);
    EXPECT_NE(surface->get_component<DragSurface>(), nullptr);
    EXPECT_EQ(surface->parent(), menu->store_simulation.get());
    // Later children lie over earlier ones, so the surface has to be child 0. Placed last, it
    // would cover the store's buttons and take their presses.
    EXPECT_EQ(menu->store_simulation->child(0), surface);
}

TEST_F(MainMenuScene, TitleMenuLinksShareAndLoadingScreen) {
    load(false);
    auto* menu = engine.find_component<MenuManager>();
    ASSERT_NE(menu, nullptr);
    // Each promotion button passes its parameter to alllinks.
    std::vector<std::string> params;
    for (const char* name :
         {"promo_bikegame", "promo_bike1game", "promo_cargame", "promo_formulagame",
          "promo_jeepgame", "promo_tankgame", "promo_tank2game"}) {
        SceneObject* b = object(name);
        ASSERT_NE(b, nullptr);
        // at(0) throws when a button has no bindings, and the test framework reports that as a
        // failure of this test.
        const Binding& first = b->get_component<Button>()->on_click.at(0);
        EXPECT_EQ(first.operation, "alllinks");
        params.push_back(first.argument.as_string());
    }
    // Each parameter is the button's name without "promo_", so promo_tank2game must pass
    // tank2game. Two buttons with swapped parameters fail here.
    EXPECT_EQ(params, (std::vector<std::string>{"bikegame", "bike1game", "cargame", "formulagame",
                                                "jeepgame", "tankgame", "tank2game"}));
    SceneObject* share = object("share_btn");
    ASSERT_NE(share, nullptr);
    ASSERT_NE(share->get_component<ShareAppLink>(), nullptr);
    // The scene holds the texts it shares; nothing outside the scene replaces them.
    const ShareAppLink* sharer = share->get_component<ShareAppLink>();
    EXPECT_EQ(sharer->subject, "Police Chase: catch the bikers!");
    // Only the presence of a web link is required, so the rest of the text can be reworded freely.
    EXPECT_NE(sharer->body.find("https://"), std::string::npos) << sharer->body;
    EXPECT_EQ(sharer->shareSetting, "");
    EXPECT_EQ(share->get_component<Button>()->on_click.at(0).operation, "shareText");
    // The loading panel must itself carry the Splash component, with the three references it needs
    // already bound.
    const Splash* loading = menu->loading->get_component<Splash>();
    ASSERT_NE(loading, nullptr);
    EXPECT_NE(loading->circle.get(), nullptr);
    EXPECT_NE(loading->number.get(), nullptr);
    EXPECT_NE(loading->lading.get(), nullptr);
}

TEST_F(MainMenuScene, VariantHasItsTwoModesAndTheNightPrice) {
    load(true);
    auto* menu = engine.find_component<MenuManager1>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Night_price, 20000);
    const TypeInfo& type = type_of<MenuManager1>();
    for (const FieldInfo& f : type.fields) {
        if (f.is_static || f.read_only) continue;
        // Only single references are walked here; the lock lists are checked by expect_level_locks
        // below.
        if (f.type.kind == FieldKind::object || f.type.kind == FieldKind::component) {
            EXPECT_FALSE(f.get(menu).is_null()) << f.name << " is not bound";
        }
    }
    // The bindings must name MenuManager1. A button copied from the plain menu would still name
    // MenuManager, which this scene does not contain.
    expect_level_locks(menu->locks_simulation, 12, "MenuManager1", "load_Simulation",
                       menu->Mode_Simulation.get());
    expect_level_locks(menu->locks_shooting, 10, "MenuManager1", "load_Shooting",
                       menu->Mode_Shooting.get());
    // The sniper tile's lock lies on the tile's button.
    SceneObject* tile = menu->mode_Shooting_lock->parent();
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(tile->get_component<Button>(), nullptr);
    EXPECT_EQ(tile->get_component<Button>()->on_click.at(0).operation, "Shooting_mode");
    ASSERT_NE(menu->sound.get(), nullptr);
    EXPECT_NE(menu->sound->get_component<AudioSource>(), nullptr);
    // Nothing of the four-mode menu is in it.
    EXPECT_EQ(engine.find_component<MenuManager>(), nullptr);
    EXPECT_EQ(engine.find_component<NewMainMenuScriptF>(), nullptr);
}

}  // namespace
