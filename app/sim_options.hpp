#pragma once
// The command line of police-sim.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct SimOptions {
    std::optional<std::filesystem::path> script;  // commands from here; standard input without
    std::optional<std::filesystem::path> store;   // that store file; a fresh temporary one without
    std::filesystem::path content;                // scenes and settings
    std::uint32_t seed = 1;
    bool menu_variant = false;
    bool demo = false;
    bool help = false;
};

// Reads the arguments after the program name; false with a message naming the bad one.
bool parse_sim_options(const std::vector<std::string>& args,
                       const std::filesystem::path& default_content, SimOptions& out,
                       std::string& error);

std::string sim_usage();
