#pragma once
// The command line of police-chase.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/console/command_line.hpp"

namespace host {

struct ChaseOptions : engine::cli::RunOptions {
    std::optional<std::filesystem::path> screenshot;  // PNG after the script, or at exit
    std::optional<double> quit_after;                 // seconds of real time
    bool fullscreen = false;
    int width = 1280, height = 720;
};

// police-chase's options, read into `out`.
std::unique_ptr<CLI::App> chase_command_line(ChaseOptions& out,
                                             const std::filesystem::path& default_content);

// Reads the arguments after the program name; false with the one line naming the bad one.
bool parse_chase_options(const std::vector<std::string>& args,
                         const std::filesystem::path& default_content, ChaseOptions& out,
                         std::string& error);

}  // namespace host
