// docs/console.md against the console's command table: every command police-sim offers has
// its line there, as its entry would print it, and the page names no command that is gone.
// A program of its own because it installs every kit, and the other console tests need a
// console without them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/console/console.hpp"
#include "game/register_game.hpp"

namespace {

// A command's line: a list item that starts with its usage in backquotes.
std::string docs_line(const engine::CommandEntry& entry) {
    return "- `" + entry.usage() + "`: " + entry.summary;
}

// The page's command lines by command name; a name given twice is a failure of its own.
std::map<std::string, std::string> command_lines(std::istream& page) {
    std::map<std::string, std::string> lines;
    for (std::string line; std::getline(page, line);) {
        if (!line.starts_with("- `")) continue;
        const std::string name = line.substr(3, line.find_first_of(" `", 3) - 3);
        if (!lines.emplace(name, line).second)
            ADD_FAILURE() << name << " has two lines in docs/console.md";
    }
    return lines;
}

class ConsoleDocs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { game::register_types(); }
    void SetUp() override {
        std::ifstream page(POLICE_CONSOLE_DOCS);
        ASSERT_TRUE(page) << "cannot read " << POLICE_CONSOLE_DOCS;
        documented = command_lines(page);
    }

    std::ostringstream out;
    engine::Console console{[] { return std::make_unique<engine::Engine>(); }, out};
    std::map<std::string, std::string> documented;
};

TEST_F(ConsoleDocs, EveryCommandHasItsLine) {
    for (const auto& [name, entry] : console.commands()) {
        const auto line = documented.find(name);
        if (line == documented.end()) {
            ADD_FAILURE() << name << " has no line in docs/console.md; its entry gives\n"
                          << docs_line(entry);
        } else if (!entry.summary.empty()) {  // an entry without usage text has none to compare
            EXPECT_EQ(line->second, docs_line(entry))
                << name << ": its line in docs/console.md differs from its entry";
        }
    }
}

TEST_F(ConsoleDocs, EveryLineNamesACommand) {
    for (const auto& [name, line] : documented)
        EXPECT_TRUE(console.commands().contains(name))
            << name << " is in docs/console.md but the console has no such command";
}

}  // namespace
