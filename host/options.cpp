/*
 * Builds the command line of police-chase on top of the shared run options and parses arguments
 * into a ChaseOptions. Each option with a value has a callback that writes into out and returns an
 * error text, empty when the value is good. The callbacks hold out by reference, so it has to
 * outlive the returned parser.
 */
#include "host/options.hpp"

#include <charconv>
#include <cmath>

namespace host {

namespace {

// The whole text has to be the number: "5s" stops at the s and fails, as does an empty text.
// from_chars also accepts "inf" and "nan", which the finite test turns away.
bool read_number(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && stop == end && std::isfinite(out);
}

// "1280x720"
bool read_size(const std::string& text, int& w, int& h) {
    // Both halves must be used up to their last character, so "1280x720p" and "x720" fail, while
    // the limits themselves pass. A size out of range has already been written to w and h when
    // false is returned.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const char* a = text.data();
    auto [sw, ew] = std::from_chars(a, a + x, w);
    auto [sh, eh] = std::from_chars(a + x + 1, a + text.size(), h);
    return ew == std::errc() && eh == std::errc() && sw == a + x && sh == a + text.size() &&
           w >= 320 && h >= 240 && w <= 8192 && h <= 8192;
}

constexpr const char* kKeys =
    R"(Keys: arrows or WASD drive, Space handbrake, G gear, H siren, P or Escape pause,
Enter confirms a panel, F11 full screen. In the helicopter the mouse aims, the
left button fires, the wheel zooms the scope and the right button toggles it.
Without a display, police-sim --demo shows the game headless.
)";

}  // namespace

std::unique_ptr<CLI::App> chase_command_line(ChaseOptions& out,
                                             const std::filesystem::path& default_content) {
    using engine::cli::add_flag;
    using engine::cli::add_value;
    auto app = engine::cli::make_app("police-chase", "police-chase: the game in a window");
    engine::cli::add_run_options(*app, out, default_content, "the user's data folder");
    // get_option() throws for an unknown name, so the shared options must have been added first.
    // Only the help text changes here.
    app->get_option("--script")
        ->description(
            "run these console commands in the window, as police-sim runs them, "
            "then exit with the script's code");
    add_value(
        *app, "--screenshot",
        [&out](const std::string& text) {
            out.screenshot = text;
            return std::string();
        },
        "PATH", "save the window as a PNG after the script, or at exit");
    add_value(
        *app, "--quit-after",
        [&out](const std::string& text) {
            double seconds = 0;
            if (!read_number(text, seconds) || seconds <= 0)
                return "--quit-after takes a number of seconds above 0, not \"" + text + "\"";
            out.quit_after = seconds;
            return std::string();
        },
        "SECONDS", "leave after SECONDS of real time");
    add_value(
        *app, "--size",
        [&out](const std::string& text) {
            if (!read_size(text, out.width, out.height))
                return "--size takes WIDTHxHEIGHT from 320x240 to 8192x8192, not \"" + text + "\"";
            return std::string();
        },
        "WxH", "the window's size (default 1280x720)");
    add_flag(*app, "--fullscreen", out.fullscreen, "start full screen (F11 toggles)");
    app->footer(kKeys);
    return app;
}

bool parse_chase_options(const std::vector<std::string>& args,
                         const std::filesystem::path& default_content, ChaseOptions& out,
                         std::string& error) {
    // Back to the defaults, so an object used for an earlier parse carries nothing over into this
    // one.
    out = ChaseOptions{};
    const auto app = chase_command_line(out, default_content);
    // Any outcome other than run gives false, so a caller goes on to the game only with true.
    return engine::cli::parse(*app, args, error) == engine::cli::Parsed::run;
}

}  // namespace host
