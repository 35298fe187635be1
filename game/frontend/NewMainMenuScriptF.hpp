#pragma once
// The mode panel of the main menu: four tiles (chase by day, chase at night, sniper by day,
// sniper at night). Each tile shows a picture drawn at random from its own list, redrawn at
// its own pace; a glow marks the highlighted tile, and `modevalue` is what the main menu's
// confirm reads (0 = none highlighted, else the tile's mode code 1..4).
//
// Highlighting does not look at the locks: a locked tile can be highlighted, and its "view"
// is written; the main menu's confirm then refuses it. The tile locks are hidden by the main
// menu once their mode opens.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/image.hpp"

class NewMainMenuScriptF : public engine::Component {
public:
    static engine::ComponentRef<NewMainMenuScriptF> instance;
    static int modevalue;  // the highlighted tile's mode code; 0 = none

    // ---- set with the scene ---------------------------------------------------------------------
    // The four tile pictures and their glows, in tile order. A glow shows while its Image
    // is enabled.
    engine::ComponentRef<engine::Image> simulationdayimg, simulationnightimg, shootingdayimg,
        shootingnightimg;
    engine::ComponentRef<engine::Image> simulationdayimgGlow, simulationnightimgGlow,
        shootingdayimgGlow, shootingnightimgGlow;
    // The pictures each tile cycles through.
    std::vector<std::string> simulationday, simulationnight, shootingday, shootingnight;
    engine::ObjectRef showwarningMsg;  // shown by the main menu for 3 s when nothing is highlighted
    engine::ObjectRef locknightsim, lockshootday, lockshootnight;  // tile locks

    void on_start() override;  // publish, nothing highlighted, start the picture changes

    // The tiles' buttons: "daysim", "nightsim", "dayshoot" or "nightshoot".
    void addfunctionsonModes(const std::string& modeval);
    void changerandomlyImagesModes1();
    void changerandomlyImagesModes2();
    void changerandomlyImagesModes3();
    void changerandomlyImagesModes4();

    static void reset_statics();
    static void describe(engine::Describe<NewMainMenuScriptF>& d);

private:
    void change_picture(engine::ComponentRef<engine::Image>& display,
                        const std::vector<std::string>& pictures, const char* list_name);
    bool warned_empty_ = false;
};
