// The title menu's outward links: which store page each button opens and which event it
// logs, the exact match of the promotion parameters, and a press whose address is missing.
#include "engine/device/device.hpp"
#include "game/frontend/ShareAppLink.hpp"
#include "share_links_world.hpp"

namespace share_links_test {
namespace {

using Links = SettingsFolder;
using Events = std::vector<std::string>;

struct Promotion {
    const char* paramm;
    const char* address;  // "" = nothing opens
    const char* event;    // "" = nothing is logged
};

TEST_F(Links, EachPromotionOpensItsPageAndLogsItsEvent) {
    const Promotion cases[] = {
        {"bikegame", "https://shop.test/bikegame", "bike2game"},  // the one renamed event
        {"bike1game", "https://shop.test/bike1game", "bike1game"},
        {"cargame", "https://shop.test/cargame", "cargame"},
        {"formulagame", "https://shop.test/formulagame", "formulagame"},
        {"jeepgame", "https://shop.test/jeepgame", "jeepgame"},
        {"tankgame", "https://shop.test/tankgame", "tankgame"},
        {"tank2game", "market://details?id=tank2game", "tank2game"},
        // Outside the list: the event's name, another case, or nothing at all.
        {"bike2game", "", ""},
        {"Cargame", "", ""},
        {"cargame ", "", ""},
        {"", "", ""},
    };
    for (const Promotion& c : cases) {
        SCOPED_TRACE(std::string("alllinks \"") + c.paramm + "\"");
        engine::reset_process();  // forgets the last address opened
        const bool known = *c.event != '\0';
        EXPECT_EQ(game::links::alllinks(c.paramm), known);
        EXPECT_EQ(engine::device::last_url(), c.address);
        EXPECT_EQ(kits::analytics::take_events(), known ? Events{c.event} : Events{});
    }
    // Ignored parameters write nothing either, not even a warning.
    EXPECT_FALSE(logged({"warning"}));
    EXPECT_FALSE(logged({"error"}));
}

TEST_F(Links, RateAndMoreOpenTheirPages) {
    game::links::rate();
    EXPECT_EQ(engine::device::last_url(), "https://shop.test/rate");
    game::links::more();
    EXPECT_EQ(engine::device::last_url(), "https://shop.test/more");
    EXPECT_EQ(kits::analytics::take_events(), (Events{"rateus", "moregames"}));
}

TEST_F(Links, AMissingAddressOpensNothingButThePressIsLogged) {
    write_settings(R"({ "links": { "rate": "https://shop.test/rate" } })");
    game::links::more();
    EXPECT_TRUE(game::links::alllinks("tankgame"));
    EXPECT_EQ(engine::device::last_url(), "");
    EXPECT_EQ(kits::analytics::take_events(), (Events{"moregames", "tankgame"}));
    EXPECT_TRUE(logged({"warning", "settings.json", "links.tankgame"}));
}

TEST_F(Links, AnAddressOfAnotherSchemeIsRefusedByTheDevice) {
    write_settings(R"({ "links": { "cargame": "javascript:void" } })");
    EXPECT_TRUE(game::links::alllinks("cargame"));
    EXPECT_EQ(engine::device::last_url(), "");
    EXPECT_TRUE(logged({"error", "javascript"}));
    EXPECT_EQ(kits::analytics::take_events(), Events{"cargame"});
}

TEST_F(Links, TheShippedSettingsHaveEveryAddress) {
    game::set_content_dir(POLICE_TEST_CONTENT_DIR);
    for (const char* name : {"rate", "more", "bikegame", "bike1game", "cargame", "formulagame",
                             "jeepgame", "tankgame", "tank2game", "jeepgame2"}) {
        SCOPED_TRACE(name);
        const std::string address = game::setting_link(name);
        EXPECT_TRUE(address.rfind("https://", 0) == 0 || address.rfind("market://", 0) == 0)
            << address;
    }
    EXPECT_FALSE(logged({"warning"}));
}

}  // namespace
}  // namespace share_links_test
