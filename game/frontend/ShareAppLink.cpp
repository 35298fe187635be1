/*
 * Sends a text to the share sheet and opens outward links. Sharing takes each text from the
 * component's own field or from the settings, builds a send intent and starts it inside a chooser.
 * The links all end in open_and_log, which looks the address up in the settings, opens it if there
 * is one and logs the event; alllinks first finds its link and event in the promotions table.
 */
#include "game/frontend/ShareAppLink.hpp"

#include <array>

#include "engine/device/device.hpp"
#include "game/core/Settings.hpp"
#include "kits/analytics/analytics.hpp"
#include "kits/share/share.hpp"

namespace {
constexpr const char* chooser_title = "Share Via";

// The texts a share button sends are the scene's; a settings.json entry it names only fills a
// text the scene left empty.
std::string share_text(const std::string& entry, const char* field, const std::string& own) {
    if (!own.empty() || entry.empty()) return own;
    return game::setting_share_text(entry, field);
}

void open_and_log(std::string_view link_setting, std::string_view event) {
    const std::string address = game::setting_link(link_setting);
    if (!address.empty()) engine::device::open_url(address);
    kits::analytics::log_event(event);
}

struct Promotion {
    std::string_view paramm;  // the button's parameter, which is also its link setting
    std::string_view event;
};
// Keep the size equal to the number of rows: a larger one would add entries with an empty paramm,
// which an empty parameter would then match.
constexpr std::array<Promotion, 7> promotions{{
    {"bikegame", "bike2game"},
    {"bike1game", "bike1game"},
    {"cargame", "cargame"},
    {"formulagame", "formulagame"},
    {"jeepgame", "jeepgame"},
    {"tankgame", "tankgame"},
    {"tank2game", "tank2game"},
}};
}  // namespace

void ShareAppLink::shareText() {
    namespace share = kits::share;
    share::Intent send;
    send.set_action(std::string(share::ACTION_SEND)).set_type(std::string(share::TEXT_PLAIN));
    // Subject and body are resolved separately, so one can come from its field and the other from
    // the settings.
    send.put_extra(std::string(share::EXTRA_SUBJECT), share_text(shareSetting, "subject", subject));
    send.put_extra(std::string(share::EXTRA_TEXT), share_text(shareSetting, "body", body));
    share::start_activity(share::Intent::create_chooser(send, chooser_title));
}

void ShareAppLink::describe(engine::Describe<ShareAppLink>& d) {
    d.field("subject", &ShareAppLink::subject)
        .field("body", &ShareAppLink::body)
        .field("shareSetting", &ShareAppLink::shareSetting)
        .operation("shareText", &ShareAppLink::shareText);
}

namespace game::links {

void rate() {
    open_and_log("rate", "rateus");
}

void more() {
    open_and_log("more", "moregames");
}

bool alllinks(std::string_view paramm) {
    for (const Promotion& p : promotions) {
        if (p.paramm == paramm) {
            open_and_log(p.paramm, p.event);
            return true;
        }
    }
    return false;
}

}  // namespace game::links
