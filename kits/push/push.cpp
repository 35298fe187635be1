/*
 * Keeps the push service's state in one static object and passes what arrives to the game's
 * handlers. Tokens and messages go to each subscriber of their list, whether or not the service
 * was started. An opened notification goes to the single handler given to start, and is refused
 * before that call. Both lists draw their ids from one counter, which lets a single unsubscribe
 * serve them both.
 */
#include "kits/push/push.hpp"

#include <utility>
#include <vector>

namespace kits::push {

namespace {

template <class Arg>
struct Handlers {
    std::vector<std::pair<SubscriptionId, std::function<void(const Arg&)>>> list;
    // Because it walks a copy, a handler removed during the walk is still called this once, and
    // one added during it waits for the next emit.
    void emit(const Arg& arg) const {
        const auto copy = list;  // a handler may unsubscribe
        for (const auto& h : copy) h.second(arg);
    }
};

struct State {
    bool started = false;
    std::string app_id;
    std::function<void(const OpenedResult&)> on_opened;
    Presentation presentation = Presentation::none;
    Handlers<std::string> tokens;
    Handlers<Message> messages;
};

State& state() {
    static State s;
    return s;
}

// The counter sits outside State, so reset does not restart it and an id from before a reset
// cannot match a later subscription. The first id is 1, which leaves 0 matching nothing.
SubscriptionId next_id() {
    static SubscriptionId next = 0;  // never reused, so a stale id unsubscribes nothing
    return ++next;
}

}  // namespace

std::string OpenedResult::text() const {
    return "{ action: " + action + ", title: \"" + title + "\", body: \"" + body + "\" }";
}

const char* presentation_name(Presentation p) {
    switch (p) {
        case Presentation::none:
            return "none";
        case Presentation::in_app_alert:
            return "in_app_alert";
        case Presentation::notification:
            return "notification";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "none";
}

void start(const std::string& app_id, std::function<void(const OpenedResult&)> on_opened) {
    State& s = state();
    s.started = true;
    s.app_id = app_id;
    s.on_opened = std::move(on_opened);
}
bool started() {
    return state().started;
}
const std::string& app_id() {
    return state().app_id;
}
void set_foreground_presentation(Presentation p) {
    state().presentation = p;
}
Presentation foreground_presentation() {
    return state().presentation;
}

SubscriptionId on_token(std::function<void(const std::string&)> handler) {
    const SubscriptionId id = next_id();
    state().tokens.list.emplace_back(id, std::move(handler));
    return id;
}
SubscriptionId on_message(std::function<void(const Message&)> handler) {
    const SubscriptionId id = next_id();
    state().messages.list.emplace_back(id, std::move(handler));
    return id;
}
// An id is in at most one of the two lists, so one call removes at most one handler; an unknown id
// changes nothing.
void unsubscribe(SubscriptionId id) {
    std::erase_if(state().tokens.list, [id](const auto& h) { return h.first == id; });
    std::erase_if(state().messages.list, [id](const auto& h) { return h.first == id; });
}
int subscriptions() {
    return static_cast<int>(state().tokens.list.size() + state().messages.list.size());
}

void deliver_token(const std::string& token) {
    state().tokens.emit(token);
}
void deliver_message(const Message& message) {
    state().messages.emit(message);
}
bool deliver_opened(const OpenedResult& result) {
    const State& s = state();
    // Being started is not enough: start may have been given an empty function, and calling that
    // would throw.
    if (!s.started || !s.on_opened) return false;
    // The copy keeps the callable alive while it runs, since a start or reset made from inside it
    // replaces the stored one.
    const auto handler = s.on_opened;  // it may start the service again
    handler(result);
    return true;
}

void reset() {
    state() = State{};
}

}  // namespace kits::push
