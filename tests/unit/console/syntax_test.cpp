// The console's written forms: words, value literals and the grammar of references.
#include <gtest/gtest.h>

#include "engine/console/script_syntax.hpp"

using namespace engine;

namespace {

// A word keeps its quotes, backslashes and parentheses exactly as typed, which is the form the
// literal and reference tests below hand to their parsers. The "Police car (1)" case has
// parentheses inside quotes and more text right after the closing quote, and still comes out as
// one word. An empty line is a success with no words, not an error.
TEST(ConsoleWords, QuotesAndParenthesesHoldSpaces) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"frames 3", {"frames", "3"}},
        {"  set\tstore.int.a   1  ", {"set", "store.int.a", "1"}},
        {R"(expect @Canvas/HUD.text == "a b \" c")",
         {"expect", "@Canvas/HUD.text", "==", R"("a b \" c")"}},
        {"set @Car.position (1, 0, -2.5)", {"set", "@Car.position", "(1, 0, -2.5)"}},
        {R"x(get @"Police car (1)"/Body.name)x", {"get", R"x(@"Police car (1)"/Body.name)x"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words;
        std::string error;
        ASSERT_TRUE(split_words(c.line, words, error)) << c.line << ": " << error;
        EXPECT_EQ(words, c.words) << c.line;
    }
}

TEST(ConsoleWords, UnclosedQuoteOrParenthesisIsAnError) {
    // In the last line the backslash escapes the final quote, so the string it opened never
    // closes. A splitter that only counted quote characters would see two and accept it.
    for (const char* line : {R"(expect x == "open)", "set @A.position (1, 2, 3", R"(get "a\")"}) {
        std::vector<std::string> words;
        std::string error;
        EXPECT_FALSE(split_words(line, words, error)) << line;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ConsoleWords, BlankAndCommentLinesAreSkipped) {
    EXPECT_TRUE(is_skipped_line(""));
    EXPECT_TRUE(is_skipped_line("   \t"));
    EXPECT_TRUE(is_skipped_line("  # frames 3"));
    // A # starts a comment only as the first character after leading blanks. Later in a line it is
    // ordinary text, so this line still has to run.
    EXPECT_FALSE(is_skipped_line("frames 3 # not a comment"));
}

TEST(ConsoleLiterals, ValuesReadAsTheirKinds) {
    struct Case {
        const char* text;
        Value want;
    };
    const Case cases[] = {
        {"true", Value(true)},
        {"false", Value(false)},
        {"null", Value()},
        {"-3", Value(-3)},
        {"+7", Value(7)},
        {"0.75", Value(0.75)},
        {"-.5", Value(-0.5)},
        {"2.", Value(2.0)},
        {"1e3", Value(1000.0)},
        {R"("day")", Value("day")},
        {R"("Lv.1 \n")", Value("Lv.1 \n")},
        {R"("tab\tquote\" \u00e9")", Value("tab\tquote\" \xc3\xa9")},
        {R"("")", Value("")},
        {"(1, 0, -2.5)", Value(glm::vec3(1, 0, -2.5f))},
        {"(1,2,3)", Value(glm::vec3(1, 2, 3))},
    };
    for (const Case& c : cases) {
        Value got;
        std::string error;
        ASSERT_EQ(parse_literal(c.text, got, error), LiteralKind::value) << c.text << ": " << error;
        // The held type is compared apart from the value, so that "2." has to give a decimal and
        // "+7" an integer whatever values_equal makes of mixed numbers.
        EXPECT_EQ(got.data.index(), c.want.data.index()) << c.text;
        // A tolerance of 0.0 works because the decimals in the table (0.75, -0.5, 2.0, 1000.0,
        // -2.5) are exact in binary. A new case such as 0.1 may need a tolerance.
        EXPECT_TRUE(values_equal(got, c.want, 0.0)) << c.text << " read as " << format_value(got);
    }
    // An integer stays an integer: "3" is not 3.0.
    Value three;
    std::string error;
    parse_literal("3", three, error);
    EXPECT_TRUE(three.is_int());
}

TEST(ConsoleLiterals, MalformedLiteralsSayWhy) {
    // These begin like a number, string or vector and then break, so they must be reported as
    // malformed and not passed on as possible references. 99999999999 is refused, not turned into
    // a decimal, although a float could hold its size. Of the overflow cases, 1e39 and 1e300 fit a
    // double but not a float, -3.5e38 is just past the float limit of about 3.4e38, and 1e400 is
    // too large even for a double.
    for (const char* text : {"12abc", "-", "1.2.3", "1e", "99999999999", R"("bad \q escape")",
                             R"("a" b)", "(1, 2)", "(1, 2, 3, 4)", "(1, x, 3)", "()",
                             // every decimal the game keeps is a 32-bit float
                             "1e39", "-3.5e38", "1e400", "(1e39, 0, 0)", "(0, 0, -1e300)"}) {
        Value got;
        std::string error;
        EXPECT_EQ(parse_literal(text, got, error), LiteralKind::malformed) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(ConsoleLiterals, WordsThatAreNotLiteralsMayBeReferences) {
    // This third result lets a caller tell "try it as a reference" from "a broken literal". "True"
    // is here because the literal words are matched by case: only the lower-case form is a
    // boolean.
    for (const char* text :
         {"GameManager.timer", "@Car", "$b", "tag:bike1", "store.int.x", "engine.time", "True"}) {
        Value got;
        std::string error;
        EXPECT_EQ(parse_literal(text, got, error), LiteralKind::not_literal) << text;
    }
}

TEST(ConsoleReferences, RootsAndSteps) {
    // One Reference serves for the whole test, so the step counts also show that each parse starts
    // afresh: if steps were appended, the second parse would report four instead of two.
    Reference r;
    std::string error;

    ASSERT_TRUE(parse_reference("GameManager.total_Gangsters.text", r, error)) << error;
    EXPECT_EQ(r.root, Reference::Root::name);
    EXPECT_EQ(r.name, "GameManager");
    ASSERT_EQ(r.steps.size(), 2u);
    EXPECT_EQ(r.steps[0].name, "total_Gangsters");
    EXPECT_EQ(r.steps[1].name, "text");
    // A step's start is the offset in the text where the step begins, counting its dot:
    // "GameManager.total_Gangsters" is 27 characters long, and character 27 is the dot before
    // "text".
    EXPECT_EQ(r.steps[1].start, std::string("GameManager.total_Gangsters").size());

    ASSERT_TRUE(parse_reference(R"(@Canvas/"HUD panel"/Timer#Text.text)", r, error)) << error;
    // The slash makes this a path, whose parts lose their quotes. The # then opens a component
    // step, which shares the steps list with the dotted names.
    EXPECT_EQ(r.root, Reference::Root::path);
    EXPECT_EQ(r.path, (std::vector<std::string>{"Canvas", "HUD panel", "Timer"}));
    ASSERT_EQ(r.steps.size(), 2u);
    EXPECT_EQ(r.steps[0].kind, RefStep::Kind::component);
    EXPECT_EQ(r.steps[0].name, "Text");

    ASSERT_TRUE(parse_reference(R"(@"A name".child[2].position)", r, error)) << error;
    // An @ name without a slash has the object root and fills name, not path. The index [2] is a
    // step of its own between "child" and "position", hence three steps.
    EXPECT_EQ(r.root, Reference::Root::object);
    EXPECT_EQ(r.name, "A name");
    ASSERT_EQ(r.steps.size(), 3u);
    EXPECT_EQ(r.steps[1].kind, RefStep::Kind::index);
    EXPECT_EQ(r.steps[1].index, 2);

    ASSERT_TRUE(parse_reference("$b.lamp.active", r, error)) << error;
    EXPECT_EQ(r.root, Reference::Root::let);
    EXPECT_EQ(r.name, "b");

    ASSERT_TRUE(parse_reference("tag:bike1.position", r, error)) << error;
    EXPECT_EQ(r.root, Reference::Root::tag);
    EXPECT_EQ(r.name, "bike1");
    EXPECT_EQ(r.steps.size(), 1u);

    ASSERT_TRUE(parse_reference("Animator.bool.Is Running", r, error) ==
                false);  // a space ends a word
    ASSERT_TRUE(parse_reference(R"(Animator.bool."Is Running")", r, error)) << error;
    EXPECT_EQ(r.steps[1].name, "Is Running");
}

TEST(ConsoleReferences, StoreKeysTakeTheRestOfTheWord) {
    struct Case {
        const char* text;
        const char* kind;
        const char* key;
    };
    const Case cases[] = {
        {"store.int.Simulation_lvl", "int", "Simulation_lvl"},
        {"store.float.volume", "float", "volume"},
        {"store.string.name.with.dots", "string", "name.with.dots"},
        {R"(store.int."key with space")", "int", "key with space"},
    };
    for (const Case& c : cases) {
        Reference r;
        std::string error;
        ASSERT_TRUE(parse_reference(c.text, r, error)) << c.text << ": " << error;
        EXPECT_EQ(r.root, Reference::Root::store) << c.text;
        EXPECT_EQ(r.store_kind, c.kind);
        EXPECT_EQ(r.name, c.key);
        // The dots in "name.with.dots" belong to the key, so nothing is left over to become steps.
        EXPECT_TRUE(r.steps.empty());
    }
    // The garage's component type "store" is an ordinary type name.
    Reference r;
    std::string error;
    ASSERT_TRUE(parse_reference("store.price", r, error));
    EXPECT_EQ(r.root, Reference::Root::name);
    // The kind has to match the whole part between the dots. "integer" merely begins with "int",
    // so this is again a type name followed by a field.
    ASSERT_TRUE(parse_reference("store.integer", r, error));
    EXPECT_EQ(r.root, Reference::Root::name);
}

TEST(ConsoleReferences, MalformedReferencesAreErrors) {
    // "store.int" and "store.int." name a kind without a key and must fail; they do not fall back
    // to a type called "store" as "store.price" does. An index has to be a closed, non-negative
    // number, and names after $ and # may not start with a digit.
    for (const char* text : {"",
                             "3abc",
                             "$",
                             "$1x",
                             "@",
                             "@Car/",
                             "@Car.",
                             "@Car..x",
                             "@Car[",
                             "@Car[x]",
                             "@Car[-1]",
                             "@Car[1",
                             "@Car#",
                             "@Car#3",
                             "tag:",
                             "store.int",
                             "store.int.",
                             "Game Manager",
                             "GameManager!",
                             R"(@"unclosed)"}) {
        Reference r;
        std::string error;
        EXPECT_FALSE(parse_reference(text, r, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
