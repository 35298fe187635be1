#include "sim_options.hpp"

#include <charconv>
#include <set>
#include <system_error>

bool parse_sim_options(const std::vector<std::string>& args,
                       const std::filesystem::path& default_content, SimOptions& out,
                       std::string& error) {
    out = SimOptions{};
    out.content = default_content;
    bool fresh = false;
    std::set<std::string> seen;  // an option given twice is a slip: which one was meant?
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::optional<std::string> inline_value;
        if (const auto eq = option.find('='); option.starts_with("--") && eq != std::string::npos) {
            inline_value = option.substr(eq + 1);
            option.erase(eq);
        }
        auto value = [&](std::string& into) {
            if (inline_value) {
                into = *inline_value;
            } else if (i + 1 < args.size()) {
                into = args[++i];
            } else {
                error = option + " needs a value";
                return false;
            }
            if (into.empty()) {
                error = option + " needs a value";
                return false;
            }
            return true;
        };
        auto flag = [&]() {
            if (!inline_value) return true;
            error = option + " takes no value";
            return false;
        };
        if (option.starts_with("--") && !seen.insert(option).second) {
            error = option + " is given twice";
            return false;
        }
        std::string text;
        if (option == "--script") {
            if (!value(text)) return false;
            out.script = text;
        } else if (option == "--store") {
            if (!value(text)) return false;
            out.store = text;
        } else if (option == "--fresh") {
            if (!flag()) return false;
            fresh = true;
        } else if (option == "--content") {
            if (!value(text)) return false;
            out.content = text;
        } else if (option == "--seed") {
            if (!value(text)) return false;
            unsigned long long seed = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (ec != std::errc() || end != text.data() + text.size() || seed > 0xffffffffULL) {
                error = "--seed takes a whole number from 0 to 4294967295, not \"" + text + "\"";
                return false;
            }
            out.seed = static_cast<std::uint32_t>(seed);
        } else if (option == "--menu-variant") {
            if (!flag()) return false;
            out.menu_variant = true;
        } else if (option == "--demo") {
            if (!flag()) return false;
            out.demo = true;
        } else if (option == "--help" || option == "-h") {
            out.help = true;
        } else {
            error = "unknown option \"" + args[i] + "\"";
            return false;
        }
    }
    if (fresh && out.store) {
        error = "--store and --fresh cannot both be given";
        return false;
    }
    std::error_code ec;
    // The store moves a file it cannot read aside; a folder named by mistake must not be.
    if (out.store && std::filesystem::is_directory(*out.store, ec)) {
        error = "--store " + out.store->string() + " is a folder; give the path of a store file";
        return false;
    }
    if (seen.count("--content") && !std::filesystem::is_directory(out.content, ec)) {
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
  --store PATH     use that progress store file (kept between runs)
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
The last line printed is always "N passed, M failed".
)";
}
