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

// An ERROR or FAIL quotes the line's words back. What a terminal would obey (escape
// sequences, other control characters, bytes that are not UTF-8) shows escaped, so a script
// cannot paint the screen or retitle the window; printable UTF-8 is kept as written.
TEST_F(ConsoleBadInput, ErrorsShowUnprintableBytesEscaped) {
    const std::string not_whole = "frames takes a whole number from 0, not ";
    struct Case {
        std::string line;
        std::string printed;  // the first line of output
    };
    const Case cases[] = {
        {"\x1b[31m", R"(ERROR line 1: unknown command "\u001b[31m" (help lists them))"},
        {"frames \x1b[2J\a\x7f", "ERROR line 1: " + not_whole + R"(\u001b[2J\u0007\u007f)"},
        {std::string("frames 1\0", 9), "ERROR line 1: " + not_whole + R"(1\u0000)"},
        {"frames \xc2\x9b", "ERROR line 1: " + not_whole + R"(\u009b)"},  // C1 CSI, valid UTF-8
        {"frames \xff\xfe", "ERROR line 1: " + not_whole + R"(\xff\xfe)"},
        {"frames \xe0\x80\xaf", "ERROR line 1: " + not_whole + R"(\xe0\x80\xaf)"},  // overlong
        {"frames \xed\xa0\x80", "ERROR line 1: " + not_whole + R"(\xed\xa0\x80)"},  // surrogate
        {"frames \xf4\x90\x80\x80",
         "ERROR line 1: " + not_whole + R"(\xf4\x90\x80\x80)"},             // > U+10FFFF
        {"frames \xe2\x82", "ERROR line 1: " + not_whole + R"(\xe2\x82)"},  // cut short
        // Only the broken sequence is escaped; the sign after it is kept.
        {"frames \xe2\x82x\u20ac", "ERROR line 1: " + not_whole + "\\xe2\\x82x\u20ac"},
        {"frames Stra\u00dfe\U0001f693", "ERROR line 1: " + not_whole + "Stra\u00dfe\U0001f693"},
        {"frames a\\x41", "ERROR line 1: " + not_whole + R"(a\x41)"},  // a backslash stays
        {"expect tag:\x1b]0;owned\x07 == 1",
         R"(FAIL line 1: tag:\u001b]0;owned\u0007 is null, expected == 1)"},
    };
    for (const Case& c : cases) {
        for (bool interactive : {false, true}) {
            std::istringstream in(c.line + "\n");
            out.str("");
            if (interactive)
                console->run_interactive(in, false);
            else
                console->run_script(in);
            const std::string printed = out.str();
            EXPECT_EQ(printed.substr(0, printed.find('\n')), c.printed)
                << ::testing::PrintToString(c.line) << (interactive ? " typed" : " in a script");
        }
    }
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
