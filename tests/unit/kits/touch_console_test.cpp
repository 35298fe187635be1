// The console's `input` command feeds the touch kit for the frames that follow.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/console.hpp"
#include "kits/touch/register_touch.hpp"
#include "kits/touch/touch_input.hpp"

namespace {

// Runs a console script against a new world that has a TouchSystem, returns the script's code and
// hands back what was printed. The touch state belongs to the kit and not to the world, so it can
// still be read once run() has returned and its console and world are gone. One script can
// therefore prepare the state that the next one continues from.
int run(const std::string& script, std::string& out) {
    kits::register_touch_types();
    std::ostringstream printed;
    engine::Console console(
        [] {
            auto world = std::make_unique<engine::Engine>();
            world->emplace_system<kits::touch::TouchSystem>();
            return world;
        },
        printed);
    std::istringstream in(script);
    const int code = console.run_script(in);
    out = printed.str();
    return code;
}

TEST(TouchConsole, InputSetsTouchesHoldAndMovement) {
    std::string out;
    ASSERT_EQ(run("input touches 2\ninput hold true\ninput move 1.5 -2\nframes 1\n", out), 0)
        << out;
    EXPECT_EQ(kits::touch::touch_count(), 2);
    EXPECT_TRUE(kits::touch::held());
    EXPECT_FLOAT_EQ(kits::touch::axis("Mouse X"), 1.5f);
    EXPECT_FLOAT_EQ(kits::touch::axis("Mouse Y"), -2.0f);

    ASSERT_EQ(run("input hold false\n", out), 0) << out;
    // No frame has run since the command, so the release is still waiting. The system ends it with
    // the single frame of the next script.
    EXPECT_TRUE(kits::touch::released()) << "a release is seen in the next frame";
    ASSERT_EQ(run("frames 1\n", out), 0) << out;
    EXPECT_FALSE(kits::touch::released()) << "and only in that one";
}

TEST(TouchConsole, MalformedInputLinesAreErrors) {
    for (const char* line : {"input", "input touches -1", "input touches two", "input hold maybe",
                             "input move 1", "input swipe"}) {
        std::string out;
        EXPECT_EQ(run(std::string(line) + "\n", out), 2) << line;
        EXPECT_NE(out.find("ERROR line 1: input"), std::string::npos) << out;
    }
}

}  // namespace
