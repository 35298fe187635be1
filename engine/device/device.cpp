/*
 * Records the game's device requests in one shared State, which the query functions read back.
 * open_url is the only request that can be refused: it checks the address's scheme before storing
 * anything. A hook given to the registry returns the whole state to its defaults on reset_process.
 */
#include "engine/device/device.hpp"

#include <cctype>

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
void reset() {
    state() = State{};
}
// Initialising this constant is what adds the hook; the comma expression merely gives it a value.
const bool registered = (add_reset_hook(&reset), true);
// The scheme is what comes before the first ':', if it is a well-formed one: a letter, then
// letters, digits, '+', '-' or '.'. "" when there is none.
std::string scheme_of(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        const bool ok =
            std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return {};
    }
    return url.substr(0, colon);
}
// Schemes ignore case.
bool opens(std::string scheme) {
    // Works on its own copy, so open_url can still quote the scheme as it was written.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https" || scheme == "market";
}
}  // namespace

void vibrate() {
    ++state().vibrations;
}
int vibration_count() {
    return state().vibrations;
}
void set_sleep_never(bool on) {
    state().sleep_never = on;
}
bool sleep_never() {
    return state().sleep_never;
}
bool open_url(const std::string& url) {
    const std::string scheme = scheme_of(url);
    if (!opens(scheme)) {
        const std::string why = scheme.empty()
                                    ? "it has no scheme"
                                    : "its scheme \"" + scheme + "\" is not http, https or market";
        log_error("open address: refused \"" + url + "\": " + why);
        return false;
    }
    state().last_url = url;
    log_info("open address: " + url);
    return true;
}
// The reference points into the shared state, so a later open_url or reset changes the text its
// holder sees.
const std::string& last_url() {
    return state().last_url;
}
void request_quit() {
    state().quit = true;
}
bool quit_requested() {
    return state().quit;
}

}  // namespace engine::device
