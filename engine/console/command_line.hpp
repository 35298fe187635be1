#pragma once
// The command lines of the game's programs, read by CLI11. Every program builds its CLI::App
// through make_app and parse, so each refuses the same mistakes with the same one-line
// messages: an unknown option, an option given twice, a value missing or empty, a flag given a
// value, two options that exclude each other. The options police-sim and police-chase share
// (the script, the store, a fresh store, the content folder, the seed, the menu variant) are
// declared once, by add_run_options.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::cli {

// An app whose options refuse a second use and whose flags refuse a value.
std::unique_ptr<CLI::App> make_app(const std::string& program, const std::string& summary);

// A flag: given or not, never with a value.
CLI::Option* add_flag(CLI::App& app, const std::string& name, bool& out,
                      const std::string& description);
// An option with a text value that may not be empty.
CLI::Option* add_text(CLI::App& app, const std::string& name, std::string& out,
                      const std::string& value_name, const std::string& description);
// An option whose value `read` turns into the program's own; `read` returns "" or what is
// wrong, as one line naming the option ("--seed takes a whole number ...").
CLI::Option* add_value(CLI::App& app, const std::string& name,
                       std::function<std::string(const std::string&)> read,
                       const std::string& value_name, const std::string& description);

// What police-sim and police-chase both take.
struct RunOptions {
    std::optional<std::filesystem::path> script;  // console commands from here
    std::optional<std::filesystem::path> store;   // that store file
    bool fresh = false;                           // a new store in a temporary folder
    std::filesystem::path content;                // scenes and settings
    std::uint32_t seed = 1;
    bool menu_variant = false;
};

// Declares --script, --store, --fresh (which excludes --store), --content (a folder that is
// there), --seed and --menu-variant; `store_default` says what a run without either store
// option uses. `out.content` is set to `default_content` until the option is given.
void add_run_options(CLI::App& app, RunOptions& out, const std::filesystem::path& default_content,
                     const std::string& store_default);

enum class Parsed { run, help, error };
// Reads the arguments after the program name. For `error` the one line is in `message`.
Parsed parse(CLI::App& app, const std::vector<std::string>& args, std::string& message);
Parsed parse(CLI::App& app, int argc, char** argv, std::string& message);

// For main: parses; on an error writes "PROGRAM: MESSAGE" on stderr and returns 2, after
// --help writes the help and returns 0; otherwise returns -1 and the program runs.
int parse_or_exit(CLI::App& app, int argc, char** argv);

// "--seed N": a whole number from 0 to 4294967295.
bool parse_seed(const std::string& text, std::uint32_t& seed, std::string& error);

}  // namespace engine::cli
