#include "engine/device/device.hpp"

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"

namespace engine::device {

namespace {
struct State {
    int vibrations = 0;
    bool sleep_never = false;
    std::string last_url;
    bool quit = false;
};
State& state() {
    static State s;
    return s;
}
void reset() { state() = State{}; }
const bool registered = (add_reset_hook(&reset), true);
}  // namespace

void vibrate() { ++state().vibrations; }
int vibration_count() { return state().vibrations; }
void set_sleep_never(bool on) { state().sleep_never = on; }
bool sleep_never() { return state().sleep_never; }
void open_url(const std::string& url) {
    state().last_url = url;
    log_info("open address: " + url);
}
const std::string& last_url() { return state().last_url; }
void request_quit() { state().quit = true; }
bool quit_requested() { return state().quit; }

}  // namespace engine::device
