#pragma once
// The command line of police-chase.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct ChaseOptions {
    std::optional<std::filesystem::path> script;      // console commands run in the window
    std::optional<std::filesystem::path> store;       // that store file
    bool fresh = false;                               // a new store in a temporary folder
    std::filesystem::path content;                    // scenes and settings
    std::optional<std::filesystem::path> screenshot;  // PNG after the script, or at exit
    std::optional<double> quit_after;                 // seconds of real time
    std::uint32_t seed = 1;
    bool menu_variant = false;
    bool fullscreen = false;
    int width = 1280, height = 720;
    bool help = false;
};

// Reads the arguments after the program name; false with a message naming the bad one.
bool parse_chase_options(const std::vector<std::string>& args,
                         const std::filesystem::path& default_content, ChaseOptions& out,
                         std::string& error);

std::string chase_usage();

}  // namespace host
