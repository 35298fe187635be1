// The programs' shared command line: each mistake is one line naming the option, in the
// game's words rather than the parser library's.
#include "engine/console/command_line.hpp"

#include <gtest/gtest.h>

namespace {

using engine::cli::Parsed;

TEST(CommandLine, SharedOptionsAreReadAndEachMistakeIsOneLineNamingIt) {
    engine::cli::RunOptions o;
    auto app = engine::cli::make_app("prog", "a program");
    engine::cli::add_run_options(*app, o, ".", "somewhere");
    std::string message;
    // Both spellings of a value are covered, "--store=s.db" and "--script a.sim". "--content ."
    // names the current folder because a folder that does not exist is refused, as a later case
    // shows.
    ASSERT_EQ(engine::cli::parse(*app,
                                 {"--script", "a.sim", "--store=s.db", "--seed", "7", "--content",
                                  ".", "--menu-variant"},
                                 message),
              Parsed::run)
        << message;
    EXPECT_EQ(o.script->string(), "a.sim");
    EXPECT_EQ(o.store->string(), "s.db");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_TRUE(o.menu_variant);

    // Leaving the value out, ending at "=" and passing an empty string must all give the same
    // "needs a value" line. The seed's upper bound, 4294967295, is 2^32 - 1.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--script", "a", "--script", "b"}, "--script is given twice"},
        {{"--store"}, "--store needs a value"},
        {{"--store="}, "--store needs a value"},
        {{"--store", ""}, "--store needs a value"},
        {{"--fresh=1"}, "--fresh takes no value"},
        {{"--fresh", "--store", "s.db"}, "--store and --fresh cannot both be given"},
        {{"--content", "no/such/folder"}, "--content no/such/folder does not exist"},
        {{"--seed", "1.5"}, "--seed takes a whole number from 0 to 4294967295, not \"1.5\""},
    };
    for (const auto& c : bad) {
        // Options and app are new for each case, so the "--script a" read by one case cannot count
        // as a first use in the next. The message string is shared, so the exact comparison also
        // shows that each parse replaces the old text.
        engine::cli::RunOptions fresh_options;
        auto again = engine::cli::make_app("prog", "a program");
        engine::cli::add_run_options(*again, fresh_options, ".", "somewhere");
        EXPECT_EQ(engine::cli::parse(*again, c.args, message), Parsed::error) << c.message;
        EXPECT_EQ(message, c.message);
    }
}

TEST(CommandLine, HelpListsEveryOptionWithItsValueName) {
    engine::cli::RunOptions o;
    auto app = engine::cli::make_app("prog", "a program");
    engine::cli::add_run_options(*app, o, ".", "somewhere");
    std::string help;
    ASSERT_EQ(engine::cli::parse(*app, {"--help"}, help), Parsed::help);
    // "--fresh " ends in a space because the option has no value name to look for. "somewhere" is
    // the last argument of add_run_options, which help shows as a default.
    for (const char* line : {"--script FILE", "--store PATH", "--fresh ", "--content DIR",
                             "--seed N", "--menu-variant", "(default: somewhere)"}) {
        EXPECT_NE(help.find(line), std::string::npos) << line << "\n" << help;
    }
    // --store and --fresh exclude each other, but help must not say so with this word.
    EXPECT_EQ(help.find("Excludes"), std::string::npos) << help;
}

}  // namespace
