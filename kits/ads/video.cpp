/*
 * Keeps the video network in one process-wide record that moves between waiting, ready and
 * showing. initialize() starts a wait through fill_later(), which puts an action on the shared
 * clock; once that fills, show() can open a video, and end_show() closes it and starts the next
 * wait. Queued actions are not cancelled, so each carries a counter value and does nothing once
 * the counter has moved on. When scripted, at() drops the actions, and set_ready() and end_show()
 * take their place.
 */
#include "kits/ads/video.hpp"

#include <algorithm>
#include <vector>

#include "kits/ads/primary.hpp"
#include "kits/ads/simulation.hpp"

namespace kits::ads::video {

namespace {

struct State {
    std::vector<Listener*> listeners;
    bool initialized = false, test = false, ready = false, on = false;
    std::string game_id, placement;
    std::function<void(ShowResult)> on_result;
    int shows = 0;  // tells a timed end which show it was meant for
    int fills = 0;  // tells a timed readiness which wait it was meant for
};

State& state() {
    static State s;
    return s;
}

bool listening(Listener* l) {
    const auto& all = state().listeners;
    return std::find(all.begin(), all.end(), l) != all.end();
}

template <class F>
void tell_listeners(F&& f) {
    // A callback may add or remove listeners, so the walk uses a copy; the listening() test skips
    // one removed meanwhile, whose pointer may already dangle.
    const std::vector<Listener*> copy = state().listeners;
    for (Listener* l : copy)
        if (listening(l)) f(*l);
}

// Not scripted: a video is ready again load_delay after the network starts or a video ends.
void fill_later() {
    // Makes earlier waits stale: with waits 1 and 2 queued, action 1 finds fills at 2 and returns.
    const int wait = ++state().fills;
    at(behaviour().load_delay, [wait] {
        State& s = state();
        if (wait != s.fills || s.ready) return;
        // An empty draw costs another full load_delay, so with a delay of 1 and a fill on the
        // third draw, on_ready comes at least 3 seconds after the start.
        if (!draw_fill()) {
            fill_later();
            return;
        }
        s.ready = true;
        tell_listeners([](Listener& l) { l.on_ready(default_placement); });
    });
}

}  // namespace

const char* result_name(ShowResult result) {
    switch (result) {
        case ShowResult::failed:
            return "failed";
        case ShowResult::skipped:
            return "skipped";
        case ShowResult::finished:
            return "finished";
    }
    return "failed";
}

void add_listener(Listener* listener) {
    if (listener && !listening(listener)) state().listeners.push_back(listener);
}
void remove_listener(Listener* listener) {
    std::erase(state().listeners, listener);
}
int listener_count() {
    return static_cast<int>(state().listeners.size());
}

// A later call is ignored whole, including a different game_id or test_mode.
void initialize(const std::string& game_id, bool test_mode) {
    State& s = state();
    if (s.initialized) return;  // the network starts once per process
    s.initialized = true;
    s.game_id = game_id;
    s.test = test_mode;
    fill_later();
}
bool is_initialized() {
    return state().initialized;
}
const std::string& game_id() {
    return state().game_id;
}
bool test_mode() {
    return state().test;
}

bool is_ready(const std::string&) {
    return state().initialized && state().ready;
}
void set_ready(bool ready) {
    state().ready = ready;
}

void show(const std::string& placement, std::function<void(ShowResult)> on_result) {
    State& s = state();
    if (!s.initialized) throw AdError("the video network has not been started");
    if (s.on) throw AdError("a video is already showing (" + s.placement + ")");
    if (!is_ready(placement)) {
        // A failed show changes no state and is not recorded, so take_shows() lists only videos
        // that opened.
        tell_listeners(
            [&](Listener& l) { l.on_error("placement " + placement + " is not ready"); });
        tell_listeners([&](Listener& l) { l.on_finish(placement, ShowResult::failed); });
        if (on_result) on_result(ShowResult::failed);
        return;
    }
    s.on = true;
    s.placement = placement;
    s.on_result = std::move(on_result);
    // If show 1 is ended early and show 2 opens before its time is up, the first action compares 1
    // with 2 and leaves the new video alone.
    const int shown = ++s.shows;
    record_show(placement == default_placement ? std::string("video") : "video:" + placement);
    if (!scripted()) {
        s.ready = false;  // the network fetches the next one after this
        at(behaviour().show_seconds, [shown] {
            if (state().on && state().shows == shown) end_show(ShowResult::finished);
        });
    }
    tell_listeners([&](Listener& l) { l.on_start(placement); });
}

bool showing() {
    return state().on;
}
const std::string& showing_placement() {
    return state().placement;
}

bool end_show(ShowResult result) {
    State& s = state();
    if (!s.on) return false;
    // Everything is cleared or moved out before the callbacks run, so one of them may call show()
    // again without its placement or handler being overwritten here.
    s.on = false;
    const std::string placement = s.placement;
    std::function<void(ShowResult)> handler = std::move(s.on_result);
    s.on_result = {};
    if (!scripted()) fill_later();
    tell_listeners([&](Listener& l) { l.on_finish(placement, result); });
    if (handler) handler(result);
    return true;
}

void reset() {
    // Listeners are game components, all gone with the world before a reset.
    state() = State{};
}

}  // namespace kits::ads::video
