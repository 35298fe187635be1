// The menu variant on a hand-built scene: the locks it sets at start (sniper tile, levels,
// night), the night purchase, the music toggle, and the two modes through to the keys
// "Game Play" reads. It logs no events and calls no ads.
#include "game/frontend/MenuManager1.hpp"

#include "engine/device/device.hpp"
#include "engine/media/render_settings.hpp"
#include "game/camera/MyCamera.hpp"
#include "game/core/Modes.hpp"
#include "game/monetisation/AllAdsFunctions.hpp"
#include "menu_world.hpp"

namespace menu_test {
namespace {

using kits::analytics::take_events;

// Fixture for one MenuManager1 wired to stand-alone objects. Each test first puts the store keys
// it needs, then calls build, because the menu reads its locks from the store at start. After that
// the test drives the menu by direct calls or button clicks and reads back store keys and active
// flags.
class MenuVariant : public MenuWorld {
protected:
    // Creates the objects, fills the menu's fields between begin_build and end_build, then runs
    // one frame. When it returns the menu has started, so tests can check the start state at once.
    void build() {
        world->begin_build();
        // Carries the ad component whose log lines ad_calls picks out by prefix, which gives the
        // no-ads test something to catch.
        make("ads", true)->add_component<AllAdsFunctions>();
        engine::SceneObject* root = make("MenuManager1", true);
        m = root->add_component<MenuManager1>();
        m->menu = title = make("menu", true);
        m->exit_ = exit_dialog = make("exit", false);
        m->modes = modes = make("modes", false);
        // The tile sits under the inactive mode panel. Tests can still check it there, since
        // active_self tells an object's own flag and ignores its parents.
        sniper_tile = make("sniper tile", true, modes)->add_component<engine::Button>();
        m->mode_Shooting_lock = tile_lock = make("lock", true, sniper_tile->object());
        // The panel's buttons are bound by component and operation name to the root object, so a
        // click on button i runs load_Simulation(i) on the menu. Valid indexes here are 0 to 11,
        // and 0 to 9 on the sniper panel.
        chase_panel = level_panel("Mode_Simulation", 12, "MenuManager1", "load_Simulation", root);
        sniper_panel = level_panel("Mode_Shooting", 10, "MenuManager1", "load_Shooting", root);
        m->Mode_Simulation = chase_panel.panel;
        m->Mode_Shooting = sniper_panel.panel;
        m->locks_simulation = refs(chase_panel.locks);
        m->locks_shooting = refs(sniper_panel.locks);
        m->Environment_pannel = environment = make("Environment_pannel", false);
        m->night_view_lock = night_lock = make("night_view_lock", false);
        m->loading = loading = make("loading", false);
        m->store_simulation = car_store = make("store_simulation", false);
        m->store_shooting = heli_store = make("store_shooting", false);
        m->soundon = sound_on = make("soundon", true);
        m->soundoff = sound_off = make("soundoff", false);
        engine::SceneObject* music_object = make("music", true);
        music = music_object->add_component<engine::AudioSource>();
        m->sound = music_object;
        m->Main_Camera = car_camera = make("Main_Camera", true);
        showcase = car_camera->add_component<MyCamera>();
        // Off beforehand, so that finding it enabled after Simulation_mode proves the call turned
        // it on.
        showcase->set_enabled(false);
        m->Environment_Camera = environment_camera = make("Environment_Camera", false);
        m->day_view = day_view = make("day_view", false);
        m->night_view = night_view = make("night_view", false);
        // Starts on while the price badge and night lock start off, the reverse of what a fresh
        // install must show. The checks after build therefore see changes made by the menu, not
        // leftovers of the setup. The garage and live background are set up the same way.
        m->Lets_Play = lets_play = make("Lets_Play", true);
        m->price_night = price_badge = make("price_night", false);
        m->not_enoough_cash = no_cash = make("not_enoough_cash", false);
        m->Store_Assets_Simulation = car_assets = make("Store_Assets_Simulation", false);
        m->Store_Assets_Shooting = heli_assets = make("Store_Assets_Shooting", false);
        m->Shoting_Store_Camera = heli_camera = make("Shoting_Store_Camera", false);
        m->storeEnv = garage = make("storeEnv", true);
        bg = background(false);
        m->live_menu = bg.root;
        m->no_internet = make("no_internet", false);
        m->TotalCash = cash = make("cash", true)->add_component<engine::Text>();
        // The purchase tests take their sums from this price: 20000 just covers it and 19999 does
        // not.
        m->Night_price = 20000;
        m->skybox = {"sky day", "sky night"};
        world->end_build();
        world->frame(0.01);
    }

    // These pointers are borrowed from the world: null until build runs, and not to be used once
    // TearDown has reset it.
    MenuManager1* m = nullptr;
    MyCamera* showcase = nullptr;
    engine::Button* sniper_tile = nullptr;
    engine::AudioSource* music = nullptr;
    LevelPanel chase_panel, sniper_panel;
    engine::SceneObject *title = nullptr, *exit_dialog = nullptr, *modes = nullptr,
                        *tile_lock = nullptr, *environment = nullptr, *night_lock = nullptr,
                        *loading = nullptr, *car_store = nullptr, *heli_store = nullptr,
                        *sound_on = nullptr, *sound_off = nullptr, *car_camera = nullptr,
                        *environment_camera = nullptr, *day_view = nullptr, *night_view = nullptr,
                        *lets_play = nullptr, *price_badge = nullptr, *no_cash = nullptr,
                        *car_assets = nullptr, *heli_assets = nullptr, *heli_camera = nullptr,
                        *garage = nullptr;
    Background bg;
    engine::Text* cash = nullptr;
};

// Asks for both signs, overlay shown and button dead. A level with just one of them is neither
// locked nor open, so these two helpers are not each other's negation.
bool locked(const LevelPanel& p, std::size_t j) {
    return p.locks[j]->active_self() && !p.buttons[j]->interactable;
}
bool open(const LevelPanel& p, std::size_t j) {
    return !p.locks[j]->active_self() && p.buttons[j]->interactable;
}

// No unlock key is put, and a missing key reads as 0, so this is the state of an empty store. The
// music number is set to 3 to tell a value that was read from the default.
TEST_F(MenuVariant, FreshInstallLocksTheSniperTileAllButLevelZeroAndNight) {
    put("musicno", 3);
    build();
    EXPECT_EQ(MenuManager1::instance.get(), m);
    EXPECT_EQ(m->musicNo, 3);
    EXPECT_EQ(engine::sky(), "sky day");
    EXPECT_TRUE(tile_lock->active_self());
    EXPECT_FALSE(sniper_tile->interactable);
    for (const LevelPanel* p : {&chase_panel, &sniper_panel}) {
        EXPECT_TRUE(open(*p, 0));
        // Starts at 1 because level 0 is open even with nothing unlocked.
        for (std::size_t j = 1; j < p->locks.size(); ++j) EXPECT_TRUE(locked(*p, j)) << j;
    }
    EXPECT_TRUE(night_lock->active_self());
    EXPECT_TRUE(price_badge->active_self());
    EXPECT_FALSE(lets_play->active_self());
    EXPECT_FALSE(garage->active_self());
    EXPECT_TRUE(bg.root->active_self());
}

// The unlock keys hold the highest open index, not a count: 2 opens levels 0 to 2 and leaves 3
// locked, and 9 opens the last of the ten sniper levels.
TEST_F(MenuVariant, LocksAreSetOnceAtStart) {
    put("unlockmode", 1);
    put("Unlock_Simulation", 2);
    put("Unlock_shooting", 9);
    build();
    EXPECT_FALSE(tile_lock->active_self());
    EXPECT_TRUE(sniper_tile->interactable);
    EXPECT_TRUE(open(chase_panel, 2));
    EXPECT_TRUE(locked(chase_panel, 3));
    EXPECT_TRUE(open(sniper_panel, 9));
    // Later changes wait for the next visit.
    put("Unlock_Simulation", 5);
    // Shows the panel and runs ten frames, so neither activation nor the passing of frames may
    // pick up the new value 5.
    chase_panel.panel->set_active(true);
    run(0.1);
    EXPECT_TRUE(locked(chase_panel, 3));
}

// Unlike the locks, the label is refreshed while the menu runs: cash put after build shows one
// frame later.
TEST_F(MenuVariant, CashLabelFollowsTheStore) {
    build();
    put("TotalCash", 4321);
    world->frame(0.01);
    EXPECT_EQ(cash->text, "4321");
}

// ---- night purchase ----------------------------------------------------------------------------

TEST_F(MenuVariant, BuyingNightWithExactlyThePriceLeavesNothing) {
    put("TotalCash", 20000);
    put("view", 1);
    build();
    // Previewing night without owning it hides the play button, and buying it below brings the
    // button back.
    m->night_environment();
    EXPECT_FALSE(lets_play->active_self());
    EXPECT_EQ(get("view"), 1);  // not bought: night is shown but not chosen
    m->unlock_night_mode();
    EXPECT_EQ(get("TotalCash"), 0);
    EXPECT_EQ(get("Night_Unlock"), 1);
    EXPECT_EQ(get("view"), 2);
    EXPECT_TRUE(lets_play->active_self());
    EXPECT_FALSE(night_lock->active_self());
    EXPECT_FALSE(price_badge->active_self());
    EXPECT_FALSE(no_cash->active_self());
}

TEST_F(MenuVariant, OneShortOfThePriceShowsTheMessageForOneSecondAndWritesNothing) {
    put("TotalCash", 19999);
    put("view", 1);
    build();
    m->unlock_night_mode();
    EXPECT_TRUE(no_cash->active_self());
    EXPECT_EQ(get("TotalCash"), 19999);
    EXPECT_EQ(get("Night_Unlock"), 0);
    EXPECT_EQ(get("view"), 1);
    EXPECT_TRUE(night_lock->active_self());
    // Stops two frames short of the second, and the next run ends one frame past it, at 1.01. The
    // margin keeps rounding in the summed frame times from deciding the result.
    run(0.98);
    EXPECT_TRUE(no_cash->active_self());
    run(0.03);
    EXPECT_FALSE(no_cash->active_self());
}

// The cash would cover two purchases, so what stops the second charge is ownership, not lack of
// money. One charge leaves 30000; two would leave 10000.
TEST_F(MenuVariant, NightOwnedIsNotPaidForAgain) {
    put("TotalCash", 50000);
    build();
    m->unlock_night_mode();
    m->unlock_night_mode();
    EXPECT_EQ(get("TotalCash"), 30000);
}

// ---- music toggle ------------------------------------------------------------------------------

TEST_F(MenuVariant, MusicToggle) {
    build();
    // The stored flag means muted: on() writes 1 and silences the source, off() writes 0 and lets
    // it play.
    m->on();
    EXPECT_EQ(get("sound"), 1);
    EXPECT_TRUE(music->mute);
    EXPECT_FALSE(sound_on->active_self());
    EXPECT_TRUE(sound_off->active_self());

    // Already muted: pressing on again does nothing, not even to the faces.
    sound_on->set_active(true);
    // The face was put back by hand, so a call that did its work again would hide it and fail the
    // check below.
    m->on();
    EXPECT_EQ(get("sound"), 1);
    EXPECT_TRUE(sound_on->active_self());

    m->off();
    EXPECT_EQ(get("sound"), 0);
    EXPECT_FALSE(music->mute);
    EXPECT_TRUE(sound_on->active_self());
    EXPECT_FALSE(sound_off->active_self());

    // Any non-zero value counts as muted.
    put("sound", 7);
    // Applies the stored value to the source and the faces without a button press.
    m->soundcheck();
    EXPECT_TRUE(music->mute);
    EXPECT_TRUE(sound_off->active_self());
}

// ---- the two modes -----------------------------------------------------------------------------

TEST_F(MenuVariant, ChaseModeThroughLevelAndDayToLoading) {
    build();
    m->play();
    EXPECT_TRUE(modes->active_self());
    EXPECT_FALSE(title->active_self());
    m->Simulation_mode();
    EXPECT_EQ(get("mode"), 1);
    EXPECT_TRUE(car_store->active_self());
    EXPECT_TRUE(car_assets->active_self());
    EXPECT_TRUE(showcase->enabled());
    EXPECT_TRUE(garage->active_self());
    EXPECT_FALSE(bg.root->active_self());
    // Leaving the store for the level panel undoes its view: the showcase camera stops and the
    // live background returns.
    m->select_simulation();
    EXPECT_TRUE(chase_panel.panel->active_self());
    EXPECT_FALSE(showcase->enabled());
    EXPECT_TRUE(bg.root->active_self());
    // Goes through the button's binding, so the operation name and index are tested too. It is an
    // ASSERT because the later steps depend on the level having been picked.
    ASSERT_TRUE(chase_panel.buttons[0]->click());
    EXPECT_EQ(get("Simulation_lvl"), 0);
    EXPECT_EQ(get("mode"), 1);
    // No view was chosen yet; picking a level sets day, 1, by itself.
    EXPECT_EQ(get("view"), 1);
    EXPECT_TRUE(environment->active_self());
    EXPECT_TRUE(environment_camera->active_self());
    EXPECT_FALSE(chase_panel.panel->active_self());
    EXPECT_TRUE(day_view->active_self());
    m->Letsplay();
    EXPECT_TRUE(loading->active_self());
    EXPECT_FALSE(environment->active_self());
    EXPECT_FALSE(environment_camera->active_self());
}

// The sniper tile stores 2, which "Game Play" reads as chase at night.
TEST_F(MenuVariant, SniperModeStoresModeTwoWhichPlaysChaseAtNight) {
    // Three keys open the way: the first frees the tile, the second makes level 6 clickable, and
    // the third lets night be chosen without paying.
    put("unlockmode", 1);
    put("Unlock_shooting", 9);
    put("Night_Unlock", 1);
    build();
    m->play();
    ASSERT_TRUE(sniper_tile->interactable);
    m->Shooting_mode();
    EXPECT_EQ(get("mode"), 2);
    EXPECT_TRUE(heli_store->active_self());
    EXPECT_TRUE(heli_camera->active_self());
    // The helicopter store swaps cameras, and select_shooting must swap them back.
    EXPECT_FALSE(car_camera->active_self());
    m->select_shooting();
    EXPECT_TRUE(sniper_panel.panel->active_self());
    EXPECT_TRUE(car_camera->active_self());
    ASSERT_TRUE(sniper_panel.buttons[6]->click());
    // With night owned this call stores view 2, whereas in the purchase test it left view at 1.
    m->night_environment();
    m->Letsplay();
    EXPECT_EQ(get("Shooting_lvl"), 6);
    EXPECT_EQ(get("view"), 2);
    EXPECT_EQ(get("Simulation_lvl"), 0);
    // Looks up the ladder from the stored mode. For 2 its level key is Simulation_lvl_night, so
    // the 6 saved under Shooting_lvl is not under the key this ladder names.
    const game::Ladder* played = game::ladder_for_mode(get("mode"));
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->level_key, "Simulation_lvl_night");
    EXPECT_TRUE(loading->active_self());
}

TEST_F(MenuVariant, EnvironmentBackReturnsToTheLevelPanelOfTheMode) {
    build();
    // Just mode 1 leads back to the chase panel. Mode 2 and the unset value 0 both lead to the
    // sniper panel.
    for (const auto& [mode, chase] : {std::pair{1, true}, {2, false}, {0, false}}) {
        SCOPED_TRACE(mode);
        // Both panels are cleared on each pass, since the pass before left one of them on.
        chase_panel.panel->set_active(false);
        sniper_panel.panel->set_active(false);
        environment->set_active(true);
        put("mode", mode);
        m->environment_back();
        EXPECT_EQ(chase_panel.panel->active_self(), chase);
        EXPECT_EQ(sniper_panel.panel->active_self(), !chase);
        EXPECT_FALSE(environment->active_self());
    }
}

TEST_F(MenuVariant, LogsNoEventsAndPlacesNoAds) {
    // Enough for the night price, so the purchase runs its paying branch.
    put("TotalCash", 30000);
    build();
    // Moves the log cursor and drains pending events, so the checks at the end cover just the
    // calls below and not what building logged.
    mark();
    m->play();
    m->Simulation_mode();
    m->select_simulation();
    m->load_Simulation(0);
    m->unlock_night_mode();
    m->night_environment();
    m->Letsplay();
    m->quit();
    m->no();
    m->ShowRewarded();
    m->rate();
    m->yes();
    EXPECT_TRUE(MenuManager1::twofifty);
    EXPECT_TRUE(engine::device::quit_requested());
    EXPECT_TRUE(take_events().empty());
    EXPECT_TRUE(ad_calls().empty());
}

}  // namespace
}  // namespace menu_test
