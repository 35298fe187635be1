#include "kits/ads/simulation.hpp"

// The clock is a plain number moved on by advance(); due actions wait in a list sorted by
// (due time, order asked), so actions due at the same moment run in the order they were
// asked, and an action may ask for more.
#include <algorithm>
#include <cstdint>
#include <random>

#include "kits/ads/primary.hpp"
#include "kits/ads/video.hpp"

namespace kits::ads {

void reset_primary();  // primary.cpp

namespace {

struct Due {
    double when;
    std::uint64_t order;
    std::function<void()> action;
};

struct State {
    Behaviour behaviour;
    bool scripted = false;
    double clock = 0.0;
    std::uint64_t order = 0;
    std::vector<Due> due;
    std::mt19937 fills{1};
    std::vector<std::string> shows;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void configure(const Behaviour& behaviour) {
    state().behaviour = behaviour;
}
const Behaviour& behaviour() {
    return state().behaviour;
}

void set_scripted(bool on) {
    state().scripted = on;
}
bool scripted() {
    return state().scripted;
}

double now() {
    return state().clock;
}

void at(double delay, std::function<void()> action) {
    State& s = state();
    if (s.scripted) return;
    s.due.push_back({s.clock + std::max(0.0, delay), s.order++, std::move(action)});
}

void advance(double seconds) {
    State& s = state();
    s.clock += std::max(0.0, seconds);
    for (;;) {
        auto next = std::min_element(s.due.begin(), s.due.end(), [](const Due& a, const Due& b) {
            return a.when != b.when ? a.when < b.when : a.order < b.order;
        });
        if (next == s.due.end() || next->when > s.clock) return;
        std::function<void()> action = std::move(next->action);
        s.due.erase(next);
        action();
    }
}

bool draw_fill() {
    const double rate = state().behaviour.fill_rate;
    if (rate >= 1.0) return true;
    if (rate <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(state().fills) < rate;
}

void record_show(std::string name) {
    state().shows.push_back(std::move(name));
}

std::vector<std::string> take_shows() {
    std::vector<std::string> out;
    out.swap(state().shows);
    return out;
}

void AdsPump::end_of_frame() {
    const double t = world_.real_time();
    advance(t - last_);
    last_ = t;
}

void ensure_pump(engine::Engine& world) {
    if (!world.find_system<AdsPump>()) world.emplace_system<AdsPump>(world);
}

void reset() {
    // Units first: destroying the rewarded video must not find a half-reset clock.
    reset_primary();
    video::reset();
    State& s = state();
    const bool keep_scripted = s.scripted;
    s = State{};
    s.scripted = keep_scripted;
}

}  // namespace kits::ads
