#pragma once
// The push notification service stand-in. The game starts it with its application
// identifier and a handler for opened notifications, chooses how notifications show while
// it is in the foreground, and subscribes to registration tokens and incoming messages.
// What arrives comes from outside: the console's `push token`, `push message FROM` and
// `push open`, or the desktop host. Handlers run on the main thread, in the order they
// were subscribed.
//
// The kit never writes a token to the log: a token is a secret of the device.
#include <cstdint>
#include <functional>
#include <string>

namespace kits::push {

// What the player opened: the notification and the action taken on it.
struct OpenedResult {
    std::string title, body;
    std::string action = "Opened";
    std::string text() const;  // one line, for debug output
};

struct Message {
    std::string from;  // the sender
    std::string body;
};

enum class Presentation { none, in_app_alert, notification };
const char* presentation_name(Presentation p);

// Starting again replaces the identifier and the opened handler.
void start(const std::string& app_id, std::function<void(const OpenedResult&)> on_opened);
bool started();
const std::string& app_id();
void set_foreground_presentation(Presentation p);
Presentation foreground_presentation();

using SubscriptionId = std::uint64_t;
SubscriptionId on_token(std::function<void(const std::string& token)> handler);
SubscriptionId on_message(std::function<void(const Message&)> handler);
void unsubscribe(SubscriptionId id);
int subscriptions();

// Deliveries. A notification opened before the service started is dropped, as on the
// phone the service would not have been there to hear it; returns whether it was handled.
void deliver_token(const std::string& token);
void deliver_message(const Message& message);
bool deliver_opened(const OpenedResult& result);

// A fresh process: not started, no handlers.
void reset();

// Hooks reset into engine::reset_process and adds the console's `push` command and the
// push.PROP root: started, appId, presentation.
void register_push_kit();

}  // namespace kits::push
