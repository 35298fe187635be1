#include "sim_options.hpp"

#include <system_error>

#include "engine/console/command_line.hpp"

bool parse_sim_options(const std::vector<std::string>& args,
                       const std::filesystem::path& default_content, SimOptions& out,
                       std::string& error) {
    error.clear();
    out = SimOptions{};
    out.content = default_content;
    bool fresh = false;
    engine::CommandLine line(args);
    std::string text;
    while (line.next(error)) {
        const std::string& option = line.option();
        if (option == "--script") {
            if (!line.value(text, error)) return false;
            out.script = text;
        } else if (option == "--store") {
            if (!line.value(text, error)) return false;
            out.store = text;
        } else if (option == "--fresh") {
            if (!line.flag(error)) return false;
            fresh = true;
        } else if (option == "--content") {
            if (!line.value(text, error)) return false;
            out.content = text;
        } else if (option == "--seed") {
            if (!line.value(text, error) || !engine::parse_seed(text, out.seed, error))
                return false;
        } else if (option == "--menu-variant") {
            if (!line.flag(error)) return false;
            out.menu_variant = true;
        } else if (option == "--demo") {
            if (!line.flag(error)) return false;
            out.demo = true;
        } else if (option == "--help" || option == "-h") {
            out.help = true;
        } else {
            error = "unknown option \"" + line.given() + "\"";
            return false;
        }
    }
    if (!error.empty()) return false;
    if (fresh && out.store) {
        error = "--store and --fresh cannot both be given";
        return false;
    }
    std::error_code ec;
    if (line.seen("--content") && !std::filesystem::is_directory(out.content, ec)) {
        error = "--content " + out.content.string() +
                (std::filesystem::exists(out.content, ec) ? " is not a folder" : " does not exist");
        return false;
    }
    if (out.demo && out.script) {
        error = "--demo and --script cannot both be given";
        return false;
    }
    return true;
}

std::string sim_usage() {
    return R"(usage: police-sim [--script FILE] [--store PATH | --fresh] [--content DIR] [--seed N] [--menu-variant]
       police-sim --demo | --help

Runs the game without a window, frame by frame, driven by console commands from FILE or,
without --script, from standard input (one answer per line; errors do not end the session).

  --script FILE    run the commands in FILE; stop at the first failed expect (exit 1) or
                   error (exit 2)
  --store PATH     use that progress store file (kept between runs); a folder, device or
                   pipe is refused, and one copy of the game writes a store at a time
  --fresh          use a new empty store in a temporary folder, removed at exit (default)
  --content DIR    read scenes and settings from DIR
  --seed N         seed the game's random numbers (default 1)
  --menu-variant   make "Main Menu" the two-mode menu variant
  --demo           the built-in player wins chase Lv.1 to Lv.3 from a fresh store, one line per event

Commands (one a line; # starts a comment line):
  boot | reset | load SCENE | frames N | run SECONDS | step SECONDS | quit
  call REF OPERATION [VALUE] | click REF | slide REF VALUE | get REF | set REF VALUE
  expect REF ==|!=|<|<=|>|>= VALUE | expect-same REF REF | let NAME REF
  log | expect-log "TEXT" | random seed N | contact REF REF begin|end
  trigger REF REF enter|exit | create "NAME" [PARENT] | destroy REF | help
  and, when their kits are built in: events, expect-events, expect-ads, ad, hit, input, autoplay
Values: true false 12 -0.5 "text" (1, 0, -2.5) null, or a reference.
References: TypeName, $name, @Name, @Root/Child, tag:Tag, store.int.KEY, store.float.KEY,
  store.string.KEY, engine.PROP (scene sceneIndex time frame timeScale quality sky vibrations
  sleepNever lastUrl quitRequested), then steps .name, [i] and #TypeName.
The last line printed is always "N passed, M failed" (the demo ends with its cash and ladder),
except when progress written to a --store file could not be saved (a full or failing disk,
a read-only file or folder, another copy of the game using the store): then one more line
follows it, "progress not saved: WHY".
Exit codes: 0 done, 1 a failed expect, 2 an error or bad options, 4 everything passed but
the progress was not saved.
)";
}
