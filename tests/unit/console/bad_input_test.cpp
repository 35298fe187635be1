// Console lines that must be refused rather than obeyed: numbers that would stall the frame
// loop or overflow what the game keeps, and the oddest lines a script can hold. Each gets an
// ERROR naming what is wrong, and the console goes on working afterwards.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/console/console.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/store/progress_store.hpp"

using namespace engine;

namespace {

class ConsoleBadInput : public ::testing::Test {
protected:
    void SetUp() override {
        Logger::get().set_echo(false);
        reset_process();
        set_store(ProgressStore::in_memory());
        console = std::make_unique<Console>([] { return std::make_unique<Engine>(); }, out);
    }
    Outcome line(const std::string& text) { return console->run_line(text, 1); }
    std::string value_of(const std::string& ref) {
        out.str("");
        EXPECT_EQ(line("get " + ref).kind, Outcome::Kind::ok) << ref;
        const std::string printed = out.str();
        return printed.substr(ref.size() + 3, printed.size() - ref.size() - 4);
    }

    std::ostringstream out;
    std::unique_ptr<Console> console;
};

// A frame's physics runs one fixed step per 0.02 s of scaled time; a frame of 1e9 s would run
// for days, and from about 1e14 s on the step no longer shrinks what is left, so it never ends.
TEST_F(ConsoleBadInput, FrameLengthsAndTimeScalesThatWouldStallTheLoopAreRefused) {
    struct Case {
        const char* text;
        const char* message;  // part of the ERROR
    };
    const Case cases[] = {
        {"step 1e9", "a frame lasts at most"},
        {"step 1e30", "a frame lasts at most"},
        {"step 0", "more than 0 seconds"},
        {"step -1", "more than 0 seconds"},
        {"set engine.timeScale 1e9", "the time scale is at most"},
        {"set engine.timeScale 1e30", "the time scale is at most"},
        {"set engine.timeScale -1", "0 or more"},
    };
    for (const Case& c : cases) {
        const Outcome o = line(c.text);
        EXPECT_EQ(o.kind, Outcome::Kind::error) << c.text;
        EXPECT_NE(o.message.find(c.message), std::string::npos) << c.text << ": " << o.message;
    }
    // Nothing of it took: one frame is still 1/60 s of game time.
    EXPECT_EQ(line("frames 1").kind, Outcome::Kind::ok);
    EXPECT_EQ(value_of("engine.time"), "0.0166667");
}

TEST_F(ConsoleBadInput, TheLargestFrameAndScaleStillRun) {
    EXPECT_EQ(line("step 10").kind, Outcome::Kind::ok);
    EXPECT_EQ(line("set engine.timeScale 100").kind, Outcome::Kind::ok);
    EXPECT_EQ(line("frames 1").kind, Outcome::Kind::ok);
    EXPECT_EQ(value_of("engine.time"), "1000");
}

// Each limit alone allows a long frame, a high time scale and many frames; together they would
// be years of physics steps. One command covers at most what 10,000,000 frames of 1/60 s do.
TEST_F(ConsoleBadInput, CommandsThatWouldRunForYearsOfGameTimeAreRefused) {
    ASSERT_EQ(line("step 10").kind, Outcome::Kind::ok);
    ASSERT_EQ(line("set engine.timeScale 100").kind, Outcome::Kind::ok);
    for (const char* text : {"frames 10000000", "frames 167", "run 1670"}) {
        const Outcome o = line(text);
        EXPECT_EQ(o.kind, Outcome::Kind::error) << text;
        EXPECT_NE(o.message.find("s of game time"), std::string::npos) << text << ": " << o.message;
    }
    EXPECT_EQ(value_of("engine.time"), "0") << "nothing ran";
    EXPECT_EQ(line("frames 2").kind, Outcome::Kind::ok) << "within the limit it runs";
    EXPECT_EQ(value_of("engine.time"), "2000");
    ASSERT_EQ(line("set engine.timeScale 0").kind, Outcome::Kind::ok);
    EXPECT_EQ(line("frames 10000").kind, Outcome::Kind::ok) << "a paused game covers no time";
}

TEST_F(ConsoleBadInput, HugeNumbersAreErrorsNotWrappedOrInfiniteValues) {
    const char* lines[] = {
        "set store.int.x 2147483648",
        "set store.int.x -2147483649",
        "set store.float.f 1e39",
        "set store.float.f -1e300",
        "frames 99999999999",
        "frames 10000001",
        "run 1e308",
        "random seed 99999999999",
        "get @A.child[99999999999]",
    };
    for (const char* text : lines) {
        const Outcome o = line(text);
        EXPECT_EQ(o.kind, Outcome::Kind::error) << text;
        EXPECT_FALSE(o.message.empty()) << text;
    }
    EXPECT_EQ(value_of("store.int.x"), "0");
    EXPECT_EQ(value_of("store.float.f"), "0");
    EXPECT_EQ(value_of("engine.frame"), "0");
    // The extremes that do fit are kept exactly.
    EXPECT_EQ(line("set store.int.x -2147483648").kind, Outcome::Kind::ok);
    EXPECT_EQ(value_of("store.int.x"), "-2147483648");
    EXPECT_EQ(line("set store.float.f 3.4e38").kind, Outcome::Kind::ok);
    EXPECT_EQ(value_of("store.float.f"), "3.4e+38");
}

TEST_F(ConsoleBadInput, OddLinesAreErrorsAndTheScriptSaysWhichLine) {
    const std::string script =
        "frames 1\n"
        "\t  # a comment after blanks\n"
        "\r\n" +
        std::string("get \0store.int.x\n", 17) + "frames 1\n";
    std::istringstream in(script);
    out.str("");
    EXPECT_EQ(console->run_script(in), 2);
    EXPECT_NE(out.str().find("ERROR line 4: "), std::string::npos) << out.str();

    for (const std::string& text : std::vector<std::string>{
             std::string(100000, '('), std::string(100000, '"'), "get " + std::string(100000, '.'),
             "get @" + std::string(5000, '/'), "expect-events [[[[[[[[", "get $",
             "set store.string.s \"\\ud800\"", "let x null", "call null Nothing"}) {
        const Outcome o = line(text);
        EXPECT_EQ(o.kind, Outcome::Kind::error) << text.substr(0, 40);
    }
    EXPECT_EQ(line("frames 1").kind, Outcome::Kind::ok);
}

// Endless bytes and no line break, as /dev/zero or a stray binary file gives them.
class Endless : public std::streambuf {
protected:
    int_type underflow() override {
        setg(chunk, chunk, chunk + sizeof chunk);
        return traits_type::to_int_type(chunk[0]);
    }

private:
    char chunk[4096] = {};
};

TEST_F(ConsoleBadInput, ALineWithoutEndIsRefusedInsteadOfReadForever) {
    for (bool interactive : {false, true}) {
        SCOPED_TRACE(interactive ? "interactive" : "script");
        Endless bytes;
        std::istream in(&bytes);
        out.str("");
        const int code =
            interactive ? console->run_interactive(in, false) : console->run_script(in);
        EXPECT_EQ(code, 2);
        EXPECT_NE(out.str().find("ERROR line 1: the line is longer than 1048576 characters"),
                  std::string::npos)
            << out.str().substr(0, 200);
    }
    // A long line that does end is still read, and refused for what it says.
    std::istringstream long_line("frames 1\nget " + std::string(2'000'000, 'x') + "\nframes 1\n");
    out.str("");
    EXPECT_EQ(console->run_script(long_line), 2);
    EXPECT_NE(out.str().find("ERROR line 2: the line is longer"), std::string::npos);
    EXPECT_EQ(value_of("engine.frame"), "1");
}

}  // namespace
