/*
 * Runs a panel of four picture tiles and records which one is chosen. Starting the component
 * launches four repeating timers, and each firing redraws one tile through the shared
 * change_picture. A press takes another path: addfunctionsonModes looks the button's text up in a
 * table, puts the mode code in the static modevalue, moves the glow and writes the view to the
 * progress store. The two paths share no state, so a redraw leaves the choice alone.
 */
#include "game/frontend/NewMainMenuScriptF.hpp"

#include <array>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/store/progress_store.hpp"
#include "game/core/Keys.hpp"
#include "game/core/Modes.hpp"

engine::ComponentRef<NewMainMenuScriptF> NewMainMenuScriptF::instance;
int NewMainMenuScriptF::modevalue = 0;

void NewMainMenuScriptF::on_start() {
    instance = this;
    // A static outlives the component, so without this a choice from an earlier showing of the
    // panel would still count as highlighted.
    modevalue = 0;
    // Each tile redraws at its own pace, the first picture at once.
    schedule_repeating("changerandomlyImagesModes1", 0.0, 2.5);
    // Operations are scheduled by name, so a renamed one needs its string changed here and in
    // describe. The unequal periods keep the tiles from changing in step: those of 2.5 s and 3.9
    // s, both started at 0, next fall due together after 97.5 s.
    schedule_repeating("changerandomlyImagesModes2", 0.0, 3.9);
    schedule_repeating("changerandomlyImagesModes3", 0.0, 4.6);
    schedule_repeating("changerandomlyImagesModes4", 0.0, 5.3);
}

void NewMainMenuScriptF::addfunctionsonModes(const std::string& modeval) {
    struct Tile {
        const char* name;
        int code;
        int view;
    };
    static constexpr std::array<Tile, 4> tiles{
        {{"daysim", game::mode::chase_day, game::view::day},
         {"nightsim", game::mode::chase_night, game::view::night},
         {"dayshoot", game::mode::sniper_day, game::view::day},
         {"nightshoot", game::mode::sniper_night, game::view::night}}};
    // Same order as tiles: entry i of both arrays belongs to one tile, so a reordering must touch
    // both.
    std::array<engine::ComponentRef<engine::Image>*, 4> glows{
        &simulationdayimgGlow, &simulationnightimgGlow, &shootingdayimgGlow, &shootingnightimgGlow};
    // An unknown name runs off the end of the loop and changes nothing. For "dayshoot" i is 2, so
    // the mode becomes sniper_day, only the third glow is enabled and the day view is stored.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (modeval != tiles[i].name) continue;
        modevalue = tiles[i].code;
        for (std::size_t g = 0; g < glows.size(); ++g) (*glows[g])->set_enabled(g == i);
        engine::store().set_int(game::keys::view, tiles[i].view);
        return;
    }
}

void NewMainMenuScriptF::change_picture(engine::ComponentRef<engine::Image>& display,
                                        const std::vector<std::string>& pictures,
                                        const char* list_name) {
    if (pictures.empty()) {
        // Warned once per call would flood the log at the tiles' pace: once per panel is enough.
        if (!warned_empty_) {
            engine::log_warning("NewMainMenuScriptF on " + engine::object_path(object()) + ": " +
                                list_name + " has no pictures to show");
            // One flag serves all four tiles, so the log names only the first empty list met.
            warned_empty_ = true;
        }
        return;
    }
    // The upper bound has to be exclusive: three pictures give indices 0 to 2. Draws are
    // independent, so a picture can come up twice in a row.
    const int pick = engine::random_range(0, static_cast<int>(pictures.size()));
    display->picture = pictures[static_cast<std::size_t>(pick)];
}

void NewMainMenuScriptF::changerandomlyImagesModes1() {
    change_picture(simulationdayimg, simulationday, "simulationday");
}
void NewMainMenuScriptF::changerandomlyImagesModes2() {
    change_picture(simulationnightimg, simulationnight, "simulationnight");
}
void NewMainMenuScriptF::changerandomlyImagesModes3() {
    change_picture(shootingdayimg, shootingday, "shootingday");
}
void NewMainMenuScriptF::changerandomlyImagesModes4() {
    change_picture(shootingnightimg, shootingnight, "shootingnight");
}

void NewMainMenuScriptF::reset_statics() {
    instance = nullptr;
    modevalue = 0;
}

void NewMainMenuScriptF::describe(engine::Describe<NewMainMenuScriptF>& d) {
    using N = NewMainMenuScriptF;
    d.field("simulationdayimg", &N::simulationdayimg)
        .field("simulationnightimg", &N::simulationnightimg)
        .field("shootingdayimg", &N::shootingdayimg)
        .field("shootingnightimg", &N::shootingnightimg)
        .field("simulationdayimgGlow", &N::simulationdayimgGlow)
        .field("simulationnightimgGlow", &N::simulationnightimgGlow)
        .field("shootingdayimgGlow", &N::shootingdayimgGlow)
        .field("shootingnightimgGlow", &N::shootingnightimgGlow)
        .field("simulationday", &N::simulationday)
        .field("simulationnight", &N::simulationnight)
        .field("shootingday", &N::shootingday)
        .field("shootingnight", &N::shootingnight)
        .field("showwarningMsg", &N::showwarningMsg)
        .field("locknightsim", &N::locknightsim)
        .field("lockshootday", &N::lockshootday)
        .field("lockshootnight", &N::lockshootnight)
        .static_field("instance", &N::instance)
        .static_field("modevalue", &N::modevalue)
        .operation("addfunctionsonModes", &N::addfunctionsonModes)
        .operation("changerandomlyImagesModes1", &N::changerandomlyImagesModes1)
        .operation("changerandomlyImagesModes2", &N::changerandomlyImagesModes2)
        .operation("changerandomlyImagesModes3", &N::changerandomlyImagesModes3)
        .operation("changerandomlyImagesModes4", &N::changerandomlyImagesModes4)
        .reset(&N::reset_statics);
}
