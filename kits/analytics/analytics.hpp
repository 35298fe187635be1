#pragma once
// The analytics service stand-in: named events and the dependency check.
//
// Events are bare names. Each one is kept in memory (what the console's `events` and
// `expect-events` read) and appended to the events file as one JSON line
// {"time": "<ISO 8601 UTC>", "event": "<name>"}. There is no file until the program sets
// one: the desktop game sets default_events_file() ($XDG_DATA_HOME/police-chase/events.jsonl
// or ~/.local/share/police-chase/events.jsonl), police-sim a file next to its store, and
// tests none, so nothing but the game itself writes into the player's folder.
//
// The dependency check answers on another thread, like the real service would, and its
// answer is handed back to the main thread: deliver_finished() runs the callbacks of
// checks that have finished (the desktop game's AnalyticsSystem does so each frame), and
// wait_and_deliver() first waits for every check in flight (the console does so at the
// beginning of each frame, so a script sees the same answer at the same frame).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"

namespace engine {
class Console;
}

namespace kits::analytics {

// What the dependency check answers with; the game keeps the number.
enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,  // unavailable for a reason the service does not name
};

// "Available", "UnavailableOther", ...; a number outside the list reads as its decimal.
std::string status_name(int status);

// ---- events -----------------------------------------------------------------------------
void log_event(std::string_view name);
// Events logged since the last take, oldest first; they are forgotten.
std::vector<std::string> take_events();

// Where events are appended; empty = no file. A file that cannot be written gets one
// warning line and the events stay in memory only.
void set_events_file(std::filesystem::path path);
const std::filesystem::path& events_file();
// $XDG_DATA_HOME/police-chase/events.jsonl, falling back to $HOME/.local/share; empty when
// neither is set.
std::filesystem::path default_events_file();

// ---- dependency check -------------------------------------------------------------------
// Starts the check on another thread; `on_main_thread` gets its status (0 = available)
// on the main thread, through deliver_finished() or wait_and_deliver(). A component that
// asks should capture a ComponentRef to itself, not `this`: it may be gone by then.
void check_dependencies(std::function<void(int status)> on_main_thread);
// What the simulated service answers from now on (default 0, available).
void set_check_answer(int status);
int check_answer();
// Runs the callbacks of finished checks, in the order the checks were started; a check
// still running is left for later. Main thread only.
void deliver_finished();
// Waits for every check in flight, then runs all their callbacks. Main thread only.
void wait_and_deliver();
// Checks started and not yet delivered.
int checks_in_flight();

// Hands finished checks back each frame, for the desktop game (police-sim's console
// waits through its frame-begin hook instead). Add one to the engine with
// engine.emplace_system<kits::analytics::AnalyticsSystem>().
class AnalyticsSystem : public engine::System {
public:
    void end_of_frame() override { deliver_finished(); }
};

// Back to a fresh process's state: checks in flight are waited for and dropped (their
// callbacks do not run), unchecked events forgotten, the check answers 0. The events file
// setting is kept: it belongs to the program, not to the game.
void reset();

// Hooks reset() into engine::reset_process and gives every console made afterwards the
// `events` and `expect-events` source, the frame-begin hand-over of finished checks and
// the root analytics.PROP: checkAnswer (settable: what later checks answer) and
// checksInFlight.
// Safe to call more than once.
void register_analytics();
void install_analytics_console(engine::Console& console);

}  // namespace kits::analytics
