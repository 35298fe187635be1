#include "kits/analytics/analytics.hpp"

// Events: an in-memory list and, when a file is set, one JSON line per event appended at
// once (a killed process keeps every event logged before it). Checks: each runs as a
// std::async task; its future and the callback wait in a queue that only the main thread
// touches, so callbacks run there and in the order the checks were started.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/console/console.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"

namespace kits::analytics {

namespace {

struct PendingCheck {
    std::future<int> answer;
    std::function<void(int)> callback;
};

struct State {
    std::vector<std::string> unchecked;  // since the console last took them
    std::filesystem::path file;          // empty: memory only
    bool file_failed = false;            // warned once for this path
    int answer = static_cast<int>(DependencyStatus::Available);
    std::deque<PendingCheck> pending;
};

State& state() {
    static State s;
    return s;
}

std::string utc_now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

void append_to_file(std::string_view name) {
    State& s = state();
    if (s.file.empty() || s.file_failed) return;
    std::error_code ec;
    if (s.file.has_parent_path()) std::filesystem::create_directories(s.file.parent_path(), ec);
    std::ofstream out(s.file, std::ios::app);
    const nlohmann::json line = {{"time", utc_now()}, {"event", std::string(name)}};
    if (out) out << line.dump() << '\n';
    if (!out) {
        // One warning, not one per event: the game goes on with the in-memory list.
        s.file_failed = true;
        engine::log_warning("analytics: cannot write events file " + s.file.string() +
                            "; events are kept in memory only");
    }
}

void deliver(PendingCheck& check) {
    const int status = check.answer.get();
    if (check.callback) check.callback(status);
}

std::optional<engine::Value> read_property(std::string_view p) {
    if (p == "checkAnswer") return engine::Value(state().answer);
    if (p == "checksInFlight") return engine::Value(checks_in_flight());
    return std::nullopt;
}

bool write_property(std::string_view p, const engine::Value& v, std::string& error) {
    if (p != "checkAnswer") {
        error = "analytics." + std::string(p) + " is read-only";
        return false;
    }
    if (!v.is_int()) {
        error = std::string("expected an integer, got ") + v.kind_name();
        return false;
    }
    set_check_answer(v.as_int());
    return true;
}

}  // namespace

std::string status_name(int status) {
    static constexpr const char* names[] = {
        "Available",           "UnavailableDisabled",   "UnavailableInvalid",
        "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
        "UnavailableUpdating", "UnavailableOther",
    };
    if (status >= 0 && status < static_cast<int>(std::size(names))) return names[status];
    return std::to_string(status);
}

void log_event(std::string_view name) {
    state().unchecked.emplace_back(name);
    append_to_file(name);
}

std::vector<std::string> take_events() {
    std::vector<std::string> out;
    out.swap(state().unchecked);
    return out;
}

void set_events_file(std::filesystem::path path) {
    state().file = std::move(path);
    state().file_failed = false;
}

const std::filesystem::path& events_file() {
    return state().file;
}

std::filesystem::path default_events_file() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return base / "police-chase" / "events.jsonl";
}

void check_dependencies(std::function<void(int status)> on_main_thread) {
    const int answer = state().answer;  // read here: the main thread owns the setting
    state().pending.push_back(
        {std::async(std::launch::async, [answer] { return answer; }), std::move(on_main_thread)});
}

void set_check_answer(int status) {
    state().answer = status;
}
int check_answer() {
    return state().answer;
}

void deliver_finished() {
    auto& pending = state().pending;
    while (!pending.empty() &&
           pending.front().answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // Popped first: a callback may start another check.
        PendingCheck check = std::move(pending.front());
        pending.pop_front();
        deliver(check);
    }
}

void wait_and_deliver() {
    auto& pending = state().pending;
    while (!pending.empty()) {
        PendingCheck check = std::move(pending.front());
        pending.pop_front();
        deliver(check);  // get() waits for the thread
    }
}

int checks_in_flight() {
    return static_cast<int>(state().pending.size());
}

void reset() {
    State& s = state();
    for (PendingCheck& check : s.pending) check.answer.wait();  // no thread outlives the reset
    s.pending.clear();
    s.unchecked.clear();
    s.answer = static_cast<int>(DependencyStatus::Available);
}

void install_analytics_console(engine::Console& console) {
    console.set_event_source(&take_events);
    console.add_frame_begin_hook(&wait_and_deliver);
    console.add_root_prefix("analytics", &read_property, &write_property);
}

void register_analytics() {
    engine::add_reset_hook(&reset);
    engine::add_console_extension(&install_analytics_console);
}

}  // namespace kits::analytics
