// content/settings.json as players and packagers break it: gone, a folder, not JSON, the
// wrong shape, wrong kinds, addresses the device must not open. Every reader answers "" and
// writes one line naming the file and the dotted key; nothing throws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "game/core/Settings.hpp"

namespace fs = std::filesystem;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Logger::get().set_echo(false);
        saved = game::content_dir();
        dir =
            fs::temp_directory_path() /
            ("settings_file_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        game::set_content_dir(dir);
        file = (dir / "settings.json").string();
    }
    void TearDown() override {
        game::set_content_dir(saved);
        fs::remove_all(dir);
        engine::Logger::get().set_echo(true);
    }
    void write(const std::string& text) {
        std::ofstream(dir / "settings.json", std::ios::binary) << text;
    }
    // The lines one call wrote.
    template <class F>
    std::vector<std::string> lines_of(F&& call) {
        std::uint64_t cursor = engine::Logger::get().next_sequence();
        call();
        return engine::Logger::get().since(cursor);
    }

    fs::path saved, dir;
    std::string file;
};

struct Case {
    const char* what;
    std::string text;  // settings.json; "<folder>" makes it a folder, "<none>" leaves it out
    std::string want;  // what setting_link("rate") reads
    std::string line;  // the one line it writes ("" for none), after the file's name
};

TEST_F(SettingsFile, EachWayOfFailingReadsEmptyWithOneLineNamingTheFileAndKey) {
    const Case cases[] = {
        {"no file", "<none>", "", "warning: settings: cannot read {file}"},
        {"a folder", "<folder>", "", "warning: settings: cannot read {file}: it is a folder"},
        {"empty", "", "", "warning: settings: {file} is not valid JSON"},
        {"cut short", R"({"links": {"rate": "https://a.test)", "",
         "warning: settings: {file} is not valid JSON"},
        {"number too large", R"({"links": {"rate": 1e400}})", "",
         "warning: settings: {file} is not valid JSON"},
        {"top level a list", R"([{"links": {}}])", "",
         "warning: settings: {file} has no \"links\" object"},
        {"links a string", R"({"links": "https://a.test"})", "",
         "warning: settings: {file} has no \"links\" object"},
        {"link missing", R"({"links": {}})", "", "warning: settings: {file} has no \"links.rate\""},
        {"link a number", R"({"links": {"rate": 5}})", "",
         "warning: settings: {file}: links.rate is not a string"},
        {"link null", R"({"links": {"rate": null}})", "",
         "warning: settings: {file}: links.rate is not a string"},
        {"file address", R"({"links": {"rate": "file:///etc/passwd"}})", "",
         "error: settings: {file}: links.rate is \"file:///etc/passwd\", not an http, https or "
         "market address"},
        {"script address", R"({"links": {"rate": "javascript:void"}})", "",
         "error: settings: {file}: links.rate is \"javascript:void\", not an http, https or market "
         "address"},
        {"no scheme", R"({"links": {"rate": "store.test/app"}})", "",
         "error: settings: {file}: links.rate is \"store.test/app\", not an http, https or market "
         "address"},
        {"https", R"({"links": {"rate": "https://a.test/x"}})", "https://a.test/x", ""},
        {"scheme in capitals", R"({"links": {"rate": "HTTP://a.test"}})", "HTTP://a.test", ""},
        {"market", R"({"links": {"rate": "market://details?id=x"}})", "market://details?id=x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "settings.json");
        if (c.text == "<folder>") {
            fs::create_directory(dir / "settings.json");
        } else if (c.text != "<none>") {
            write(c.text);
        }
        std::string got = "unset";
        const auto lines = lines_of([&] { got = game::setting_link("rate"); });
        EXPECT_EQ(got, c.want);
        std::string want_line = c.line;
        if (const auto at = want_line.find("{file}"); at != std::string::npos)
            want_line.replace(at, 6, file);
        if (want_line.empty()) {
            EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
        } else {
            EXPECT_EQ(lines, std::vector<std::string>{want_line});
        }
    }
}

// A broken file is said once for as long as it stays broken, however often the game reads it;
// mended or broken anew, it is judged afresh.
TEST_F(SettingsFile, AFileStaysWarnedAboutOnceUntilItChanges) {
    write(R"({"links": {"rate": "https://a.test)");
    const auto lines = lines_of([] {
        for (int i = 0; i < 15; ++i) {
            game::setting_link("rate");
            game::setting_number({"ads", "simulation", "fill_rate"}, 0.5);
        }
    });
    EXPECT_EQ(lines, std::vector<std::string>{"warning: settings: " + file + " is not valid JSON"});
    write(R"({"links": {"rate": "https://a.test"}})");
    EXPECT_EQ(lines_of([] { game::setting_link("rate"); }), std::vector<std::string>{});
    write(R"({"links": {"rate": "https://a.test}})");
    EXPECT_EQ(lines_of([] { game::setting_link("rate"); }).size(), 1u);
}

// A key written twice is a slip, named with its path as scene files name it; the last value
// is the one read.
TEST_F(SettingsFile, AKeyWrittenTwiceIsWarnedAboutOnce) {
    write(R"({"links": {"rate": "https://one.test", "rate": "https://two.test"}})");
    std::string got;
    const auto lines = lines_of([&] {
        got = game::setting_link("rate");
        game::setting_link("rate");
    });
    EXPECT_EQ(got, "https://two.test");
    EXPECT_EQ(lines, std::vector<std::string>{"warning: settings: " + file +
                                              ": /links/rate: the key \"rate\" is written twice"});
}

// Share texts are read through the same reader; a text is not an address, so any is taken.
TEST_F(SettingsFile, ShareTextsAreNotHeldToTheAddressRule) {
    write(R"({"share": {"menu": {"subject": "file: not a link", "body": 3}}})");
    EXPECT_EQ(game::setting_share_text("menu", "subject"), "file: not a link");
    const auto lines = lines_of([] { EXPECT_EQ(game::setting_share_text("menu", "body"), ""); });
    EXPECT_EQ(lines, std::vector<std::string>{"warning: settings: " + file +
                                              ": share.menu.body is not a string"});
}

// Every cut of the shipped file reads as the whole value or as "" with one line.
TEST_F(SettingsFile, TheShippedFileCutAnywhereNeverReadsHalfAValue) {
    std::ifstream in(POLICE_TEST_CONTENT_DIR "/settings.json", std::ios::binary);
    std::ostringstream whole_text;
    whole_text << in.rdbuf();
    const std::string whole = whole_text.str();
    ASSERT_GT(whole.size(), 200u);
    game::set_content_dir(POLICE_TEST_CONTENT_DIR);
    const std::string rate = game::setting_link("rate");
    ASSERT_FALSE(rate.empty());
    game::set_content_dir(dir);
    for (std::size_t cut = 0; cut < whole.rfind('}'); cut += 5) {
        write(whole.substr(0, cut));
        std::string got;
        const auto lines = lines_of([&] { got = game::setting_link("rate"); });
        EXPECT_EQ(got, "") << "cut at " << cut;
        EXPECT_EQ(lines.size(), 1u) << "cut at " << cut;
    }
}

}  // namespace
