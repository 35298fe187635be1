/*
 * Turns the intents the game starts into share records. start_activity unwraps a chooser, lets
 * only a plain-text send through, stores the share and raises the count, then calls the listener.
 * The listener lives in a static of its own, outside State, because reset replaces the whole State
 * and must leave the listener in place.
 */
#include "kits/share/share.hpp"

#include <utility>

#include "engine/core/log.hpp"

namespace kits::share {

namespace {
struct State {
    std::optional<Share> last;
    int count = 0;
};
State& state() {
    static State s;
    return s;
}
std::function<void(const Share&)>& listener() {
    static std::function<void(const Share&)> l;
    return l;
}
}  // namespace

Intent& Intent::set_action(std::string action) {
    action_ = std::move(action);
    return *this;
}
Intent& Intent::set_type(std::string type) {
    type_ = std::move(type);
    return *this;
}
// Putting the same key twice keeps the later value.
Intent& Intent::put_extra(std::string key, std::string value) {
    extras_[std::move(key)] = std::move(value);
    return *this;
}
bool Intent::has_extra(std::string_view key) const {
    return extras_.find(key) != extras_.end();
}
// An absent key and a key stored with an empty value look the same here; has_extra tells them
// apart.
std::string Intent::extra(std::string_view key) const {
    const auto it = extras_.find(key);
    return it == extras_.end() ? std::string() : it->second;
}

Intent Intent::create_chooser(const Intent& target, std::string title) {
    Intent chooser;
    chooser.set_action(std::string(ACTION_CHOOSER))
        .put_extra(std::string(EXTRA_TITLE), std::move(title));
    // The chooser holds its own copy, so the caller may change or drop `target` afterwards. Copies
    // of the chooser share this one const object.
    chooser.target_ = std::make_shared<const Intent>(target);
    return chooser;
}

bool start_activity(const Intent& intent) {
    // A send started without a chooser still shares; the sheet just has no title.
    const Intent* send = &intent;
    std::string title;
    if (intent.action() == ACTION_CHOOSER) {
        if (!intent.target()) {
            engine::log_warning("share: a chooser with nothing to choose for was not started");
            return false;
        }
        // Only one level is unwrapped: a chooser around another chooser still has ACTION_CHOOSER
        // as its action here and is refused by the next check.
        send = intent.target();
        title = intent.extra(EXTRA_TITLE);
    }
    if (send->action() != ACTION_SEND) {
        engine::log_warning("share: nothing here handles the action \"" + send->action() + "\"");
        return false;
    }
    // The comparison is exact, so an intent whose type was never set is refused too.
    if (send->type() != TEXT_PLAIN) {
        engine::log_warning("share: only text/plain can be shared, not \"" + send->type() + "\"");
        return false;
    }
    // Missing extras become empty strings, and the result still counts as a share.
    Share share{send->extra(EXTRA_SUBJECT), send->extra(EXTRA_TEXT), std::move(title)};
    State& s = state();
    s.last = share;
    ++s.count;
    // Runs after the state is updated, so a listener that asks for last_share or share_count
    // already sees this share.
    if (listener()) listener()(share);
    return true;
}

const std::optional<Share>& last_share() {
    return state().last;
}
int share_count() {
    return state().count;
}

void set_share_listener(std::function<void(const Share&)> l) {
    listener() = std::move(l);
}

void reset() {
    state() = State{};
}

}  // namespace kits::share
