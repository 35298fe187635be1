#pragma once
// The share sheet stand-in, shaped like the phone's intents: an intent carries an action, a
// MIME type and string extras; a chooser intent wraps another one under a title. Starting a
// chooser that wraps a plain-text send is a share: the kit keeps it as the last share (what
// the console's share.subject, share.text and share.title read) and hands it to the host's
// listener, which shows the chooser and copies the text on the desktop. The game never
// learns whether or where the text went.
//
// Anything else started (another action, another type, a chooser around nothing) is not a
// share: one warning line says what was refused, and nothing is kept.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kits::share {

// The intent constants the game reads.
inline constexpr std::string_view ACTION_SEND = "android.intent.action.SEND";
inline constexpr std::string_view ACTION_CHOOSER = "android.intent.action.CHOOSER";
inline constexpr std::string_view EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
inline constexpr std::string_view EXTRA_TEXT = "android.intent.extra.TEXT";
inline constexpr std::string_view EXTRA_TITLE = "android.intent.extra.TITLE";
inline constexpr std::string_view TEXT_PLAIN = "text/plain";

class Intent {
public:
    Intent& set_action(std::string action);
    Intent& set_type(std::string type);
    Intent& put_extra(std::string key, std::string value);

    const std::string& action() const { return action_; }
    const std::string& type() const { return type_; }
    bool has_extra(std::string_view key) const;
    std::string extra(std::string_view key) const;          // "" when absent
    const Intent* target() const { return target_.get(); }  // what a chooser wraps

    // A chooser around a copy of `target`, titled `title`.
    static Intent create_chooser(const Intent& target, std::string title);

private:
    std::string action_, type_;
    std::map<std::string, std::string, std::less<>> extras_;
    std::shared_ptr<const Intent> target_;
};

// What one share handed over.
struct Share {
    std::string subject;
    std::string text;
    std::string title;  // the chooser's title
};

// Starts the intent as the game's foreground activity would. Returns whether it was a share.
bool start_activity(const Intent& intent);

// The last share since start or reset, if any, and how many were started.
const std::optional<Share>& last_share();
int share_count();

// Called on every share as it starts (the desktop host shows the chooser there). The
// listener is the host's wiring, not game state: reset keeps it; pass {} to remove it.
void set_share_listener(std::function<void(const Share&)> listener);

// Forgets the last share and the count, as a fresh process would have them.
void reset();

// Hooks reset into engine::reset_process and adds the console's share.PROP root:
//   subject, text, title (of the last share; null before any), count.
void register_share_kit();

}  // namespace kits::share
