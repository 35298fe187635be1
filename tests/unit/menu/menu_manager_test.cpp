// The main menu on a hand-built scene: start-up and the title brought by the background's
// intro, the mode tiles' confirm (warning, locked tiles, the four stores), the level locks of
// the matching active panel only, the level buttons, the environment panel and the side
// panels (settings, quit, rewarded cash, click sound, links).
#include "game/frontend/MenuManager.hpp"

#include "engine/device/device.hpp"
#include "engine/media/render_settings.hpp"
#include "game/camera/MyCamera.hpp"
#include "game/core/Keys.hpp"
#include "game/frontend/NewMainMenuScriptF.hpp"
#include "game/monetisation/AllAdsFunctions.hpp"
#include "menu_world.hpp"

namespace menu_test {
namespace {

using kits::analytics::take_events;
using Events = std::vector<std::string>;

// Drives a MenuManager through its public handlers, as the menu's buttons would, and checks which
// panels, cameras and stores are active afterwards. build() makes the objects, wires them into the
// manager and keeps a pointer to each; to_title() and to_modes() go on from there to the two usual
// starting points. Saved values are seeded with put() and read with get(), while analytics events,
// ad calls and log lines are collected for comparison. Keys a test needs from the first frame on
// must be written before build() or the helper that calls it.
class MainMenu : public MenuWorld {
protected:
    // Builds the scene, brings it to life and runs its first frame.
    void build() {
        // The manager's references are assigned only after the component has been added, so the
        // whole scene is put together between begin_build() and end_build() before a frame runs.
        world->begin_build();
        make("ads", true)->add_component<AllAdsFunctions>();
        engine::SceneObject* root = make("MenuManager", true);
        m = root->add_component<MenuManager>();
        m->menu = title = make("menu", false);
        m->exit_ = exit_dialog = make("exit", false);
        m->modes = modes = make("modes", false);
        tiles = modes->add_component<NewMainMenuScriptF>();
        warning = make("warning", false, modes);
        tiles->showwarningMsg = warning;
        // The lock array holds chase by night, shooting by day and shooting by night, in that
        // order. Chase by day has no lock because it is always open.
        tiles->locknightsim = tile_locks[0] = make("lock night sim", true, modes);
        tiles->lockshootday = tile_locks[1] = make("lock shoot day", true, modes);
        tiles->lockshootnight = tile_locks[2] = make("lock shoot night", true, modes);
        // The panels are stored in the order of the mode codes, so the panel of mode n is panels[n
        // - 1]. Each one also gets the name of the manager's handler that its level buttons call.
        panels[0] = level_panel("Mode_Simulation", 12, "MenuManager", "load_Simulation", root);
        panels[1] =
            level_panel("Mode_Simulation_night", 12, "MenuManager", "load_SimulationNight", root);
        panels[2] = level_panel("Mode_Shooting", 10, "MenuManager", "load_Shooting", root);
        panels[3] =
            level_panel("Mode_Shooting_night", 10, "MenuManager", "load_Shooting_night", root);
        m->Mode_Simulation = panels[0].panel;
        m->Mode_Simulation_night = panels[1].panel;
        m->Mode_Shooting = panels[2].panel;
        m->Mode_Shooting_night = panels[3].panel;
        m->locks_simulation = refs(panels[0].locks);
        m->locks_simulation_night = refs(panels[1].locks);
        m->locks_shooting = refs(panels[2].locks);
        m->locks_shooting_night = refs(panels[3].locks);
        m->Environment_pannel = environment = make("Environment_pannel", false);
        m->night_view_lock = night_lock = make("night_view_lock", false);
        m->loading = loading = make("loading", false);
        m->store_simulation = car_store = make("store_simulation", false);
        m->store_shooting = heli_store = make("store_shooting", false);
        // The car camera and the garage start active on purpose: the start-up test can then see
        // that the manager switches them off.
        m->Main_Camera = car_camera = make("Main_Camera", true);
        showcase = car_camera->add_component<MyCamera>();
        showcase->set_enabled(false);
        m->Environment_Camera = environment_camera = make("Environment_Camera", false);
        m->day_view = day_view = make("day_view", true);
        m->night_view = night_view = make("night_view", false);
        m->Lets_Play = lets_play = make("Lets_Play", false);
        m->price_night = price_badge = make("price_night", false);
        m->Settings = settings = make("Settings", false);
        m->not_enoough_cash = make("not_enoough_cash", false);
        m->Store_Assets_Simulation = car_assets = make("Store_Assets_Simulation", false);
        m->Store_Assets_Shooting = heli_assets = make("Store_Assets_Shooting", false);
        m->Shoting_Store_Camera = heli_camera = make("Shoting_Store_Camera", false);
        m->storeEnv = garage = make("storeEnv", true);
        // The background starts inactive, so its intro begins only when the manager activates it.
        bg = background(false);
        m->live_menu = bg.root;
        m->menu_Camera = menu_camera = make("menu_Camera", false);
        m->no_internet = no_internet = make("no_internet", false);
        m->TotalCash = cash = make("cash", true)->add_component<engine::Text>();
        m->TotalCash_Menu = menu_cash = make("menu cash", true)->add_component<engine::Text>();
        m->night_price = price_label = make("night price", true)->add_component<engine::Text>();
        m->Night_price = 20000;
        m->skybox = {"sky day", "sky night"};
        click = make("click", true)->add_component<engine::AudioSource>();
        m->btnclicksound = click;
        m->env_hints = env_hints = make("env_hints", false);
        world->end_build();
        // One short frame lets the start-up code run before a test looks at the scene.
        world->frame(0.01);
    }

    // Skips the background's intro: the title is up.
    void to_title() {
        build();
        // Just past the 3.5 s that the intro takes before the title appears.
        run(3.52);
        // A failed ASSERT in a helper leaves only the helper, not the test that called it.
        ASSERT_TRUE(title->active_self());
    }
    // Opens the mode panel from the title.
    void to_modes() {
        to_title();
        m->play();
        world->frame(0.01);  // the mode panel's first frame publishes it
        // Drops what was recorded up to here, such as the event of play() itself, so a test sees
        // only what its own calls cause.
        mark();
    }

    bool any_store_open() const { return car_store->active_self() || heli_store->active_self(); }

    MenuManager* m = nullptr;
    NewMainMenuScriptF* tiles = nullptr;
    MyCamera* showcase = nullptr;
    engine::SceneObject *title = nullptr, *exit_dialog = nullptr, *modes = nullptr,
                        *warning = nullptr;
    engine::SceneObject* tile_locks[3] = {};
    LevelPanel panels[4];
    engine::SceneObject *environment = nullptr, *night_lock = nullptr, *loading = nullptr,
                        *car_store = nullptr, *heli_store = nullptr, *car_camera = nullptr,
                        *environment_camera = nullptr, *day_view = nullptr, *night_view = nullptr,
                        *lets_play = nullptr, *price_badge = nullptr, *settings = nullptr,
                        *car_assets = nullptr, *heli_assets = nullptr, *heli_camera = nullptr,
                        *garage = nullptr, *menu_camera = nullptr, *no_internet = nullptr,
                        *env_hints = nullptr;
    Background bg;
    engine::Text *cash = nullptr, *menu_cash = nullptr, *price_label = nullptr;
    engine::AudioSource* click = nullptr;
};

// ---- start-up ----------------------------------------------------------------------------------

TEST_F(MainMenu, StartUpPreparesTheSceneAndTheIntroBringsTheTitle) {
    // This flag is static and outlives a world, so it is set here to prove that start-up clears
    // it. The time scale and the sleep setting below are made wrong for the same reason.
    MenuManager::fivehundreds = true;  // left over from a cash video of an earlier visit
    world->set_time_scale(0.0);        // as "Game Play" left it when paused
    engine::device::set_sleep_never(false);
    build();
    EXPECT_EQ(MenuManager::instance.get(), m);
    EXPECT_EQ(engine::sky(), "sky day");
    EXPECT_TRUE(engine::device::sleep_never());
    EXPECT_FALSE(MenuManager::fivehundreds);
    EXPECT_FALSE(car_camera->active_self());
    EXPECT_FALSE(garage->active_self());
    EXPECT_TRUE(bg.root->active_self());
    EXPECT_EQ(world->time_scale(), 1.0);
    EXPECT_EQ(price_label->text, "20000");
    EXPECT_EQ(ad_calls(), (Events{"showbaraBanner", "hideNative", "hideRectanglePause",
                                  "hideRectangleWinLose"}));
    // The title waits for the background's intro, 3.5 s after it became active.
    run(3.48);
    // With the frame that build() ran, 3.49 s have passed, just short of the intro's 3.5 s. The
    // next 0.03 s cross it, and the title and the menu camera come on together.
    EXPECT_FALSE(title->active_self());
    EXPECT_FALSE(menu_camera->active_self());
    run(0.03);
    EXPECT_TRUE(title->active_self());
    EXPECT_TRUE(menu_camera->active_self());
}

TEST_F(MainMenu, PlayOpensModesAndModeBackRedrawsTheBackgroundBeforeTheTitle) {
    to_title();
    m->play();
    EXPECT_FALSE(title->active_self());
    EXPECT_TRUE(modes->active_self());
    EXPECT_FALSE(bg.root->active_self());
    EXPECT_EQ(take_events(), Events{"playbtn"});

    // Going back activates the background anew, so its intro plays in full again. Until it ends
    // neither the title nor the menu camera is on.
    m->Mode_back();
    EXPECT_FALSE(modes->active_self());
    EXPECT_FALSE(title->active_self());
    EXPECT_FALSE(menu_camera->active_self());
    EXPECT_TRUE(bg.root->active_self());
    run(3.48);
    EXPECT_FALSE(title->active_self());
    run(0.03);
    EXPECT_TRUE(title->active_self());
    EXPECT_TRUE(menu_camera->active_self());
}

// The cash labels follow the store within one frame, a rewarded +500 included.
TEST_F(MainMenu, CashLabelsFollowTheStoreEveryFrame) {
    build();
    put("TotalCash", 12000);
    world->frame(0.01);
    EXPECT_EQ(cash->text, "12000");
    EXPECT_EQ(menu_cash->text, "12000");
    // The value is changed in the store alone, without telling the manager. The labels can only
    // follow because they are read again in each frame.
    put("TotalCash", 12500);
    world->frame(0.01);
    EXPECT_EQ(cash->text, "12500");
    EXPECT_EQ(menu_cash->text, "12500");
}

// ---- the mode tiles' confirm -------------------------------------------------------------------

TEST_F(MainMenu, ConfirmWithNoTileHighlightedWarnsForThreeSecondsAndWritesNothing) {
    // The seeded values make a write visible: a confirm that stored anything else would change the
    // 3 or the 1.
    put("mode", 3);
    put("view", 1);
    to_modes();
    // A value of 0 means that no tile is highlighted. It is static, so the test checks this
    // starting point before relying on it.
    ASSERT_EQ(NewMainMenuScriptF::modevalue, 0);
    m->Simulation_mode();
    EXPECT_TRUE(warning->active_self());
    EXPECT_TRUE(modes->active_self());
    EXPECT_FALSE(any_store_open());
    EXPECT_EQ(get("mode"), 3);
    EXPECT_EQ(get("view"), 1);
    EXPECT_TRUE(take_events().empty());
    // The two runs add up to 3.01 s, so the warning is seen shortly before and shortly after its 3
    // s are over.
    run(2.98);
    EXPECT_TRUE(warning->active_self());
    run(0.03);
    EXPECT_FALSE(warning->active_self());
}

// One row for each mode tile: the parameter its button sends, what the confirm writes to "mode"
// and "view", the store it opens and the event it logs. A view of 1 is day and 2 is night.
struct Tile {
    const char* param;
    const char* flag;  // the mode's unlock flag; "" for chase by day, always open
    int code;
    int view;
    bool car_store;
    const char* event;
};
const Tile all_tiles[] = {
    {"daysim", "", 1, 1, true, "police_chase_day"},
    {"nightsim", "SimulationNightUnlocked", 2, 2, true, "police_chase_night"},
    {"dayshoot", "ShootingDayUnlocked", 3, 1, false, "heli_sniper_day"},
    {"nightshoot", "ShootingNightUnlocked", 4, 2, false, "heli_sniper_night"},
};

TEST_F(MainMenu, LockedTilesDoNothingAndLogNothing) {
    for (const Tile& t : all_tiles) {
        if (std::string(t.flag).empty()) continue;
        SCOPED_TRACE(t.param);
        // Calling these by hand gives each tile a new world. The calls stay balanced, because the
        // test framework has already run SetUp once before the loop and runs TearDown once after
        // it.
        TearDown();
        SetUp();
        // None of the locked tiles has code 1, so a confirm that wrote its mode in spite of the
        // lock would be noticed.
        put("mode", 1);
        to_modes();
        tiles->addfunctionsonModes(t.param);
        // Events from highlighting the tile are dropped, so the check below covers the confirm
        // alone.
        take_events();
        m->Simulation_mode();
        world->frame(0.01);
        EXPECT_EQ(get("mode"), 1);
        EXPECT_TRUE(modes->active_self());
        EXPECT_FALSE(any_store_open());
        // The warning is for a confirm without a highlighted tile. A locked tile is highlighted,
        // so it does not appear here either.
        EXPECT_FALSE(warning->active_self());
        EXPECT_TRUE(take_events().empty());
    }
}

TEST_F(MainMenu, OpenTileWritesViewAndModeAndOpensItsStore) {
    for (const Tile& t : all_tiles) {
        SCOPED_TRACE(t.param);
        TearDown();
        SetUp();
        // All three flags are set for every row, so no tile is held back by its lock.
        put("SimulationNightUnlocked", 1);
        put("ShootingDayUnlocked", 1);
        put("ShootingNightUnlocked", 1);
        to_modes();
        tiles->addfunctionsonModes(t.param);
        put("view", 0);  // so the confirm's own write shows
        m->Simulation_mode();
        EXPECT_EQ(get("view"), t.view);
        EXPECT_EQ(get("mode"), t.code);
        EXPECT_EQ(take_events(), Events{t.event});
        EXPECT_FALSE(modes->active_self());
        EXPECT_FALSE(bg.root->active_self());
        EXPECT_FALSE(day_view->active_self());
        EXPECT_TRUE(garage->active_self());
        EXPECT_FALSE(menu_camera->active_self());
        // Panel, assets and camera of a store switch as one group, and the group of the other
        // store stays off.
        EXPECT_EQ(car_store->active_self(), t.car_store);
        EXPECT_EQ(car_assets->active_self(), t.car_store);
        EXPECT_EQ(car_camera->active_self(), t.car_store);
        // The car camera's object being active and its showcase component being enabled are
        // separate switches, so both are checked. The helicopter store must leave the showcase
        // off.
        EXPECT_EQ(showcase->enabled(), t.car_store);
        EXPECT_EQ(heli_store->active_self(), !t.car_store);
        EXPECT_EQ(heli_assets->active_self(), !t.car_store);
        EXPECT_EQ(heli_camera->active_self(), !t.car_store);
    }
}

TEST_F(MainMenu, TileLocksHideOnceTheirModeOpens) {
    build();
    put("ShootingDayUnlocked", 1);
    // The flag is already set in this frame, but the mode panel is still inactive.
    world->frame(0.01);
    // The mode panel has not published itself yet: the locks are left alone.
    EXPECT_TRUE(tile_locks[1]->active_self());
    modes->set_active(true);
    // The panel publishes itself in its first frame, so a second frame makes sure that the manager
    // has run with the panel known.
    world->frame(0.01);
    world->frame(0.01);
    EXPECT_TRUE(tile_locks[0]->active_self());
    EXPECT_FALSE(tile_locks[1]->active_self());
    EXPECT_TRUE(tile_locks[2]->active_self());
}

TEST_F(MainMenu, ShootingModeOpensTheHelicopterStoreWithModeTwo) {
    to_modes();
    // Called without a highlighted tile, this opens the store directly. It stores mode 2 along
    // with the helicopter store, while the "nightsim" tile stores 2 along with the car store, so
    // the mode value alone does not tell which store is open.
    m->Shooting_mode();
    EXPECT_EQ(get("mode"), 2);
    EXPECT_EQ(take_events(), Events{"heli_sniper"});
    EXPECT_TRUE(heli_store->active_self());
    EXPECT_TRUE(heli_camera->active_self());
    EXPECT_FALSE(car_store->active_self());
    EXPECT_FALSE(modes->active_self());
}

// ---- stores and level panels -------------------------------------------------------------------

TEST_F(MainMenu, CarStoreLeadsToTheLevelPanelOfItsModeAndBack) {
    put("SimulationNightUnlocked", 1);
    to_modes();
    tiles->addfunctionsonModes("nightsim");
    m->Simulation_mode();
    // The level panel is chosen by the stored mode: the "nightsim" tile wrote 2, so panels[1]
    // opens and the day panel stays closed.
    m->select_simulation();
    EXPECT_TRUE(panels[1].panel->active_self());
    EXPECT_FALSE(panels[0].panel->active_self());
    EXPECT_FALSE(car_store->active_self());
    EXPECT_FALSE(car_camera->active_self());
    EXPECT_FALSE(showcase->enabled());
    // The menu camera takes over as the car camera goes off; going back from the levels to the
    // store turns the car camera and its showcase on again.
    EXPECT_TRUE(menu_camera->active_self());
    EXPECT_FALSE(day_view->active_self());  // no day backdrop behind the chase panels

    m->simulation_back();
    EXPECT_FALSE(panels[1].panel->active_self());
    EXPECT_TRUE(car_store->active_self());
    EXPECT_TRUE(car_camera->active_self());
    EXPECT_TRUE(showcase->enabled());

    // Leaving the store for the modes also restores the day backdrop that the confirm had hidden,
    // and puts the garage and the car assets away.
    m->simulation_store_back();
    EXPECT_TRUE(modes->active_self());
    EXPECT_TRUE(day_view->active_self());
    EXPECT_FALSE(garage->active_self());
    EXPECT_FALSE(showcase->enabled());
    EXPECT_FALSE(car_assets->active_self());
}

TEST_F(MainMenu, HelicopterStoreLeadsToTheLevelPanelOfItsModeAndBack) {
    put("ShootingNightUnlocked", 1);
    to_modes();
    tiles->addfunctionsonModes("nightshoot");
    m->Simulation_mode();
    // The "nightshoot" tile stored mode 4, so panels[3] opens.
    m->select_shooting();
    EXPECT_TRUE(panels[3].panel->active_self());
    EXPECT_FALSE(panels[2].panel->active_self());
    // Unlike the chase panels, the shooting panels keep the day backdrop behind them.
    EXPECT_TRUE(day_view->active_self());
    EXPECT_FALSE(heli_camera->active_self());

    m->shooting_back();
    EXPECT_FALSE(panels[3].panel->active_self());
    EXPECT_TRUE(heli_store->active_self());
    m->shooting_store_back();
    EXPECT_TRUE(modes->active_self());
    EXPECT_FALSE(heli_store->active_self());
    EXPECT_FALSE(heli_assets->active_self());
}

// What every lock and button of a panel shows: 'L' locked (overlay on, not interactable),
// 'o' open, '?' anything else.
std::string lock_row(const LevelPanel& p) {
    std::string out;
    for (std::size_t j = 0; j < p.locks.size(); ++j) {
        const bool on = p.locks[j]->active_self();
        const bool usable = p.buttons[j]->interactable;
        // Lock and button with the same index belong to the same level. A '?' means that the two
        // disagree, for example an overlay that is on over a button that can still be pressed.
        out += on && !usable ? 'L' : !on && usable ? 'o' : '?';
    }
    return out;
}

TEST_F(MainMenu, LevelLocksOpenLevelsUpToTheUnlockCount) {
    struct Case {
        int mode;
        const char* unlock_key;
        // The stored number is the index of the last open level, counted from 0. A value of 5
        // opens six levels, 0 still opens the first, and 11 or 9 opens all levels of a panel with
        // 12 or 10.
        int unlock;
        const char* row;
    };
    const Case cases[] = {
        {1, "Unlock_Simulation", 0, "oLLLLLLLLLLL"},  // fresh install
        {1, "Unlock_Simulation", 5, "ooooooLLLLLL"},
        {2, "Unlock_Simulation_night", 11, "oooooooooooo"},
        {3, "Unlock_shooting", 0, "oLLLLLLLLL"},
        {4, "Unlock_shooting_night", 9, "oooooooooo"},
    };
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unlock_key) + " " + std::to_string(c.unlock));
        put("mode", c.mode);
        put(c.unlock_key, c.unlock);
        const LevelPanel& p = panels[c.mode - 1];
        p.panel->set_active(true);
        world->frame(0.01);
        EXPECT_EQ(lock_row(p), c.row);
        // Closed again so that in the next case only the panel of that mode is active.
        p.panel->set_active(false);
    }
}

TEST_F(MainMenu, LockRefreshOnlyForThePanelOfTheStoredModeThatIsActive) {
    build();
    // Both counts are set, so a refresh of either panel would turn its row into four open and
    // eight locked levels.
    put("Unlock_Simulation", 3);
    put("Unlock_Simulation_night", 3);
    // The scene's own state of the overlays: all shown, buttons usable.
    const std::string untouched_chase = "????????????";
    // Stored mode 2, but the day panel is the one on show: neither is refreshed.
    put("mode", 2);
    // Stored mode and active panel disagree, and both conditions have to hold before a panel is
    // refreshed.
    panels[0].panel->set_active(true);
    world->frame(0.01);
    EXPECT_EQ(lock_row(panels[0]), untouched_chase);
    EXPECT_EQ(lock_row(panels[1]), untouched_chase);
    // Mode 1 with its panel active: refreshed, while the night panel keeps its overlays.
    put("mode", 1);
    world->frame(0.01);
    EXPECT_EQ(lock_row(panels[0]), "ooooLLLLLLLL");
    EXPECT_EQ(lock_row(panels[1]), untouched_chase);
    // Its panel closed, later changes are not shown on it.
    panels[0].panel->set_active(false);
    // A refresh would now show seven open levels; the row keeps the four it had when the panel was
    // closed.
    put("Unlock_Simulation", 6);
    world->frame(0.01);
    EXPECT_EQ(lock_row(panels[0]), "ooooLLLLLLLL");
}

// Every integer key of the store, per-item keys included, for "nothing else was written".
std::vector<std::pair<std::string, int>> all_keys() {
    std::vector<std::pair<std::string, int>> out;
    // The keys are read in the same order on each call, so two snapshots can be compared entry by
    // entry.
    for (std::string_view k : game::keys::all) out.emplace_back(std::string(k), get(k));
    for (int i = 0; i < 14; ++i) {
        // Purchases are stored under one key per item, built from a prefix and an index, and are
        // read in addition to the fixed list.
        for (std::string_view prefix : {game::keys::PurchasedCar, game::keys::PurchasedHeli}) {
            const std::string k = game::item_key(prefix, i);
            out.emplace_back(k, get(k));
        }
    }
    return out;
}

TEST_F(MainMenu, LevelButtonWritesOnlyItsKeyAndShowsTheLoadingPanel) {
    struct Case {
        int panel;
        int level;
        const char* key;
    };
    const Case cases[] = {{0, 0, "Simulation_lvl"},
                          {1, 11, "Simulation_lvl_night"},
                          {2, 7, "Shooting_lvl"},
                          {3, 4, "Shooting_lvl_night"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TearDown();
        SetUp();
        put("mode", c.panel + 1);
        // The unlock counts are set to the last level of each panel, so the button of every case
        // is open when it is clicked.
        put("Unlock_Simulation", 11);
        put("Unlock_Simulation_night", 11);
        put("Unlock_shooting", 9);
        put("Unlock_shooting_night", 9);
        build();
        night_view->set_active(true);  // the night backdrop up before: the load shows day
        engine::set_sky("sky night");
        const LevelPanel& p = panels[c.panel];
        p.panel->set_active(true);
        // The panel needs one frame while active for its locks to follow the counts. The snapshot
        // is taken after that, so it holds everything but the effect of the click.
        world->frame(0.01);
        auto before = all_keys();
        mark();
        ASSERT_TRUE(p.buttons[static_cast<std::size_t>(c.level)]->click());
        // The expected result is the old snapshot with the one key of this panel changed to the
        // level. Comparing the whole list then shows both that this key was written and that no
        // other key in it changed.
        for (auto& [k, v] : before) {
            if (k == c.key) v = c.level;
        }
        EXPECT_EQ(all_keys(), before);
        EXPECT_FALSE(p.panel->active_self());
        EXPECT_TRUE(loading->active_self());
        EXPECT_TRUE(day_view->active_self());
        EXPECT_TRUE(lets_play->active_self());
        EXPECT_EQ(engine::sky(), "sky day");
        // Loading replaces the banner with the rectangle ad, in this order.
        EXPECT_EQ(ad_calls(), (Events{"hidebaraBanner", "showRectangle"}));
        EXPECT_TRUE(take_events().empty());
    }
}

// ---- environment panel -------------------------------------------------------------------------

TEST_F(MainMenu, NightChoiceIsLockedUntilNightIsOwned) {
    build();
    // Choosing night changes the sky and the backdrop even while night is not owned. What is held
    // back is the play button, and the lock, the price and the hints appear in its place.
    m->night_environment();
    EXPECT_EQ(engine::sky(), "sky night");
    EXPECT_TRUE(night_view->active_self());
    EXPECT_FALSE(day_view->active_self());
    EXPECT_FALSE(lets_play->active_self());
    EXPECT_TRUE(night_lock->active_self());
    EXPECT_TRUE(price_badge->active_self());
    EXPECT_TRUE(env_hints->active_self());

    put("Night_Unlock", 1);
    // The choice is made again after the purchase flag is written, because this call is what
    // brings the panel up to date.
    m->night_environment();
    EXPECT_TRUE(lets_play->active_self());
    EXPECT_FALSE(night_lock->active_self());
    EXPECT_FALSE(price_badge->active_self());
    EXPECT_FALSE(env_hints->active_self());
    EXPECT_EQ(get("view"), 0);  // this menu's environment panel writes no key
}

TEST_F(MainMenu, EnvironmentBackReopensTheLevelPanelOfTheStoredMode) {
    build();
    // The values 0 and 5 lie just outside the four modes. No level panel opens for them, but the
    // environment panel still closes and the garage still comes on.
    for (int mode = 0; mode <= 5; ++mode) {
        SCOPED_TRACE(mode);
        // All panels are closed first, so one that is open afterwards was opened by the call and
        // not left over from the round before.
        for (auto& p : panels) p.panel->set_active(false);
        environment->set_active(true);
        put("mode", mode);
        m->environment_back();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(panels[i].panel->active_self(), i + 1 == mode);
        EXPECT_FALSE(environment->active_self());
        EXPECT_TRUE(garage->active_self());
    }
}

// ---- side panels -------------------------------------------------------------------------------

TEST_F(MainMenu, QuitDialog) {
    to_title();
    mark();
    m->quit();
    EXPECT_FALSE(title->active_self());
    EXPECT_TRUE(exit_dialog->active_self());
    // Quitting hides the banner, shows the quit rectangle and asks for an interstitial. The next
    // ad check lists only the calls made after this one.
    EXPECT_EQ(ad_calls(), (Events{"hidebaraBanner", "showRectangleQuit", "showInterstitalVideo"}));
    m->no();
    EXPECT_TRUE(title->active_self());
    EXPECT_FALSE(exit_dialog->active_self());
    EXPECT_EQ(ad_calls(), (Events{"showbaraBanner", "hideRectangleQuit"}));
    // Answering no must not ask the device to quit; only yes() does.
    EXPECT_FALSE(engine::device::quit_requested());
    m->yes();
    EXPECT_TRUE(engine::device::quit_requested());
    // Events were not taken during the test, so this one check covers all three calls and their
    // order.
    EXPECT_EQ(take_events(), (Events{"exit", "exitno", "exityes"}));
}

TEST_F(MainMenu, SettingsPanelOpensOverTheTitleAndCloses) {
    to_title();
    mark();
    m->setting();
    EXPECT_TRUE(settings->active_self());
    EXPECT_FALSE(title->active_self());
    EXPECT_EQ(take_events(), Events{"settings"});
    m->setting_Cross();
    EXPECT_FALSE(settings->active_self());
    EXPECT_TRUE(title->active_self());
    // The ad calls are read once at the end: the first two come from opening the settings and the
    // last two, which undo them, from closing.
    EXPECT_EQ(ad_calls(),
              (Events{"hidebaraBanner", "showRectangle", "showbaraBanner", "hideRectangle"}));
}

TEST_F(MainMenu, RewardedCashRaisesTheFlagAndNoInternetShowsForTwoSeconds) {
    to_title();
    mark();
    m->ShowRewarded();
    // No video on either network: the ad manager cleared the flag it was given.
    EXPECT_FALSE(MenuManager::fivehundreds);
    EXPECT_EQ(ad_calls(), Events{"ShowRewardedVideoPrimaryADS"});
    m->NoInternet();
    EXPECT_TRUE(no_internet->active_self());
    // Together the runs last 2.01 s, so the message is seen just before and just after its 2 s are
    // over.
    run(1.98);
    EXPECT_TRUE(no_internet->active_self());
    run(0.03);
    EXPECT_FALSE(no_internet->active_self());
}

TEST_F(MainMenu, ClickSoundIsSilentOnlyWithSoundsTwo) {
    build();
    // Only the value 2 mutes the click; both 0 and 1 let it play.
    for (const auto& [sounds, plays] : {std::pair{0, 1}, {1, 1}, {2, 0}}) {
        SCOPED_TRACE(sounds);
        put("Sounds", sounds);
        // The counter would otherwise carry over from the previous value, so each round starts it
        // at 0.
        click->plays = 0;
        m->btn_click_sound();
        EXPECT_EQ(click->plays, plays);
    }
}

TEST_F(MainMenu, PromotionLinksMatchTheirParameterExactly) {
    build();
    mark();
    m->alllinks("bikegame");
    // The event's name differs from the parameter: "bikegame" logs "bike2game". Passing the
    // event's name instead is one of the ignored cases below.
    EXPECT_EQ(take_events(), Events{"bike2game"});
    // The opened address is remembered, because an ignored parameter must leave the last one in
    // place as well as log nothing.
    const std::string opened = engine::device::last_url();
    EXPECT_FALSE(opened.empty());
    // The three cases are an event name, a name that starts with a capital letter and an empty
    // string.
    for (const char* ignored : {"bike2game", "Cargame", ""}) {
        SCOPED_TRACE(ignored);
        m->alllinks(ignored);
        EXPECT_TRUE(take_events().empty());
        EXPECT_EQ(engine::device::last_url(), opened);
    }
    m->rate();
    m->more();
    EXPECT_EQ(take_events(), (Events{"rateus", "moregames"}));
}

TEST_F(MainMenu, LoadGameplayReloadsTheMenuItself) {
    build();
    // A stored mode that can be recognised in the log. It must not influence which scene is
    // loaded.
    put("mode", 3);
    mark();
    m->loadgameplay();
    EXPECT_TRUE(logged("3"));
    // The load is looked for only after a further frame, and exactly one scene, the menu's own,
    // must have been requested.
    world->frame(0.01);
    EXPECT_EQ(loads, Events{"Main Menu"});
}

}  // namespace
}  // namespace menu_test
