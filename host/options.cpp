#include "host/options.hpp"

#include <charconv>
#include <cmath>

#include "engine/console/command_line.hpp"

namespace host {

namespace {

bool read_number(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && stop == end && std::isfinite(out);
}

// "1280x720"
bool read_size(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const char* a = text.data();
    auto [sw, ew] = std::from_chars(a, a + x, w);
    auto [sh, eh] = std::from_chars(a + x + 1, a + text.size(), h);
    return ew == std::errc() && eh == std::errc() && sw == a + x && sh == a + text.size() &&
           w >= 320 && h >= 240 && w <= 8192 && h <= 8192;
}

}  // namespace

bool parse_chase_options(const std::vector<std::string>& args,
                         const std::filesystem::path& default_content, ChaseOptions& out,
                         std::string& error) {
    error.clear();
    out = ChaseOptions{};
    out.content = default_content;
    engine::CommandLine line(args);
    std::string text;
    const auto value = [&] { return line.value(text, error); };
    const auto flag = [&] { return line.flag(error); };
    while (line.next(error)) {
        const std::string& option = line.option();
        if (option == "--script") {
            if (!value()) return false;
            out.script = text;
        } else if (option == "--store") {
            if (!value()) return false;
            out.store = text;
        } else if (option == "--fresh") {
            if (!flag()) return false;
            out.fresh = true;
        } else if (option == "--content") {
            if (!value()) return false;
            out.content = text;
        } else if (option == "--screenshot") {
            if (!value()) return false;
            out.screenshot = text;
        } else if (option == "--quit-after") {
            if (!value()) return false;
            double seconds = 0;
            if (!read_number(text, seconds) || seconds <= 0) {
                error = "--quit-after takes a number of seconds above 0, not \"" + text + "\"";
                return false;
            }
            out.quit_after = seconds;
        } else if (option == "--seed") {
            if (!value() || !engine::parse_seed(text, out.seed, error)) return false;
        } else if (option == "--size") {
            if (!value()) return false;
            if (!read_size(text, out.width, out.height)) {
                error = "--size takes WIDTHxHEIGHT from 320x240 to 8192x8192, not \"" + text + "\"";
                return false;
            }
        } else if (option == "--menu-variant") {
            if (!flag()) return false;
            out.menu_variant = true;
        } else if (option == "--fullscreen") {
            if (!flag()) return false;
            out.fullscreen = true;
        } else if (option == "--help" || option == "-h") {
            out.help = true;
        } else {
            error = "unknown option \"" + line.given() + "\"";
            return false;
        }
    }
    if (!error.empty()) return false;
    if (out.fresh && out.store) {
        error = "--store and --fresh cannot both be given";
        return false;
    }
    return true;
}

std::string chase_usage() {
    return "police-chase: the game in a window\n"
           "\n"
           "  police-chase [--store PATH | --fresh] [--content DIR] [--menu-variant]\n"
           "               [--script FILE] [--screenshot PATH] [--quit-after SECONDS]\n"
           "               [--size WxH] [--fullscreen] [--seed N]\n"
           "\n"
           "  --store PATH        the progress store file (default: the user's data folder)\n"
           "  --fresh             a new empty store in a temporary folder, removed at exit\n"
           "  --content DIR       scenes and settings from DIR\n"
           "  --menu-variant      the two-mode variant of the main menu\n"
           "  --script FILE       run these console commands in the window, as police-sim\n"
           "                      runs them, then exit with the script's code\n"
           "  --screenshot PATH   save the window as a PNG after the script, or at exit\n"
           "  --quit-after S      leave after S seconds of real time\n"
           "  --size WxH          the window's size (default 1280x720)\n"
           "  --fullscreen        start full screen (F11 toggles)\n"
           "  --seed N            seed the game's random numbers (default 1)\n"
           "\n"
           "Keys: arrows or WASD drive, Space handbrake, G gear, H siren, P or Escape pause,\n"
           "Enter confirms a panel, F11 full screen. In the helicopter the mouse aims, the\n"
           "left button fires, the wheel zooms the scope and the right button toggles it.\n"
           "Without a display, police-sim --demo shows the game headless.\n";
}

}  // namespace host
