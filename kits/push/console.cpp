// The push kit's console part.
//
//   push token ["TOKEN"]              a registration token arrives (a made-up one by default)
//   push message FROM ["BODY"]        a message from FROM (a word or a string in quotes)
//   push open ["TITLE" ["BODY"]]      the player opens a notification
#include <string>

#include "engine/console/console.hpp"
#include "engine/console/script_syntax.hpp"
#include "engine/core/registry.hpp"
#include "kits/push/push.hpp"

namespace kits::push {

namespace {

using engine::Outcome;

// A string in quotes, or a bare word as written.
bool text(const std::string& word, std::string& out, bool bare_allowed) {
    // The word is parsed as a literal before anything else is tried, and `out` is written only on
    // success, so a caller's default survives a refusal.
    engine::Value v;
    std::string error;
    const engine::LiteralKind kind = engine::parse_literal(word, v, error);
    if (kind == engine::LiteralKind::value && v.is_string()) {
        out = v.as_string();
        return true;
    }
    // Only a word that is no literal at all counts as bare. For FROM, alice passes as written,
    // while 42 parses as a number and is refused.
    if (bare_allowed && kind == engine::LiteralKind::not_literal) {
        out = word;
        return true;
    }
    return false;
}

// Each form reads all its arguments before it delivers, so a bad string returns an error with no
// handler called. An unknown first word or a wrong number of arguments falls through to the usage
// text.
Outcome push_command(engine::CommandCall& call) {
    const auto& a = call.args;
    if (a.empty()) return call.usage();
    if (a[0] == "token" && a.size() <= 2) {
        // This value is delivered only for a plain `push token`; a second argument replaces it or
        // ends the command with an error.
        std::string token = "sim-registration-token";
        if (a.size() == 2 && !text(a[1], token, false))
            return Outcome::error("push token: the token is a string in quotes");
        deliver_token(token);
        return Outcome::done();
    }
    if (a[0] == "message" && (a.size() == 2 || a.size() == 3)) {
        Message m;
        if (!text(a[1], m.from, true))
            return Outcome::error("push message: FROM is a word or a string in quotes");
        if (a.size() == 3 && !text(a[2], m.body, false))
            return Outcome::error("push message: the body is a string in quotes");
        deliver_message(m);
        return Outcome::done();
    }
    if (a[0] == "open" && a.size() <= 3) {
        OpenedResult r;
        // Arguments left out keep the defaults of OpenedResult: `push open` alone delivers an
        // empty title and body with the action "Opened".
        if ((a.size() >= 2 && !text(a[1], r.title, false)) ||
            (a.size() == 3 && !text(a[2], r.body, false)))
            return Outcome::error("push open: the title and body are strings in quotes");
        // A notification that nobody handled prints a note, and the command still ends as done
        // rather than as an error.
        if (!deliver_opened(r))
            call.console.print("note: push open: the push service has not been started");
        return Outcome::done();
    }
    return call.usage();
}

// Looks the values up afresh on each read. The nullopt at the end marks a name this root does not
// have.
std::optional<engine::Value> read(std::string_view p) {
    using engine::Value;
    if (p == "started") return Value(started());
    if (p == "appId") return Value(app_id());
    if (p == "presentation")
        return Value(std::string(presentation_name(foreground_presentation())));
    return std::nullopt;
}

// Refuses whatever name it is given, unknown ones included: writing push.started gives
// "push.started is read-only".
bool write(std::string_view p, const engine::Value&, std::string& error) {
    error = "push." + std::string(p) + " is read-only";
    return false;
}

void install_push_console(engine::Console& console) {
    console.add_command(
        {"push",
         {"token [\"TOKEN\"]", "message FROM [\"BODY\"]", "open [\"TITLE\" [\"BODY\"]]"},
         "deliver a registration token, a message or an opened notification as the "
         "push service would",
         &push_command});
    console.add_root_prefix("push", &read, &write);
}

}  // namespace

void register_push_kit() {
    engine::add_reset_hook(&reset);
    engine::add_console_extension(&install_push_console);
}

}  // namespace kits::push
