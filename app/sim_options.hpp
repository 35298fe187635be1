#pragma once
// The command line of police-sim.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/console/command_line.hpp"

struct SimOptions : engine::cli::RunOptions {
    bool demo = false;
};

// police-sim's options, read into `out`.
std::unique_ptr<CLI::App> sim_command_line(SimOptions& out,
                                           const std::filesystem::path& default_content);
