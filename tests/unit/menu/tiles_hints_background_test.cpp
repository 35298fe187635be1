// The mode panel's tiles (highlight, glows, the picture changes at each tile's pace), the
// hint panels' random pick, and the live background's drive, intro and vehicle sounds.
#include "game/frontend/Live_Env.hpp"
#include "game/frontend/MenuManager.hpp"
#include "game/frontend/NewMainMenuScriptF.hpp"
#include "game/frontend/hintsMode.hpp"
#include "game/frontend/hints_rendom.hpp"
#include "menu_world.hpp"

namespace menu_test {
namespace {

// ---- mode tiles --------------------------------------------------------------------------------

class ModeTiles : public MenuWorld {
protected:
    // The mode panel, inactive as the scene has it, each tile with two pictures of its own.
    void build() {
        // The panel starts inactive so that a test can fill in lists and statics first; activation
        // and the next frame then set the tiles going.
        panel = make("modes", false);
        tiles = panel->add_component<NewMainMenuScriptF>();
        // The three arrays share one order: simulation day, simulation night, shooting day,
        // shooting night. Index i must mean the same tile in each, because lit(), the redraw
        // intervals and the picture names all count on it.
        engine::ComponentRef<engine::Image>* displays[] = {
            &tiles->simulationdayimg, &tiles->simulationnightimg, &tiles->shootingdayimg,
            &tiles->shootingnightimg};
        engine::ComponentRef<engine::Image>* glow_fields[] = {
            &tiles->simulationdayimgGlow, &tiles->simulationnightimgGlow,
            &tiles->shootingdayimgGlow, &tiles->shootingnightimgGlow};
        std::vector<std::string>* lists[] = {&tiles->simulationday, &tiles->simulationnight,
                                             &tiles->shootingday, &tiles->shootingnight};
        for (int i = 0; i < 4; ++i) {
            pictures[i] =
                make("tile " + std::to_string(i), true, panel)->add_component<engine::Image>();
            *displays[i] = pictures[i];
            glows[i] =
                make("glow " + std::to_string(i), true, panel)->add_component<engine::Image>();
            // The glows begin dark, so any star in lit() comes from a highlight made by the test.
            glows[i]->set_enabled(false);
            *glow_fields[i] = glows[i];
            *lists[i] = {"tile" + std::to_string(i) + "a", "tile" + std::to_string(i) + "b"};
        }
    }
    // Gives one character per glow in tile order, '*' for on and '.' for off. With only the second
    // glow on it returns ".*..", so a single comparison also catches a glow that was left on.
    std::string lit() const {
        std::string out;
        for (auto* g : glows) out += g->enabled() ? '*' : '.';
        return out;
    }

    engine::SceneObject* panel = nullptr;
    NewMainMenuScriptF* tiles = nullptr;
    engine::Image* pictures[4] = {};
    engine::Image* glows[4] = {};
};

TEST_F(ModeTiles, HighlightSetsTheValueTheGlowAndTheView) {
    build();
    struct Case {
        const char* param;
        int value;
        int view;
        const char* glow;
    };
    // Values run 1 to 4 in tile order, while the view depends only on the time of day: 1 for both
    // day tiles, 2 for both night tiles. The cases run on one panel with no reset between them, so
    // each also checks that the previous glow went out.
    const Case cases[] = {{"daysim", 1, 1, "*..."},
                          {"nightsim", 2, 2, ".*.."},
                          {"dayshoot", 3, 1, "..*."},
                          {"nightshoot", 4, 2, "...*"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        tiles->addfunctionsonModes(c.param);
        EXPECT_EQ(NewMainMenuScriptF::modevalue, c.value);
        EXPECT_EQ(get("view"), c.view);
        EXPECT_EQ(lit(), c.glow);
    }
    // Highlighting "nightsim" then "daysim" leaves only the chase-day glow on.
    tiles->addfunctionsonModes("nightsim");
    tiles->addfunctionsonModes("daysim");
    EXPECT_EQ(lit(), "*...");
    EXPECT_EQ(NewMainMenuScriptF::modevalue, 1);
    EXPECT_EQ(get("view"), 1);
}

TEST_F(ModeTiles, OtherParametersChangeNothing) {
    build();
    tiles->addfunctionsonModes("nightshoot");
    // No tile stores 5 as the view, so a stray write by one of the calls below would show.
    put("view", 5);
    // The first two differ from "daysim" only in case or by a trailing space: the match has to be
    // exact.
    for (const char* other : {"DaySim", "daysim ", "", "bikegame"}) {
        SCOPED_TRACE(other);
        tiles->addfunctionsonModes(other);
        EXPECT_EQ(NewMainMenuScriptF::modevalue, 4);
        EXPECT_EQ(get("view"), 5);
        EXPECT_EQ(lit(), "...*");
    }
}

TEST_F(ModeTiles, OpeningThePanelClearsTheHighlightAndShowsAPictureOnEachTile) {
    NewMainMenuScriptF::modevalue = 3;  // from an earlier visit to the menu
    build();
    world->frame(0.01);
    EXPECT_EQ(NewMainMenuScriptF::instance.get(), nullptr);  // not until its first frame
    EXPECT_EQ(NewMainMenuScriptF::modevalue, 3);
    panel->set_active(true);
    world->frame(0.01);
    EXPECT_EQ(NewMainMenuScriptF::instance.get(), tiles);
    EXPECT_EQ(NewMainMenuScriptF::modevalue, 0);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Either of the tile's two pictures may be drawn, so both names pass; the index in the
        // name proves that the picture came from the tile's own list.
        const std::string& shown = pictures[i]->picture;
        EXPECT_TRUE(shown == "tile" + std::to_string(i) + "a" ||
                    shown == "tile" + std::to_string(i) + "b")
            << shown;
    }
}

TEST_F(ModeTiles, EachTileRedrawsAtItsOwnPace) {
    build();
    panel->set_active(true);
    world->frame(0.01);  // first pictures at once
    // The intervals count from the frame that drew the first pictures, not from the start of the
    // world.
    const double opened = world->time();
    const double intervals[] = {2.5, 3.9, 4.6, 5.3};
    // Emptying the names makes a redraw visible even when it picks the same picture again.
    for (auto* p : pictures) p->picture.clear();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The wait is worked out from the current time, so the intervals have to be in ascending
        // order. Tile 0 is checked at about 2.48 s and again at 2.51 s, on either side of 2.5;
        // tile 1 then needs only about 1.37 s more to reach 3.88.
        run(opened + intervals[i] - 0.02 - world->time());
        EXPECT_EQ(pictures[i]->picture, "");
        run(0.03);
        EXPECT_NE(pictures[i]->picture, "");
    }
}

TEST_F(ModeTiles, AnEmptyPictureListIsWarnedAboutOnce) {
    build();
    tiles->shootingnight.clear();
    // A marker that no list contains: it must survive, since a tile with nothing to draw keeps the
    // picture it has.
    pictures[3]->picture = "as authored";
    panel->set_active(true);
    // Long enough for the opening draw and two more at this tile's 5.3 s pace (about 5.3 and 10.6
    // s), so a warning on every attempt would be counted three times.
    run(12.0);
    EXPECT_EQ(pictures[3]->picture, "as authored");
    int warnings = 0;
    for (const std::string& l : lines()) warnings += l.find("shootingnight") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// ---- hint panels -------------------------------------------------------------------------------

class HintPanels : public MenuWorld {
protected:
    // Fills `objects` for the caller as well as the panel's own list, so index h means the same
    // hint in both. The hints are created active, which leaves it to the panel to hide those not
    // drawn.
    template <class Panel>
    Panel* build(int hints, std::vector<engine::SceneObject*>& objects) {
        panel = make("hints", false);
        auto* p = panel->add_component<Panel>();
        for (int i = 0; i < hints; ++i) objects.push_back(make("hint", true, panel));
        p->hints = refs(objects);
        return p;
    }
    engine::SceneObject* panel = nullptr;
};

// Each opening shows exactly the drawn hint, and over enough openings every hint comes up.
template <class Panel>
void check_draws(HintPanels& t, Panel* p, std::vector<engine::SceneObject*>& hints,
                 engine::SceneObject* panel) {
    std::vector<int> seen(hints.size(), 0);
    // With even draws among four hints, the chance that some hint never comes up in 60 openings is
    // about 4 x 0.75^60, roughly one in eight million.
    for (int opening = 0; opening < 60; ++opening) {
        panel->set_active(true);
        // No frame runs between the activation and these checks, so the draw must happen during
        // set_active itself. The asserts also guard the indexing below, as a failed one returns
        // from this helper.
        ASSERT_GE(p->h, 0);
        ASSERT_LT(p->h, static_cast<int>(hints.size()));
        EXPECT_EQ(Background::active_count(hints), 1);
        EXPECT_TRUE(hints[static_cast<std::size_t>(p->h)]->active_self());
        ++seen[static_cast<std::size_t>(p->h)];
        panel->set_active(false);
    }
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_GT(seen[i], 0) << "hint " << i;
    (void)t;
}

TEST_F(HintPanels, FourHintPanelShowsOneDrawnAtEachOpening) {
    std::vector<engine::SceneObject*> hints;
    auto* p = build<hintsMode>(4, hints);
    check_draws(*this, p, hints, panel);
}

TEST_F(HintPanels, TwoHintPanelShowsOneDrawnAtEachOpening) {
    std::vector<engine::SceneObject*> hints;
    auto* p = build<hints_rendom>(2, hints);
    check_draws(*this, p, hints, panel);
}

TEST_F(HintPanels, AListShorterThanTheDrawShowsNoneAndSaysSo) {
    std::vector<engine::SceneObject*> hints;
    auto* p = build<hintsMode>(1, hints);
    bool warned = false;
    // One hint is listed but the draw still ranges over four, so most openings land outside the
    // list. The loop stops at the first warning, and 40 openings make a run of nothing but zeros
    // practically impossible.
    for (int opening = 0; opening < 40 && !warned; ++opening) {
        panel->set_active(true);
        // A draw of 0 is valid here and shows the only hint, so such openings are passed over.
        if (p->h > 0) {
            EXPECT_FALSE(hints[0]->active_self());
            for (const std::string& l : lines()) warned |= l.find("only 1") != std::string::npos;
        }
        panel->set_active(false);
    }
    EXPECT_TRUE(warned);
}

// ---- live background ---------------------------------------------------------------------------

class LiveBackground : public MenuWorld {
protected:
    // The background inactive, with the title menu and its camera a main menu would show.
    void build(int cars = 10) {
        world->begin_build();
        // Only its title call is wanted here: the rest of it stays switched off.
        auto* menu = make("MenuManager", true)->add_component<MenuManager>();
        menu->set_enabled(false);
        // The title and its camera start hidden, so finding them active later proves that the
        // intro showed them.
        menu->menu = title = make("menu", false);
        menu->menu_Camera = menu_camera = make("menu_Camera", false);
        bg = background(false, cars);
        menu->live_menu = bg.root;
        world->end_build();
    }
    engine::SceneObject *title = nullptr, *menu_camera = nullptr;
    Background bg;
};

TEST_F(LiveBackground, ActivationShowsOneCarAndHelicopterAndDrivesTheCarIn) {
    build();
    bg.root->set_active(true);
    EXPECT_EQ(Live_Env::instance.get(), bg.live);
    EXPECT_TRUE(Live_Env::IsCarMove);
    // This must hold before shown_car() is used below, hence an assert where the helicopters need
    // only an expectation.
    ASSERT_EQ(Background::active_count(bg.cars), 1);
    EXPECT_EQ(Background::active_count(bg.helis), 1);
    EXPECT_TRUE(bg.cars[static_cast<std::size_t>(bg.live->car)]->active_self());
    EXPECT_TRUE(bg.helis[static_cast<std::size_t>(bg.live->HeliCopter)]->active_self());
    engine::SceneObject* car = bg.shown_car();
    // Cars, cameras and smoke are parallel lists: the drawn car's index also picks its camera and
    // its smoke.
    const std::size_t i = static_cast<std::size_t>(bg.live->car);
    EXPECT_TRUE(bg.cams[i]->active_self());
    EXPECT_FALSE(bg.smoke[i]->active_self());
    EXPECT_NEAR(car->position().z, 40.0f, 1e-4f);
    // Turning the +Z axis by the car's rotation gives its heading; z = -1 points it down the road
    // from 40 towards its stopping place at 5.
    const glm::vec3 facing = car->rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(facing.z, -1.0f, 1e-4f);

    // One frame of 0.1 s closes a fifth of the gap (2 x frame time).
    world->frame(0.1);
    // The gap is 40 - 5 = 35, and a fifth of it is 7, which puts the car at 33.
    EXPECT_NEAR(car->position().z, 40.0f - 35.0f * 0.2f, 1e-3f);
    // The step length is given because the easing works per frame: 150 steps of 0.02 s each leave
    // 0.96 of the gap, so 28 shrinks to about 0.06, inside the 0.1 allowed.
    run(3.0, 0.02);
    EXPECT_NEAR(car->position().z, 5.0f, 0.1f);  // 28 x 0.96^150 left
    // The title comes 3.5 s after the activation, whatever the car's distance by then.
    EXPECT_FALSE(title->active_self());
    // 0.1 + 3.0 + 0.42 makes 3.52 s since the activation, just past the 3.5 s mark; the check
    // before it was at 3.1 s.
    run(0.42, 0.02);
    EXPECT_TRUE(title->active_self());
    EXPECT_TRUE(menu_camera->active_self());
    // The title brings a change of camera: the car's own goes off as the menu's comes on, and the
    // smoke starts.
    EXPECT_FALSE(bg.cams[i]->active_self());
    EXPECT_TRUE(bg.smoke[i]->active_self());
}

TEST_F(LiveBackground, EachActivationDrawsAgainWithinTheLists) {
    build();
    std::vector<int> cars_seen(10, 0), helis_seen(4, 0);
    for (int showing = 0; showing < 80; ++showing) {
        bg.root->set_active(true);
        ASSERT_GE(bg.live->car, 0);
        ASSERT_LT(bg.live->car, 10);
        ASSERT_GE(bg.live->HeliCopter, 0);
        ASSERT_LT(bg.live->HeliCopter, 4);
        EXPECT_EQ(Background::active_count(bg.cars), 1);
        ++cars_seen[static_cast<std::size_t>(bg.live->car)];
        ++helis_seen[static_cast<std::size_t>(bg.live->HeliCopter)];
        // Only a new activation draws again, so the background has to go off before the next pass.
        bg.root->set_active(false);
    }
    for (int n : cars_seen) EXPECT_GT(n, 0);
    for (int n : helis_seen) EXPECT_GT(n, 0);
}

// Switched off before its intro ended (play pressed early), the background must not bring
// the title back over the panel that replaced it.
TEST_F(LiveBackground, SwitchedOffBeforeTheIntroEndsShowsNoTitle) {
    build();
    bg.root->set_active(true);
    run(1.0);
    bg.root->set_active(false);
    // Five seconds in all since the activation, well past the 3.5 s at which the title would have
    // come.
    run(4.0);
    EXPECT_FALSE(title->active_self());
}

TEST_F(LiveBackground, ShortCarListDrawsFromWhatIsThereWithAWarning) {
    build(3);
    for (int showing = 0; showing < 20; ++showing) {
        bg.root->set_active(true);
        ASSERT_LT(bg.live->car, 3);
        EXPECT_EQ(Background::active_count(bg.cars), 1);
        bg.root->set_active(false);
    }
    bool warned = false;
    for (const std::string& l : lines()) warned |= l.find("cars holds 3") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(LiveBackground, VehicleSoundsFollowTheSoundsSetting) {
    build();
    // One digit per vehicle, the ten cars first and then the four helicopters, which is why the
    // expected strings are 14 long.
    auto sources_on = [&] {
        std::string out;
        for (auto* list : {&bg.cars, &bg.helis}) {
            for (auto* v : *list)
                out += v->get_component<engine::AudioSource>()->enabled() ? '1' : '0';
        }
        return out;
    };
    const std::string all_on(14, '1'), all_off(14, '0');
    struct Case {
        int sounds;
        const char* before;
        std::string after;
    };
    // A setting of 1 silences the vehicles, while 0 and 2 turn them on. Other values leave the
    // sources alone, so 7 starts from on and -1 from off and both must stay as they were.
    const Case cases[] = {{1, "on", all_off}, {0, "off", all_on}, {1, "on", all_off},
                          {2, "off", all_on}, {7, "on", all_on},  {-1, "off", all_off}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sounds);
        const bool start_on = std::string(c.before) == "on";
        for (auto* list : {&bg.cars, &bg.helis}) {
            for (auto* v : *list) v->get_component<engine::AudioSource>()->set_enabled(start_on);
        }
        put("Sounds", c.sounds);
        // Called directly on a background that was never activated, so only this check can have
        // changed the sources.
        bg.live->vehicles_sound_check();
        EXPECT_EQ(sources_on(), c.after);
    }
}

}  // namespace
}  // namespace menu_test
