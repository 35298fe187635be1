// The ads kit's console part: the `ad` command, `expect-ads` and the ads.PROP root.
//
//   ad video ready true|false
//   ad video result finished|skipped|failed
//   ad primary UNIT loaded true|false
//   ad primary UNIT event closed|failed|opening|left|started|rewarded ["MESSAGE"]
#include <string>

#include "engine/console/console.hpp"
#include "engine/console/script_syntax.hpp"
#include "engine/core/registry.hpp"
#include "kits/ads/primary.hpp"
#include "kits/ads/simulation.hpp"
#include "kits/ads/video.hpp"

namespace kits::ads {

namespace {

using engine::Outcome;

// Takes just the exact lowercase words and leaves `out` unchanged on a refusal, so "True" or "1"
// makes the callers fall through to the usage message.
bool flag(const std::string& word, bool& out) {
    if (word != "true" && word != "false") return false;
    out = word == "true";
    return true;
}

Outcome video_command(const engine::CommandCall& call) {
    const auto& a = call.args;
    bool on = false;
    if (a.size() == 3 && a[1] == "ready" && flag(a[2], on)) {
        video::set_ready(on);
        return Outcome::done();
    }
    if (a.size() == 3 && a[1] == "result") {
        video::ShowResult result;
        if (a[2] == "finished")
            result = video::ShowResult::finished;
        else if (a[2] == "skipped")
            result = video::ShowResult::skipped;
        else if (a[2] == "failed")
            result = video::ShowResult::failed;
        else
            return Outcome::error("ad video result takes finished, skipped or failed, not " + a[2]);
        if (!video::end_show(result)) return Outcome::error("ad video result: no video is showing");
        return Outcome::done();
    }
    return call.usage();
}

Outcome primary_command(const engine::CommandCall& call) {
    const auto& a = call.args;
    // The shortest valid form, `ad primary UNIT loaded true`, arrives as four arguments because
    // the command word itself is not among them. Checking this first keeps the reads of a[1] to
    // a[3] in range.
    if (a.size() < 4) return call.usage();
    const std::string& unit = a[1];
    bool on = false;
    if (a[2] == "loaded" && a.size() == 4 && flag(a[3], on)) {
        // False means that no live unit has this name. A native loader with no load waiting is
        // skipped inside set_loaded() and still counts as success.
        if (!set_loaded(unit, on))
            return Outcome::error("ad primary: no primary unit named " + unit + " has been made");
        return Outcome::done();
    }
    if (a[2] == "event" && (a.size() == 4 || a.size() == 5)) {
        std::string message;
        // The optional fifth argument must parse as a string literal, so a bare word or a number
        // is refused before any event is raised. Only the failed event passes the message on to
        // its handlers; raise_event() ignores it for the others.
        if (a.size() == 5) {
            engine::Value v;
            std::string error;
            if (engine::parse_literal(a[4], v, error) != engine::LiteralKind::value ||
                !v.is_string())
                return Outcome::error("ad primary " + unit + " event " + a[3] +
                                      ": the message is a string in quotes");
            message = v.as_string();
        }
        // An empty return means success; anything else is the reason, which gets the command's
        // prefix here.
        const std::string problem = raise_event(unit, a[3], message);
        if (!problem.empty()) return Outcome::error("ad primary: " + problem);
        return Outcome::done();
    }
    return call.usage();
}

Outcome ad_command(engine::CommandCall& call) {
    const auto& a = call.args;
    if (a.empty()) return call.usage();
    if (a[0] == "video") return video_command(call);
    if (a[0] == "primary") return primary_command(call);
    return call.usage();
}

// Answers one property by the name after the root's prefix. An unknown name gives nullopt, which
// is distinct from an empty string value.
std::optional<engine::Value> read(std::string_view p) {
    using engine::Value;
    if (p == "visible") return Value(visible_banners());
    if (p == "showing") {
        // A video on screen takes precedence over the primary units. Its placement is added after
        // a colon unless it is the default one, so placement "bonus" reads as "video:bonus".
        // Failing that, the first showing unit in table order is named, and an empty string means
        // nothing is showing.
        if (video::showing()) {
            const std::string& placement = video::showing_placement();
            return Value(placement == video::default_placement ? std::string("video")
                                                               : "video:" + placement);
        }
        for (const UnitView& u : units())
            if (u.showing) return Value(u.name);
        return Value(std::string());
    }
    if (p == "videoReady") return Value(video::is_ready());
    if (p == "videoInitialized") return Value(video::is_initialized());
    if (p == "primaryInitialized") return Value(primary_initialized());
    if (p == "unitsCreated") return Value(units_created());
    // Reading this creates the rewarded-video object if there is none yet, which adds it to the
    // unit table but leaves unitsCreated unchanged.
    if (p == "rewardedHandlers") return Value(static_cast<int>(rewarded_video().handler_count()));
    return std::nullopt;
}

// Refuses whatever name it is given, known or not, and puts the reason in `error`.
bool write(std::string_view p, const engine::Value&, std::string& error) {
    error = "ads." + std::string(p) + " is read-only: the `ad` command drives the networks";
    return false;
}

void install_ads_console(engine::Console& console) {
    // From here on the networks take their answers from the console, so a script decides when a
    // load is filled or a show ends.
    set_scripted(true);
    console.add_command(
        {"ad",
         {"video ready true|false", "video result finished|skipped|failed",
          "primary UNIT loaded true|false", "primary UNIT event EVENT [\"MESSAGE\"]"},
         "script the ad networks' video readiness and results and the primary "
         "units' loads and events",
         &ad_command});
    console.set_ad_show_source(&take_shows);
    console.add_root_prefix("ads", &read, &write);
}

}  // namespace

void register_ads_kit() {
    // Both functions are handed over by pointer and neither is called here, so registering the kit
    // does not by itself switch the networks to scripted.
    engine::add_reset_hook(&reset);
    engine::add_console_extension(&install_ads_console);
}

}  // namespace kits::ads
