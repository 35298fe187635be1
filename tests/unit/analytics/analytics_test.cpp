// The analytics kit: events in memory and in the events file, the dependency check answered
// on another thread and handed to the main thread, and what the console makes of both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "engine/console/console.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "kits/analytics/analytics.hpp"

namespace fs = std::filesystem;
namespace analytics = kits::analytics;

namespace {

// Events follow one path: log_event keeps them in memory, appends them to a file when one is set,
// and take_events hands them over and forgets them. Dependency checks follow another: they finish
// on other threads, but their callbacks wait until wait_and_deliver or deliver_finished runs them
// on the calling thread. Both paths use process-wide state, so the fixture resets it around each
// test. The console tests further down use the same state through typed commands.
class Analytics : public ::testing::Test {
protected:
    void SetUp() override {
        analytics::register_analytics();
        engine::reset_process();
        dir =
            fs::temp_directory_path() /
            ("analytics-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder is removed and not made again, so a test that needs it to exist creates it.
        // This leaves the making of missing folders to the kit.
        fs::remove_all(dir);
        analytics::set_events_file({});
    }
    void TearDown() override {
        // The file is unset before the folder goes, so no later event is written to a path inside
        // it.
        analytics::set_events_file({});
        engine::reset_process();
        fs::remove_all(dir);
    }
    // Returns the lines without their line ends; a file that cannot be opened gives an empty list.
    static std::vector<std::string> lines_of(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    fs::path dir;
};

TEST_F(Analytics, EventsAreTakenInOrderOnceAndResetForgetsThem) {
    analytics::log_event("pause");
    analytics::log_event("resume");
    EXPECT_EQ(analytics::take_events(), (std::vector<std::string>{"pause", "resume"}));
    EXPECT_TRUE(analytics::take_events().empty());

    analytics::log_event("home");
    // The event logged just before was never taken, so the reset itself has to drop it.
    engine::reset_process();
    EXPECT_TRUE(analytics::take_events().empty());
}

TEST_F(Analytics, EachEventIsAppendedToTheFileAsAJsonLine) {
    const fs::path file = dir / "nested" / "events.jsonl";  // missing folders are made
    analytics::set_events_file(file);
    analytics::log_event("carlvlwin3");
    analytics::log_event("say \"hi\"");  // quotes must not break the line

    const auto lines = lines_of(file);
    ASSERT_EQ(lines.size(), 2u);
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first.at("event"), "carlvlwin3");
    // The time must be in UTC with exactly three digits of milliseconds.
    EXPECT_TRUE(std::regex_match(first.at("time").get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
        << first.at("time");
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("event"), "say \"hi\"");

    // A later run appends rather than starting over.
    analytics::set_events_file(file);
    // Two lines were there before, so three means the earlier ones were kept.
    analytics::log_event("home");
    EXPECT_EQ(lines_of(file).size(), 3u);
}

TEST_F(Analytics, WithoutAFileOnlyMemoryKeepsEvents) {
    fs::create_directories(dir);
    analytics::log_event("day");
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_EQ(analytics::take_events(), std::vector<std::string>{"day"});
}

TEST_F(Analytics, AnUnwritableFileWarnsOnceAndKeepsEventsInMemory) {
    fs::create_directories(dir);
    // An ordinary file stands where a folder is needed, so the path cannot be created whatever
    // rights the test runs with.
    const fs::path blocker = dir / "not-a-folder";
    std::ofstream(blocker) << "x";
    analytics::set_events_file(blocker / "events.jsonl");

    // Taken after the file is set, so the one line expected comes from logging the two events.
    std::uint64_t cursor = engine::Logger::get().next_sequence();
    analytics::log_event("pause");
    analytics::log_event("resume");
    const auto lines = engine::Logger::get().since(cursor);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find((blocker / "events.jsonl").string()), std::string::npos) << lines[0];
    EXPECT_EQ(analytics::take_events(), (std::vector<std::string>{"pause", "resume"}));
}

// An empty XDG_DATA_HOME counts as unset and falls back to the home folder. With neither variable
// the path is empty, which means no file.
TEST_F(Analytics, DefaultFileFollowsTheDataFolderConvention) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* want;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/police-chase/events.jsonl"},
        {"", "/home/p", "/home/p/.local/share/police-chase/events.jsonl"},
        {nullptr, "/home/p", "/home/p/.local/share/police-chase/events.jsonl"},
        {nullptr, nullptr, ""},
    };
    const char* old_xdg = std::getenv("XDG_DATA_HOME");
    const char* old_home = std::getenv("HOME");
    // The values are copied because the pointers from getenv may no longer hold them once the
    // variables are changed.
    const std::string saved_xdg = old_xdg ? old_xdg : "", saved_home = old_home ? old_home : "";
    for (const Case& c : cases) {
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        // An EXPECT, so that a failing row still reaches the lines that restore the environment.
        EXPECT_EQ(analytics::default_events_file(), fs::path(c.want))
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
    }
    // The old pointers are used just to tell set from unset; the text comes from the copies.
    old_xdg ? setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    old_home ? setenv("HOME", saved_home.c_str(), 1) : unsetenv("HOME");
}

// Starts two checks with different answers and shows that finishing and answering are separate
// steps. Callbacks run in the order the checks were started, giving 3 and then 0, on the thread
// that asks for delivery.
TEST_F(Analytics, CheckAnswersOnTheMainThreadOnlyWhenDelivered) {
    analytics::set_check_answer(3);
    std::vector<int> heard;
    std::thread::id ran_on;
    analytics::check_dependencies([&](int status) {
        heard.push_back(status);
        ran_on = std::this_thread::get_id();
    });
    analytics::set_check_answer(0);  // a check already started keeps its answer
    analytics::check_dependencies([&](int status) { heard.push_back(status); });

    // Leaves the checks time to finish. A callback run straight from a worker thread would show up
    // in heard here.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(heard.empty()) << "a finished check must wait for the hand-over";
    // A check counts as in flight until its callback has been delivered, even if its work is done.
    EXPECT_EQ(analytics::checks_in_flight(), 2);

    analytics::wait_and_deliver();
    EXPECT_EQ(heard, (std::vector<int>{3, 0}));
    EXPECT_EQ(ran_on, std::this_thread::get_id());
    EXPECT_EQ(analytics::checks_in_flight(), 0);
}

TEST_F(Analytics, DeliverFinishedHandsBackFinishedChecksWithoutWaiting) {
    // -1 stands for no answer yet, which keeps it apart from the expected 0.
    int heard = -1;
    analytics::check_dependencies([&](int status) { heard = status; });
    // Polls because deliver_finished does not wait. 500 rounds of 2 milliseconds give up after
    // about a second instead of hanging.
    for (int i = 0; i < 500 && heard == -1; ++i) {
        analytics::deliver_finished();
        if (heard == -1) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(analytics::checks_in_flight(), 0);
}

// The second check is added while the first one's callback is being delivered, so delivery must
// allow its list to grow. One wait_and_deliver covers both: the first answer is 0 and the second
// is recorded as 0 + 10.
TEST_F(Analytics, ACallbackMayStartAnotherCheck) {
    std::vector<int> heard;
    analytics::check_dependencies([&](int status) {
        heard.push_back(status);
        analytics::check_dependencies([&](int again) { heard.push_back(again + 10); });
    });
    analytics::wait_and_deliver();
    EXPECT_EQ(heard, (std::vector<int>{0, 10}));
}

// The callback refers to a local variable, as real ones refer to a scene that a reset removes, so
// a dropped check must not answer later. The reset also puts the configured answer back to 0.
TEST_F(Analytics, ResetDropsChecksInFlight) {
    bool ran = false;
    analytics::set_check_answer(7);
    analytics::check_dependencies([&](int) { ran = true; });
    engine::reset_process();
    analytics::wait_and_deliver();
    EXPECT_FALSE(ran);
    EXPECT_EQ(analytics::check_answer(), 0);
}

TEST(AnalyticsStatus, NamesFollowTheServiceList) {
    // Codes outside the known list, here 8 and -1, are written as plain numbers.
    const std::pair<int, const char*> cases[] = {
        {0, "Available"}, {3, "UnavailableMissing"}, {7, "UnavailableOther"}, {8, "8"}, {-1, "-1"}};
    for (const auto& [status, name] : cases) EXPECT_EQ(analytics::status_name(status), name);
}

// ---- through the console ------------------------------------------------------------------

// Starts a check when it first starts, as the director does when it is created.
struct Asker : engine::Component {
    int status = -1;
    // Differs from the -1 of status, so a start that never ran can be told from one that ran
    // before the answer came.
    int seen_at_start = -2;
    void on_create() override {
        // The answer may arrive after the component is gone. The callback therefore holds a
        // reference that can be tested, where a plain this could point to a destroyed object.
        engine::ComponentRef<Asker> self(this);
        analytics::check_dependencies([self](int s) {
            if (self) self->status = s;
        });
    }
    // Copies the status at the first hook, which later shows whether the answer was already in.
    void on_start() override { seen_at_start = status; }
    static void describe(engine::Describe<Asker>& d) { d.field("status", &Asker::status); }
};

// Adds a console that builds its own engine and writes to a string the tests can compare. The
// stream is declared before the console, so it outlives it.
class AnalyticsConsole : public Analytics {
protected:
    void SetUp() override {
        Analytics::SetUp();
        engine::register_type<Asker>();
        console = std::make_unique<engine::Console>(
            [] { return std::make_unique<engine::Engine>(); }, out);
    }
    void TearDown() override {
        // The console goes first, taking its engine with it, before the base class resets the
        // process.
        console.reset();
        Analytics::TearDown();
    }
    engine::Outcome run(std::string_view line) { return console->run_line(line, 1); }
    std::ostringstream out;
    std::unique_ptr<engine::Console> console;
};

TEST_F(AnalyticsConsole, EventsPrintsAndForgetsWhatWasLogged) {
    analytics::log_event("pause");
    analytics::log_event("resume");
    ASSERT_EQ(run("events").kind, engine::Outcome::Kind::ok);
    ASSERT_EQ(run("events").kind, engine::Outcome::Kind::ok);
    // The second command prints an empty list because the first one took the events.
    EXPECT_EQ(out.str(), "events = [\"pause\", \"resume\"]\nevents = []\n");
}

// Names may be given one by one or as a list. The logged events must match in full: another order,
// a missing event or an extra one fails, so "pause" alone does not match "pause" followed by
// "home".
TEST_F(AnalyticsConsole, ExpectEventsChecksExactlyInOrder) {
    struct Case {
        std::vector<std::string> logged;
        const char* line;
        bool passes;
    };
    const Case cases[] = {
        {{"pause", "resume"}, R"(expect-events "pause" "resume")", true},
        {{"pause", "resume"}, R"(expect-events ["pause", "resume"])", true},
        {{}, "expect-events []", true},
        {{"pause", "resume"}, R"(expect-events "resume" "pause")", false},
        {{"pause"}, R"(expect-events "pause" "resume")", false},
        {{"pause", "home"}, R"(expect-events "pause")", false},
    };
    for (const Case& c : cases) {
        for (const auto& e : c.logged) analytics::log_event(e);
        const engine::Outcome o = run(c.line);
        EXPECT_EQ(o.kind, c.passes ? engine::Outcome::Kind::ok : engine::Outcome::Kind::failed)
            << c.line << ": " << o.message;
        // This holds for failed checks too; otherwise leftovers would spoil the next row.
        EXPECT_TRUE(analytics::take_events().empty()) << "a check forgets what it saw";
    }
    EXPECT_EQ(console->passed(), 3);
    EXPECT_EQ(console->failed(), 3);
}

TEST_F(AnalyticsConsole, ResetForgetsUncheckedEvents) {
    analytics::log_event("home");
    ASSERT_EQ(run("reset").kind, engine::Outcome::Kind::ok);
    EXPECT_EQ(run("expect-events []").kind, engine::Outcome::Kind::ok);
}

TEST_F(AnalyticsConsole, ACheckStartedAtCreationAnswersBeforeTheFirstFrame) {
    // The answer is set before the component exists, because its check starts at creation and
    // keeps the answer of that moment.
    ASSERT_EQ(run("set analytics.checkAnswer 5").kind, engine::Outcome::Kind::ok);
    engine::Engine& world = console->engine();
    auto* asker = world.create_object("asker")->add_component<Asker>();
    // The check has started by now, but nothing has been delivered, so the status is still -1.
    EXPECT_EQ(asker->status, -1);
    ASSERT_EQ(run("frames 1").kind, engine::Outcome::Kind::ok);
    EXPECT_EQ(asker->seen_at_start, 5) << "the answer is in before the frame's first hook";
    EXPECT_EQ(run("expect analytics.checksInFlight == 0").kind, engine::Outcome::Kind::ok);
}

// A true is refused rather than taken as 1. The count of checks in flight cannot be set at all,
// not even to an integer.
TEST_F(AnalyticsConsole, CheckAnswerTakesOnlyIntegers) {
    const engine::Outcome o = run("set analytics.checkAnswer true");
    EXPECT_EQ(o.kind, engine::Outcome::Kind::error);
    EXPECT_NE(o.message.find("integer"), std::string::npos) << o.message;
    EXPECT_EQ(run("set analytics.checksInFlight 1").kind, engine::Outcome::Kind::error);
}

}  // namespace
