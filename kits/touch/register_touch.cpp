/*
 * Turns the words of the console's `input` command into calls on the touch state. Registration
 * hooks the state's reset into the engine and adds an installer that gives a console the command.
 * The handler parses its words before it calls a setter, so a rejected command leaves the state as
 * it was.
 */
#include "kits/touch/register_touch.hpp"

#include <charconv>
#include <string>

#include "engine/console/console.hpp"
#include "engine/console/script_syntax.hpp"
#include "engine/core/registry.hpp"
#include "kits/touch/touch_input.hpp"

namespace kits {

namespace {

using engine::Outcome;

// Fails on a word that isn't a literal or is a literal of another kind, and then leaves `out`
// unchanged.
bool read_number(const std::string& word, float& out) {
    engine::Value v;
    std::string error;
    if (engine::parse_literal(word, v, error) != engine::LiteralKind::value || !v.is_number())
        return false;
    out = static_cast<float>(v.as_number());
    return true;
}

Outcome input_command(engine::CommandCall& call) {
    const auto& a = call.args;
    if (a.empty()) return call.usage();
    if (a[0] == "touches" && a.size() == 2) {
        int count = 0;
        auto [end, ec] = std::from_chars(a[1].data(), a[1].data() + a[1].size(), count);
        // from_chars stops at the first character it can't use, so without the end check `3x`
        // would pass as 3. The error code catches words with no leading number and values too big
        // for int.
        if (ec != std::errc() || end != a[1].data() + a[1].size() || count < 0)
            return Outcome::error("input touches takes a whole number of 0 or more, not " + a[1]);
        touch::set_touch_count(count);
        return Outcome::done();
    }
    // A word other than true or false falls through to the usage reply at the end.
    if (a[0] == "hold" && a.size() == 2 && (a[1] == "true" || a[1] == "false")) {
        touch::set_held(a[1] == "true");
        return Outcome::done();
    }
    float dx = 0, dy = 0;
    if (a[0] == "move" && a.size() == 3) {
        if (!read_number(a[1], dx) || !read_number(a[2], dy))
            return Outcome::error("input move takes two numbers, not " + a[1] + " " + a[2]);
        touch::set_move(dx, dy);
        return Outcome::done();
    }
    if (a[0] == "tilt" && a.size() == 2) {
        // The setter limits the range, so `input tilt 3` succeeds and stores 1.
        if (!read_number(a[1], dx)) return Outcome::error("input tilt takes a number, not " + a[1]);
        touch::set_tilt(dx);
        return Outcome::done();
    }
    return call.usage();
}

void install_touch_console(engine::Console& console) {
    console.add_command({"input",
                         {"touches N", "hold true|false", "move DX DY", "tilt X"},
                         "set the touch count, primary pointer hold, pointer movement per frame "
                         "or tilt for the next frames",
                         &input_command});
}

}  // namespace

void register_touch_types() {
    engine::add_reset_hook(&touch::reset);
    engine::add_console_extension(&install_touch_console);
}

}  // namespace kits
