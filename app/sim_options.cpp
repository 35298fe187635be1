/*
 * Builds police-sim's command-line parser and holds its help texts; nothing is parsed here. main
 * hands the returned parser to parse_or_exit, and run() then acts on the filled SimOptions.
 */
#include "sim_options.hpp"

namespace {

constexpr const char* kAbout =
    R"(police-sim: the game without a window, frame by frame, driven by console
commands from a script or, without --script, from standard input (one answer per line;
errors do not end the session).
)";

// Plain text that nothing here checks against the console, so a change to commands or exit codes
// has to be repeated by hand. Code 4 replaces only a 0: a run that ends with 1 and also fails to
// save still exits 1.
constexpr const char* kCommands =
    R"(With --script the run stops at the first failed expect (exit 1) or error (exit 2). A --store
that is a folder, device or pipe is refused, and one copy of the game writes a store at a time.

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

}  // namespace

// The parser keeps references into `out`, so `out` must still exist when parsing happens; main
// declares it first for that reason.
std::unique_ptr<CLI::App> sim_command_line(SimOptions& out,
                                           const std::filesystem::path& default_content) {
    auto app = engine::cli::make_app("police-sim", kAbout);
    // The wording matches StoreSession::Otherwise::fresh, which run() passes for a run without
    // --store. This call also has to precede --demo, whose exclusion looks up --script by name
    // among the options already added.
    engine::cli::add_run_options(*app, out, default_content,
                                 "a fresh store in a temporary folder, removed at exit");
    // run() tests demo before script, so without the exclusion a script given with --demo would be
    // opened but never run.
    engine::cli::add_flag(*app, "--demo", out.demo,
                          "the built-in player wins chase Lv.1 to Lv.3 from a fresh store, one "
                          "line per event")
        ->excludes("--script");
    app->footer(kCommands);
    return app;
}
