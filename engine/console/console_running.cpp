// Commands that run the game: start it, load scenes, and run frames of a set length.
#include <algorithm>
#include <cmath>

#include "engine/console/console_commands.hpp"
#include "engine/console/script_syntax.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {

// More frames than this in one command is a typo, not a test: 46 hours at 60 frames a second.
constexpr int max_frames = 10'000'000;
// A frame runs one physics step per 0.02 s it lasts; a longer frame is a typo that would stall.
constexpr double max_frame_length = 10.0;
// Game time one command may cover: as much as the most frames cover at 1/60 s and a time scale
// of 1. Long frames at a high time scale would otherwise take years of steps within each limit.
constexpr double max_game_seconds = max_frames / 60.0;

// Whether that many frames would cover more game time than one command may; says why.
bool too_much_game_time(Console& console, double frames, std::string& why) {
    const double scale = console.engine().time_scale();
    const double game = frames * console.frame_length() * scale;
    if (game <= max_game_seconds) return false;
    why = "would run " + format_number(game) + " s of game time (a frame of " +
          format_number(console.frame_length()) + " s at a time scale of " + format_number(scale) +
          "); one command runs at most " + format_number(std::floor(max_game_seconds)) + " s";
    return true;
}

// A literal number (or a reference to one), for durations.
bool number_argument(Console& console, const std::string& text, double& out, std::string& error) {
    Value v;
    if (!console.evaluate(text, v, error)) return false;
    if (!v.is_number()) {
        error = text + " is " + v.kind_name() + ", not a number";
        return false;
    }
    out = v.as_number();
    return true;
}

// Loads a scene now through the engine's loader, naming the loader's errors when it refuses.
Outcome load_scene(Engine& engine, const std::string& name) {
    const auto& list = engine.build_list();
    if (std::find(list.begin(), list.end(), name) == list.end()) {
        std::string names;
        for (const std::string& s : list) names += (names.empty() ? "" : ", ") + quote_string(s);
        return Outcome::error("no scene " + quote_string(name) + " in the build list (" +
                              (names.empty() ? "it is empty" : names) + ")");
    }
    std::uint64_t cursor = Logger::get().next_sequence();
    if (engine.load_now(name)) return Outcome::done();
    std::string why;
    for (const std::string& line : Logger::get().since(cursor))
        if (line.starts_with("error: ")) why += (why.empty() ? "" : "; ") + line.substr(7);
    return Outcome::error("scene " + quote_string(name) + " could not be loaded" +
                          (why.empty() ? "" : ": " + why));
}

Outcome reset(CommandCall& call) {
    if (!call.args.empty()) return call.usage();
    call.console.reset();
    return Outcome::done();
}

Outcome boot(CommandCall& call) {
    if (!call.args.empty()) return call.usage();
    call.console.reset();
    Engine& engine = call.console.engine();
    if (engine.build_list().empty())
        return Outcome::error("there is no scene at build index 0: the build list is empty");
    return load_scene(engine, engine.build_list().front());
}

Outcome load(CommandCall& call) {
    if (call.args.size() != 1) return call.usage();
    Engine& engine = call.console.engine();
    Value v;
    std::string error;
    switch (parse_literal(call.args[0], v, error)) {
        case LiteralKind::malformed:
            return Outcome::error(error);
        case LiteralKind::not_literal:
            return load_scene(engine, call.args[0]);  // a one-word name
        case LiteralKind::value:
            break;
    }
    if (v.is_string()) return load_scene(engine, v.as_string());
    if (!v.is_int()) return call.usage();
    const auto& list = engine.build_list();
    if (v.as_int() < 0 || v.as_int() >= static_cast<int>(list.size()))
        return Outcome::error("no scene at build index " + std::to_string(v.as_int()) +
                              " (the build list has " + std::to_string(list.size()) + ")");
    return load_scene(engine, list[static_cast<std::size_t>(v.as_int())]);
}

Outcome frames(CommandCall& call) {
    if (call.args.size() != 1) return call.usage();
    Value v;
    std::string error;
    if (parse_literal(call.args[0], v, error) != LiteralKind::value || !v.is_int() ||
        v.as_int() < 0)
        return Outcome::error("frames takes a whole number from 0, not " + call.args[0]);
    if (v.as_int() > max_frames)
        return Outcome::error("frames runs at most " + std::to_string(max_frames) + " at once");
    if (std::string why; too_much_game_time(call.console, static_cast<double>(v.as_int()), why))
        return Outcome::error("frames " + call.args[0] + " " + why);
    call.console.run_frames(v.as_int());
    return Outcome::done();
}

Outcome run(CommandCall& call) {
    if (call.args.size() != 1) return call.usage();
    double seconds = 0;
    std::string error;
    if (!number_argument(call.console, call.args[0], seconds, error)) return Outcome::error(error);
    if (!(seconds >= 0)) return Outcome::error("run takes seconds from 0, not " + call.args[0]);
    // Whole frames until at least that much real time has passed; the slack keeps 1.3 s at
    // 60 frames a second at 78 frames, not 79.
    const double frames = std::ceil(seconds / call.console.frame_length() - 1e-6);
    if (frames > max_frames)
        return Outcome::error("run " + call.args[0] + " would be more than " +
                              std::to_string(max_frames) + " frames");
    if (std::string why; too_much_game_time(call.console, frames, why))
        return Outcome::error("run " + call.args[0] + " " + why);
    call.console.run_frames(static_cast<std::int64_t>(std::max(0.0, frames)));
    return Outcome::done();
}

Outcome step(CommandCall& call) {
    if (call.args.size() != 1) return call.usage();
    double seconds = 0;
    std::string error;
    if (!number_argument(call.console, call.args[0], seconds, error)) return Outcome::error(error);
    if (!(seconds > 0))
        return Outcome::error("a frame lasts more than 0 seconds, not " + call.args[0]);
    if (!(seconds <= max_frame_length))
        return Outcome::error("a frame lasts at most " + format_number(max_frame_length) +
                              " seconds, not " + call.args[0]);
    call.console.set_frame_length(seconds);
    return Outcome::done();
}

Outcome quit(CommandCall& call) {
    if (!call.args.empty()) return call.usage();
    return Outcome{Outcome::Kind::quit, {}};
}

}  // namespace

std::vector<CommandEntry> running_commands() {
    return {
        {"boot",
         {},
         "reset, then load build index 0 and create it, as a fresh process starts",
         &boot},
        {"reset",
         {},
         "reset all static state as a fresh process would, loading nothing; the store is kept",
         &reset},
        {"load",
         {"SCENE"},
         "load a scene by name in quotes or by build index and create it; no frame runs",
         &load},
        {"frames", {"N"}, "run N frames", &frames},
        {"run", {"SECONDS"}, "run frames until at least SECONDS of real time have passed", &run},
        {"step", {"SECONDS"}, "set the real length of one frame; it is 1/60 s until set", &step},
        {"quit", {}, "end the script here", &quit},
    };
}

}  // namespace engine
