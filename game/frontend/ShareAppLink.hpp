#pragma once
// The share button, and the title menu's outward links (rate, more games, cross-promotion).
//
// shareText hands a plain-text send with the subject and body to the share sheet under the
// chooser "Share Via". The texts are the fields; only a field left empty is filled from the
// entry under "share" in content/settings.json that `shareSetting` names, if any.
//
// The link operations belong to the menu's buttons (MenuManager forwards to them): each opens
// its store page from settings.json's "links" and logs its analytics event. Addresses are data
// of the build; a missing one is warned about by the settings and opens nothing, but the press
// is still logged, since the player did press.
#include <string>
#include <string_view>

#include "engine/core/component.hpp"

class ShareAppLink : public engine::Component {
public:
    std::string subject = "eg. subject";
    std::string body = "eg. body text";
    std::string shareSetting;  // entry under "share" in settings.json filling empty fields

    void shareText();

    static void describe(engine::Describe<ShareAppLink>& d);
};

namespace game::links {

void rate();  // opens links.rate, logs "rateus"
void more();  // opens links.more, logs "moregames"
// One of the promoted games, by the button's parameter; matched exactly. "bikegame" logs
// "bike2game", the others log their own name. Returns false, and does nothing at all, for a
// parameter outside the list.
bool alllinks(std::string_view paramm);

}  // namespace game::links
