// The share kit's console part: share.subject, share.text and share.title of the last share
// (null before any), and share.count.
#include <optional>
#include <string>

#include "engine/console/console.hpp"
#include "engine/core/registry.hpp"
#include "kits/share/share.hpp"

namespace kits::share {

namespace {

std::optional<engine::Value> read(std::string_view p) {
    using engine::Value;
    // A reference to the kit's own record, so nothing is copied until a field is asked for.
    const std::optional<Share>& last = last_share();
    if (p == "count") return Value(share_count());
    // Null means that nothing has been shared yet; a share that had no subject reads as an empty
    // string instead.
    if (p == "subject") return last ? Value(last->subject) : Value();
    if (p == "text") return last ? Value(last->text) : Value();
    if (p == "title") return last ? Value(last->title) : Value();
    // An unknown name gives nullopt, which is distinct from the null Value of a known name before
    // the first share.
    return std::nullopt;
}

bool write(std::string_view p, const engine::Value&, std::string& error) {
    error = "share." + std::string(p) + " is read-only: a share comes from the game's share button";
    return false;
}

void install_share_console(engine::Console& console) {
    console.add_root_prefix("share", &read, &write);
}

}  // namespace

void register_share_kit() {
    engine::add_reset_hook(&reset);
    engine::add_console_extension(&install_share_console);
}

}  // namespace kits::share
