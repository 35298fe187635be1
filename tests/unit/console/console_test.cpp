// The console on a small hand-built world: references, commands, the exit and output rules,
// and the extension points kits use.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/console/console.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/register_media.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/register_ui.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

using namespace engine;

namespace {

// Test component with a member for each kind of value the console handles: numbers, text, a list,
// references to an object and to a component, and statics. Its contact and trigger callbacks write
// to a log that tests compare whole, so both the order and the number of deliveries count.
struct Probe : Component {
    int count = 0;
    float speed = 1.5f;
    std::string label = "probe";
    std::vector<int> list{1, 2, 3};
    ObjectRef target;
    ComponentRef<Text> text;
    std::vector<std::string> heard;
    // Statics belong to the process, not to a world, so a new Engine alone would not bring this
    // back to 0; reset_statics() does.
    static int shared;
    // While this is set, the bare reference "Probe" means this component rather than the first one
    // found in the scene.
    static ComponentRef<Probe> instance;

    void Bump() { ++count; }
    void Add(int n) { count += n; }
    void Scale(float f) { speed *= f; }
    // Records the other side's name, so a test can tell that each object was told about its
    // partner and not about itself.
    void on_contact_begin(const ContactInfo& c) override {
        heard.push_back("contact begin " + c.other->name());
    }
    void on_contact_end(const ContactInfo& c) override {
        heard.push_back("contact end " + c.other->name());
    }
    void on_trigger_enter(SceneObject& o) override { heard.push_back("trigger enter " + o.name()); }
    void on_trigger_exit(SceneObject& o) override { heard.push_back("trigger exit " + o.name()); }

    static void reset_statics() {
        shared = 0;
        instance = nullptr;
    }
    // The strings given here are the names that references and the call command use, so renaming
    // one breaks the scripts in the tests. The last entry registers the function that restores the
    // statics.
    static void describe(Describe<Probe>& d) {
        d.field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("list", &Probe::list)
            .field("target", &Probe::target)
            .field("text", &Probe::text)
            .field("heard", &Probe::heard)
            .static_field("shared", &Probe::shared)
            .static_field("instance", &Probe::instance)
            .operation("Bump", &Probe::Bump)
            .operation("Add", &Probe::Add)
            .operation("Scale", &Probe::Scale)
            .reset(&Probe::reset_statics);
    }
};
int Probe::shared = 0;
ComponentRef<Probe> Probe::instance;

// A class with static state and no component in the test world.
struct Keeper : Component {
    // Needs a live Keeper to be read, unlike the static flag: "get Keeper.own" is an error in the
    // test world while "get Keeper.flag" prints false.
    int own = 0;
    static bool flag;
    static void describe(Describe<Keeper>& d) {
        d.field("own", &Keeper::own).static_field("flag", &Keeper::flag).reset([] {
            flag = false;
        });
    }
};
bool Keeper::flag = false;

// Splits at newlines and drops them. A final newline adds no empty last line, while an empty line
// in the middle is kept as "", so stray blank output makes a comparison fail.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Gives each test an in-memory store and a console on a small world, with helpers that run one
// line and check how it ended.
class ConsoleTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, since type registrations are shared by all its tests.
    static void SetUpTestSuite() {
        register_ui_types();
        register_media_types();
        register_type<Probe>();
        register_type<Keeper>();
        Logger::get().set_echo(false);
    }

    // One test leaves Probe::shared at 7 and later ones expect 0, so process state is reset first.
    // The store is replaced before the console is made, and the world is filled last because
    // build() needs the console's engine.
    void SetUp() override {
        reset_process();
        set_store(ProgressStore::in_memory());
        console = make_console();
        build(console->engine());
    }

    std::unique_ptr<Console> make_console() {
        return std::make_unique<Console>(
            [this] {
                // Counts the worlds asked for: one when the console is made and one more for a
                // reset, which is how a test sees that reset really built a new one.
                ++worlds;
                return std::make_unique<Engine>();
            },
            out);
    }

    // Fills a world and points car, wheel and probe at its objects. Calling it for another console
    // moves those pointers to that console's world. The world made by the reset command is not
    // filled, so Probe reads null there.
    void build(Engine& w) {
        car = w.create_object("Car");
        car->set_tag("Player");
        car->set_position({1, 2, 3});
        car->set_euler_angles({0, 90, 0});
        wheel = w.create_object("Wheel", car);
        // Car stands at (1, 2, 3) turned 90 degrees about y, which swings the local offset (0, 0,
        // 2) round to (2, 0, 0). The wheel's world position is therefore (3, 2, 3), the value the
        // get test expects.
        wheel->set_local_position({0, 0, 2});
        // The trailing space and newline show that printed strings keep spaces and escape line
        // ends.
        wheel->add_component<Text>()->text = "Lv.1 \n";
        probe = car->add_component<Probe>();
        probe->target = wheel;
        probe->text = wheel->get_component<Text>();
        // The space in the name forces the quoted form @"A name".
        w.create_object("A name");
    }

    // What one line did; its printed output is in `out`.
    Outcome line(const std::string& text) {
        out.str("");
        return console->run_line(text, 1);
    }
    // Returns the printed value without the "REF = " lead and the newline. "Probe.count = 0" plus
    // its newline is 16 characters and the lead is 14, so 16 - 14 - 1 leaves the single character
    // "0".
    std::string get(const std::string& ref) {
        const Outcome o = line("get " + ref);
        EXPECT_EQ(o.kind, Outcome::Kind::ok) << ref << ": " << o.message;
        const std::string printed = out.str();
        const std::string lead = ref + " = ";
        EXPECT_TRUE(printed.starts_with(lead)) << printed;
        return printed.substr(lead.size(), printed.size() - lead.size() - 1);
    }
    void ok(const std::string& text) {
        const Outcome o = line(text);
        EXPECT_EQ(o.kind, Outcome::Kind::ok) << text << ": " << o.message;
    }
    // Accepts only the error kind: a check that ran and did not hold is "failed", which is a
    // different outcome. Returns the message so the caller can look for the reason.
    std::string error_of(const std::string& text) {
        const Outcome o = line(text);
        EXPECT_EQ(o.kind, Outcome::Kind::error) << text;
        return o.message;
    }
    // Takes the console as a parameter because the script test uses a new one per case. The result
    // is the script's exit code.
    int script(Console& c, const std::string& text) {
        out.str("");
        std::istringstream in(text);
        return c.run_script(in);
    }

    // Declared before the console, as is the counter below, because the console writes to one and
    // its world factory counts in the other. Members are destroyed in reverse order, so both
    // outlive it.
    std::ostringstream out;
    int worlds = 0;
    std::unique_ptr<Console> console;
    SceneObject *car = nullptr, *wheel = nullptr;
    Probe* probe = nullptr;
};

TEST_F(ConsoleTest, GetPrintsEachReferenceFormWithItsValue) {
    // A bare name such as @Wheel finds a nested object but prints as its full path, @Car/Wheel,
    // and a component prints as its object's path plus #Type. A reference that ends at something
    // absent is the value null, not an error; reading a property of it is the error that the next
    // test covers.
    const std::pair<const char*, const char*> cases[] = {
        {"@Car", "@Car"},
        {"@Car.position", "(1, 2, 3)"},
        {"@Car.rotation", "(0, 90, 0)"},
        {"@Car.scale", "(1, 1, 1)"},
        {"@Car.name", "\"Car\""},
        {"@Car.tag", "\"Player\""},
        {"@Car.layer", "0"},
        {"@Car.active", "true"},
        {"@Car.activeInHierarchy", "true"},
        {"@Car.parent", "null"},
        {"@Car.childCount", "1"},
        {"@Car.child", "[@Car/Wheel]"},
        {"@Car.child[0]", "@Car/Wheel"},
        {"@Car/Wheel", "@Car/Wheel"},
        {"@Wheel", "@Car/Wheel"},
        {"@Wheel.localPosition", "(0, 0, 2)"},
        {"@Wheel.position", "(3, 2, 3)"},
        {"@Wheel.parent", "@Car"},
        {"@\"A name\"", "@\"A name\""},
        {"@Nobody", "null"},
        {"@Car/Nobody", "null"},
        {"tag:Player", "@Car"},
        {"tag:nobody", "null"},
        {"Probe", "@Car#Probe"},
        {"Probe.count", "0"},
        {"Probe.speed", "1.5"},
        {"Probe.label", "\"probe\""},
        {"Probe.list", "[1, 2, 3]"},
        {"Probe.list[1]", "2"},
        {"Probe.target", "@Car/Wheel"},
        {"Probe.target.name", "\"Wheel\""},
        {"Probe.text", "@Car/Wheel#Text"},
        {"Probe.text.text", "\"Lv.1 \\n\""},
        {"Probe.shared", "0"},
        {"Probe.instance", "null"},
        {"Probe.enabled", "true"},
        {"Probe.object", "@Car"},
        {"Probe.active", "true"},     // the object's properties read through a component
        {"@Car.label", "\"probe\""},  // a component's field read through its object
        {"@Car#Probe.count", "0"},
        {"@Car/Wheel#Probe", "null"},
        {"Probe#Probe", "@Car#Probe"},
        {"Probe.target#Text.text", "\"Lv.1 \\n\""},
        {"Keeper", "null"},
        {"Keeper.flag", "false"},  // static fields without a component in the scene
        {"store.int.absent", "0"},
        {"store.float.absent", "0"},
        {"store.string.absent", "\"\""},
        {"engine.frame", "0"},
        {"engine.timeScale", "1"},
        {"engine.scene", "\"\""},
    };
    for (const auto& [ref, want] : cases) EXPECT_EQ(get(ref), want) << ref;
}

TEST_F(ConsoleTest, UnresolvableReferencesAreErrorsThatSayWhy) {
    // The message names the exact part that stopped the lookup. Probe.target is the wheel, its
    // parent is the car and the car's parent is null, so the text blames
    // "Probe.target.parent.parent" and not the whole reference.
    const std::pair<const char*, const char*> cases[] = {
        {"Probe.nothing", "has no field or property \"nothing\""},
        {"@Nobody.position", "@Nobody is null"},
        {"Probe.target.parent.parent.name", "Probe.target.parent.parent is null"},
        {"Probe.list[7]", "has 3 elements"},
        {"@Car[0]", "not a list"},
        {"Nonsense", "not a component type"},
        {"Nonsense.x", "not a component type"},
        {"$unbound", "not bound"},
        {"Keeper.own", "no Keeper is in the scene"},
        {"Probe.count.more", "it has no \".more\""},
        {"@Car#Nonsense", "not a component type"},
        {"engine.nothing", "engine has no property \"nothing\""},
        {"engine", "needs a property"},
        {"vehicle.player", "not available in this build"},
        {"push.started", "not available in this build"},
        {"@Car..x", "bad reference"},
    };
    for (const auto& [ref, want] : cases) {
        // Only a fragment is searched for, so the rest of the wording may change without breaking
        // the test.
        const std::string message = error_of(std::string("get ") + ref);
        EXPECT_NE(message.find(want), std::string::npos) << ref << ": " << message;
    }
}

TEST_F(ConsoleTest, TypeRootIsThePublishedInstanceElseTheFirstComponentActiveOrNot) {
    SceneObject* heli = console->engine().create_object("Heli");
    // Added after the car's Probe, so it is second in line and must not be picked until it is
    // published.
    Probe* second = heli->add_component<Probe>();
    EXPECT_EQ(get("Probe"), "@Car#Probe");
    Probe::instance = second;
    EXPECT_EQ(get("Probe"), "@Heli#Probe");
    // Clearing the published instance brings back the first component found, and switching the car
    // off next must not make the lookup skip to the active one on Heli.
    Probe::instance = nullptr;
    car->set_active(false);
    EXPECT_EQ(get("Probe"), "@Car#Probe");
}

TEST_F(ConsoleTest, SetWritesFieldsPropertiesAndStoreKeys) {
    // Lines run in order on one world. An object given for a component field, as in "set
    // Probe.text @Car/Wheel", is turned into that object's Text. Integers are accepted by float
    // fields. The wheel is still found by name after its parent has been switched off.
    for (const char* text :
         {"set Probe.count 4", "set Probe.speed 2", "set Probe.list[1] 9", "set Probe.shared 7",
          "set @Car.position (4, 5, 6)", "set Probe.target null", "set Probe.text @Car/Wheel",
          "set store.int.lvl 3", "set store.float.vol 1", "set store.string.who \"a\\tb\"",
          "set engine.timeScale 0.5", "set Probe.enabled false", "set @Car.active false",
          "set @Wheel.parent null"})
        ok(text);
    EXPECT_EQ(probe->count, 4);
    EXPECT_FLOAT_EQ(probe->speed, 2.0f);
    EXPECT_EQ(probe->list, (std::vector<int>{1, 9, 3}));
    EXPECT_EQ(Probe::shared, 7);
    EXPECT_EQ(car->position(), glm::vec3(4, 5, 6));
    EXPECT_FALSE(probe->target);
    EXPECT_EQ(probe->text.get(), wheel->get_component<Text>());
    EXPECT_EQ(store().get_int("lvl"), 3);
    EXPECT_FLOAT_EQ(store().get_float("vol"), 1.0f);
    // The console receives a backslash followed by t and must store one tab character.
    EXPECT_EQ(store().get_string("who"), "a\tb");
    EXPECT_DOUBLE_EQ(console->engine().time_scale(), 0.5);
    EXPECT_FALSE(probe->enabled());
    EXPECT_FALSE(car->active_self());
    EXPECT_EQ(wheel->parent(), nullptr);

    // A value can itself be a reference, so the last case fails on the right-hand side, with the
    // lookup error rather than a type error. "set Probe.text @Car" is the counterpart of the
    // accepted line above: the car has no Text to give.
    const std::pair<const char*, const char*> refused[] = {
        {"set Probe.count 1.5", "expected an integer"},
        {"set Probe.list[0] \"x\"", "expected an integer"},
        {"set Probe.text @Car", "has no Text"},
        {"set @Car.childCount 3", "read-only"},
        {"set @Car.layer 40", "0 to 31"},
        {"set @Car.position 3", "expected a vector"},
        {"set store.int.k \"no\"", "expected an integer"},
        {"set engine.frame 3", "read-only"},
        {"set engine.timeScale -1", "0 or more"},
        {"set Probe.count", "usage: set REF VALUE"},
        {"set Probe.count Probe.nothing", "no field or property"},
    };
    for (const auto& [text, want] : refused) {
        const std::string message = error_of(text);
        EXPECT_NE(message.find(want), std::string::npos) << text << ": " << message;
    }
    // Still the 4 from the accepted lines, so none of the refused ones wrote a part of its value.
    EXPECT_EQ(probe->count, 4);
}

TEST_F(ConsoleTest, LetKeepsWhatItFoundAndReadsNullOnceTheObjectIsDestroyed) {
    ok("let w @Car/Wheel");
    // Binds the value found now, not the reference: count becomes 5 on the next line, yet $n still
    // reads 0.
    ok("let n Probe.count");
    ok("set Probe.count 5");
    EXPECT_EQ(get("$n"), "0");
    EXPECT_EQ(get("$w.name"), "\"Wheel\"");
    ok("destroy $w");
    EXPECT_EQ(get("$w"), "null");  // gone for the console at once, removed at the frame's end
    // The doomed wheel already no longer counts as a child, so a script sees one consistent world
    // before the frame ends.
    EXPECT_EQ(get("@Car.childCount"), "0");
    // A frame lets the real removal happen; the binding must go on reading null after that.
    ok("frames 1");
    EXPECT_EQ(get("$w"), "null");
    // As with other null references, $w alone is a value but asking it for a property is an error.
    EXPECT_NE(error_of("get $w.name").find("$w is null"), std::string::npos);
}

TEST_F(ConsoleTest, CallRunsOperationsWithCheckedArguments) {
    // "call @Car Add 2" names an object, so the console looks for a component on it that has the
    // operation. Scale takes a float and accepts the integer 2.
    for (const char* text :
         {"call Probe Bump", "call Probe Add 3", "call @Car Add 2", "call Probe Scale 2"})
        ok(text);
    // Bump gives 1, then Add 3 and Add 2 bring it to 6; the speed is 1.5 * 2 = 3.
    EXPECT_EQ(probe->count, 6);
    EXPECT_FLOAT_EQ(probe->speed, 3.0f);
    // The last case fails on its target: no Keeper is in the scene, so the reference is null and
    // there is no component to call.
    const std::pair<const char*, const char*> refused[] = {
        {"call Probe Add", "takes an integer"},
        {"call Probe Add \"x\"", "takes an integer, not a string"},
        {"call Probe Bump 3", "takes no argument"},
        {"call Probe Nope", "has no operation \"Nope\""},
        {"call @Car Nope", "no component with an operation"},
        {"call Probe.count Bump", "not a component"},
        {"call Keeper Bump", "not a component"},
    };
    for (const auto& [text, want] : refused) {
        const std::string message = error_of(text);
        EXPECT_NE(message.find(want), std::string::npos) << text << ": " << message;
    }
    // Refused calls did not run at all, since any of them reaching Bump or Add would have moved
    // the count.
    EXPECT_EQ(probe->count, 6);
}

TEST_F(ConsoleTest, ClickAndSlideActAsAPlayerAndOnlyNoteWhatCannotBeReached) {
    SceneObject* ok_button = console->engine().create_object("Ok");
    int clicks = 0;
    ok_button->add_component<Button>()->add_listener([&] { ++clicks; });
    SceneObject* volume = console->engine().create_object("Volume");
    volume->add_component<Slider>();

    ok("click @Ok");
    ok("slide @Volume 0.25");
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(volume->get_component<Slider>()->value, 0.25f);

    // From here the controls exist but a player could not use them. The line still ends as ok with
    // a note, and the click count and slider value checked below must not move.
    ok("set @Ok#Button.interactable false");
    EXPECT_EQ(line("click @Ok").kind, Outcome::Kind::ok);
    EXPECT_EQ(out.str(), "note line 1: click @Ok did nothing: its Button is not interactable\n");
    ok("set @Volume.active false");
    EXPECT_EQ(line("slide @Volume 1").kind, Outcome::Kind::ok);
    EXPECT_NE(out.str().find("not active in the hierarchy"), std::string::npos) << out.str();
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(volume->get_component<Slider>()->value, 0.25f);

    // A target without a Button, or no target at all, is a mistake in the script and so an error,
    // unlike the notes above.
    EXPECT_NE(error_of("click @Car").find("has no Button"), std::string::npos);
    EXPECT_NE(error_of("click @Nobody").find("is null"), std::string::npos);
}

TEST_F(ConsoleTest, ContactAndTriggerReachBothSides) {
    SceneObject* bike = console->engine().create_object("Bike");
    Probe* bike_probe = bike->add_component<Probe>();
    SceneObject* sleeping = console->engine().create_object("Sleeping");
    // Switched off before the component is added; the other order would let the Probe be active
    // for a moment.
    sleeping->set_active(false);
    sleeping->add_component<Probe>();  // never active, so never created: hears nothing

    // Each command tells both objects, each hearing the other's name: the car logs "contact begin
    // Bike" and the bike "contact begin Car". The first argument also shows that an object may be
    // reached through its component.
    ok("contact Probe.object @Bike begin");
    ok("trigger @Bike @Car enter");
    ok("contact @Car @Bike begin");  // delivered as given, whatever came before
    ok("trigger @Car @Sleeping exit");
    EXPECT_EQ(probe->heard,
              (std::vector<std::string>{"contact begin Bike", "trigger enter Bike",
                                        "contact begin Bike", "trigger exit Sleeping"}));
    EXPECT_EQ(bike_probe->heard, (std::vector<std::string>{"contact begin Car", "trigger enter Car",
                                                           "contact begin Car"}));
    // Delivery depends on the receiver: the car heard the exit of Sleeping, while Sleeping itself
    // heard nothing.
    EXPECT_TRUE(sleeping->get_component<Probe>()->heard.empty());
    EXPECT_EQ(get("@Bike#Probe.heard[1]"), "\"trigger enter Car\"");

    EXPECT_NE(error_of("contact @Car @Bike start").find("usage"), std::string::npos);
    EXPECT_NE(error_of("trigger @Car @Nobody enter").find("@Nobody is null"), std::string::npos);
}

TEST_F(ConsoleTest, ExpectComparesWithinTheTolerance) {
    // Numbers within 0.0001 count as equal, and the order operators follow that. With a count of
    // 0, "< 0.00005" fails because the two are equal, while "<= -0.00005" and ">= 0.00005" pass. A
    // vector off by 0.00009 in z still matches. Comparing 0 with false is a failed check, not an
    // error.
    const std::pair<const char*, bool> cases[] = {
        {"expect Probe.speed == 1.50005", true},
        {"expect Probe.speed == 1.5002", false},
        {"expect Probe.speed != 1.6", true},
        {"expect Probe.speed != 1.50001", false},
        {"expect Probe.count < 1", true},
        {"expect Probe.count < 0.00005", false},
        {"expect Probe.count <= 0", true},
        {"expect Probe.count <= -0.00005", true},
        {"expect Probe.count > 0", false},
        {"expect Probe.count >= 0.00005", true},
        {"expect Probe.count >= 1", false},
        {"expect @Car.position == (1, 2, 3.00009)", true},
        {"expect @Car.position == (1, 2, 3.1)", false},
        {"expect Probe.label == \"probe\"", true},
        {"expect Probe.label == \"Probe\"", false},
        {"expect tag:nobody == null", true},
        {"expect tag:Player == null", false},
        {"expect tag:Player != null", true},
        {"expect Probe.target == @Car/Wheel", true},
        {"expect Probe.target == @Car", false},
        {"expect Probe.count == false", false},
        {"expect Probe.count == Probe.shared", true},
        {"expect Probe.enabled == true", true},
    };
    for (const auto& [text, passes] : cases) {
        const Outcome o = line(text);
        EXPECT_EQ(o.kind, passes ? Outcome::Kind::ok : Outcome::Kind::failed)
            << text << ": " << o.message;
    }
    EXPECT_EQ(line("expect Probe.count == 1").message, "Probe.count is 0, expected == 1");
    EXPECT_EQ(line("expect @Car.position != (1, 2, 3)").message,
              "@Car.position is (1, 2, 3), expected != (1, 2, 3)");
    EXPECT_EQ(line("expect-same Probe.count Probe.speed").message,
              "Probe.count is 0, but Probe.speed is 1.5");
    // Two different ways to write the wheel are equal, because the objects are compared and not
    // the text of the references.
    EXPECT_EQ(line("expect-same Probe.target @Wheel").kind, Outcome::Kind::ok);
    // These cannot be judged at all: an order test on a string, an unknown operator, a missing
    // operand, a number against a vector. They are errors and add to neither count below.
    for (const char* text :
         {"expect Probe.label < 3", "expect Probe.count =! 3",
          "expect Probe.count ==", "expect Probe.count == (1, 2)", "expect-same Probe.count"})
        error_of(text);
    // The table has 13 passing and 10 failing checks. The three message checks after it add 3
    // failures, and the expect-same on the wheel adds the 14th pass.
    EXPECT_EQ(console->passed(), 14);
    EXPECT_EQ(console->failed(), 13);
}

TEST_F(ConsoleTest, ScriptStopsAtTheFirstFailOrErrorAndAlwaysEndsWithTheCount) {
    struct Case {
        const char* script;
        int code;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"expect Probe.count == 0\nexpect Probe.count == 1\nexpect Probe.count == 0\n",
         1,
         {"FAIL line 2: Probe.count is 0, expected == 1", "1 passed, 1 failed"}},
        {"# a comment\n\n   \nexpect Probe.count == 0\nframes x\nexpect Probe.count == 0\n",
         2,
         {"ERROR line 5: frames takes a whole number from 0, not x", "1 passed, 0 failed"}},
        {"get Probe.count\nquit\nexpect Probe.count == 1\n",
         0,
         {"Probe.count = 0", "0 passed, 0 failed"}},
        {"set Probe.label \"unclosed\r\n",
         2,
         {"ERROR line 1: a string has no closing quote", "0 passed, 0 failed"}},
        {"expect Probe.count == 0\r\nexpect-same Probe.count Probe.shared",
         0,
         {"2 passed, 0 failed"}},
    };
    for (const Case& c : cases) {
        // A new console per case starts its pass and fail counts at zero, and a new world puts
        // Probe.count back to 0.
        auto fresh = make_console();
        build(fresh->engine());
        EXPECT_EQ(script(*fresh, c.script), c.code) << c.script;
        EXPECT_EQ(split_lines(out.str()), c.lines) << c.script;
    }
}

TEST_F(ConsoleTest, InteractiveModeAnswersEveryLineAndGoesOnAfterErrors) {
    out.str("");
    // Commands with nothing to print answer "ok", while get answers with its value. The blank line
    // and the comment get no answer, so seven input lines give five replies and the closing count.
    std::istringstream in(
        "frames 2\nget engine.frame\nbogus\nexpect engine.frame == 3\n\n# note\nget "
        "engine.frame\n");
    // The result is 2, the code for an error, although a check also failed on a later line.
    EXPECT_EQ(console->run_interactive(in, false), 2);
    EXPECT_EQ(split_lines(out.str()),
              (std::vector<std::string>{"ok", "engine.frame = 2",
                                        "ERROR line 3: unknown command \"bogus\" (help lists them)",
                                        "FAIL line 4: engine.frame is 2, expected == 3",
                                        "engine.frame = 2", "0 passed, 1 failed"}));
    out.str("");
    std::istringstream quitting("expect engine.frame == 2\nquit\nframes 1\n");
    // The second argument turns on the "> " prompt. The console is the same one, so the frame is
    // still 2 and the closing count includes the earlier failure, yet the result is 0 because it
    // covers only this run.
    EXPECT_EQ(console->run_interactive(quitting, true), 0);
    EXPECT_EQ(out.str(), "> ok\n> 1 passed, 1 failed\n");
}

TEST_F(ConsoleTest, FramesRunInRealTimeSteps) {
    // Frames are 1/60 second long at first, so 1.3 seconds is 1.3 * 60 = 78 of them.
    ok("run 1.3");
    EXPECT_EQ(get("engine.frame"), "78");
    EXPECT_EQ(get("engine.time"), "1.3");
    // Sets the frame length for what follows without running a frame. "run 1" is then two frames
    // of 0.5, and the zero-length runs add none: 78 + 2 = 80.
    ok("step 0.5");
    ok("run 1");
    ok("run 0");
    ok("frames 0");
    EXPECT_EQ(get("engine.frame"), "80");
    ok("set engine.timeScale 0");
    // 1.1 seconds in steps of 0.5 is 2.2, rounded up to 3 frames, hence 83. The run is measured in
    // real time, so it ends even though the time scale is 0, and game time stays at 1.3 + 1 = 2.3.
    ok("run 1.1");
    EXPECT_EQ(get("engine.frame"), "83");
    EXPECT_EQ(get("engine.time"), "2.3");
    // Zero or negative steps, fractions of a frame and missing values are refused, and so are
    // counts or durations that are too large.
    for (const char* text : {"step 0", "step -1", "frames -1", "frames 1.5", "run -1", "run \"x\"",
                             "frames", "frames 20000000", "run 1e9"})
        error_of(text);
}

TEST_F(ConsoleTest, ResetStartsAFreshProcessButKeepsTheStore) {
    ok("set Probe.shared 5");
    ok("set store.int.k 2");
    ok("set engine.timeScale 0");
    ok("frames 3");
    ok("let p Probe");
    ok("reset");
    // One world from SetUp and one from the reset.
    EXPECT_EQ(worlds, 2);
    // The new world is empty, and the binding made before the reset reads null instead of pointing
    // into the old world.
    EXPECT_EQ(get("Probe"), "null");
    EXPECT_EQ(get("Probe.shared"), "0");
    EXPECT_EQ(get("$p"), "null");
    EXPECT_EQ(get("store.int.k"), "2");
    EXPECT_EQ(get("engine.timeScale"), "1");
    EXPECT_EQ(get("engine.frame"), "0");

    // A seed set on the console is applied again by each reset, so the first number drawn after
    // two resets must be the same.
    console->set_seed(7);
    ok("reset");
    const int first = random_range(0, 1000000);
    ok("reset");
    EXPECT_EQ(random_range(0, 1000000), first);
    ok("random seed 9");
    const int nine = random_range(0, 1000000);
    // Seeding directly with 9 must give the same number as the command did, which shows that both
    // drive the one shared generator.
    random_seed(9);
    EXPECT_EQ(random_range(0, 1000000), nine);
    EXPECT_NE(error_of("random seed x").find("usage"), std::string::npos);
}

TEST_F(ConsoleTest, ExpectLogReadsTheLinesSinceTheLastCheck) {
    // Moves the mark past anything logged before, so the checks below see only their own lines.
    ok("log");
    log_info("alpha one");
    log_warning("beta two");
    // A check uses up all the lines since the last one, not only the one that matched. "beta two"
    // is gone with it, so the next check reports 0 lines.
    EXPECT_EQ(line("expect-log \"alpha\"").kind, Outcome::Kind::ok);
    EXPECT_EQ(line("expect-log \"beta\"").message,
              "no console line since the last check contains \"beta\" (0 lines were written)");
    log_info("gamma");
    ok("log");
    EXPECT_EQ(out.str(), "gamma\n");
    ok("log");
    EXPECT_EQ(out.str(), "");
    // Logged but not checked before the reset, which drops it; the check afterwards fails.
    log_info("delta");
    ok("reset");
    EXPECT_EQ(line("expect-log \"delta\"").kind, Outcome::Kind::failed);
    // The text to look for must be a quoted string; a bare word is an error and not a failed
    // check.
    error_of("expect-log delta");
}

TEST_F(ConsoleTest, MediaParametersReadAndWriteByName) {
    car->add_component<Animator>();
    ok("set @Car#Animator.bool.Run true");
    // A parameter name containing a space is quoted inside the reference.
    ok("set Animator.int.\"Gear Number\" 3");
    EXPECT_TRUE(car->get_component<Animator>()->get_bool("Run"));
    EXPECT_EQ(car->get_component<Animator>()->get_integer("Gear Number"), 3);
    EXPECT_EQ(get("Animator.bool.Run"), "true");
    // A parameter that was never set reads as false instead of being an error.
    EXPECT_EQ(get("Animator.bool.Walk"), "false");
    EXPECT_NE(error_of("get Animator.bool").find("needs a name after it"), std::string::npos);
    EXPECT_NE(error_of("set Animator.int.Gear true").find("expected an integer"),
              std::string::npos);
}

// A plain function because its address is what add_console_extension() is given. The command
// prints the line number and argument count it received, so the test can see both get through.
void install_probe_kit(Console& c) {
    c.add_command({"probe-kit",
                   {"A B"},
                   "print the line number and the argument count",
                   [](CommandCall& call) {
                       call.console.print("probe-kit line " + std::to_string(call.line) + " with " +
                                          std::to_string(call.args.size()));
                       return Outcome::done();
                   }});
}

TEST_F(ConsoleTest, KitsPlugInThroughTheExtensionPoints) {
    // Before a kit installs itself its parts are errors that say so.
    for (const char* text : {"events", "expect-events", "expect-ads", "ad video ready true",
                             "hit @Car", "input touches 1", "autoplay on", "get weapon.zooming",
                             "get ads.visible", "get share.text"})
        EXPECT_NE(error_of(text).find("not available in this build"), std::string::npos) << text;

    // The lambdas below capture these by reference, so they must stay alive for as long as this
    // test uses the console.
    int siren = 0, frames_seen = 0, resets_seen = 0;
    std::vector<std::string> events;
    // The reader returns nullopt for a name it does not know, and the console turns that into
    // "vehicle has no property". The writer returns false with its own text in e, and that text
    // reaches the error message.
    console->add_root_prefix(
        "vehicle",
        [&](std::string_view p) -> std::optional<Value> {
            if (p == "siren") return Value(siren);
            if (p == "player") return Value(ObjectRef(car));
            return std::nullopt;
        },
        [&](std::string_view p, const Value& v, std::string& e) {
            if (p != "siren" || !v.is_int()) {
                e = "only the siren is settable, with an integer";
                return false;
            }
            siren = v.as_int();
            return true;
        });
    console->add_command({"hit", {"REF"}, "strike REF", [](CommandCall& call) {
                              return call.args.size() == 1 ? Outcome::done() : call.usage();
                          }});
    // Being marked as a check makes its outcomes count as passed or failed, unlike hit, which is
    // only a command.
    console->add_command(
        "expect-siren",
        [&](CommandCall&) { return siren ? Outcome::done() : Outcome::fail("the siren is off"); },
        CommandKind::check);
    // A property computed from a field, working both ways: setting 8 stores a count of 4, and
    // reading it gives 4 * 2 = 8 again.
    console->add_component_property(
        "Probe", "double", [](Component& c) { return Value(static_cast<Probe&>(c).count * 2); },
        [](Component& c, const Value& v, std::string&) {
            static_cast<Probe&>(c).count = v.as_int() / 2;
            return true;
        });
    // Hands over the list and leaves it empty, so each event is reported once.
    console->set_event_source([&] { return std::exchange(events, {}); });
    console->add_frame_begin_hook([&] { ++frames_seen; });
    console->add_reset_hook([&] { ++resets_seen; });

    EXPECT_EQ(get("vehicle.player.position"), "(1, 2, 3)");
    EXPECT_EQ(line("expect-siren").kind, Outcome::Kind::failed);
    ok("set vehicle.siren 1");
    ok("expect-siren");
    EXPECT_NE(error_of("set vehicle.player null").find("only the siren"), std::string::npos);
    EXPECT_NE(error_of("get vehicle.speed").find("vehicle has no property \"speed\""),
              std::string::npos);
    ok("hit @Car");
    EXPECT_EQ(error_of("hit"), "usage: hit REF (strike REF)");
    ok("set Probe.double 8");
    EXPECT_EQ(get("Probe.double"), "8");
    EXPECT_EQ(probe->count, 4);

    events = {"Play", "Level_1"};
    ok("events");
    EXPECT_EQ(out.str(), "events = [\"Play\", \"Level_1\"]\n");
    events = {"Play", "Level_1"};
    ok("expect-events \"Play\" \"Level_1\"");
    // Without arguments the command expects that nothing was logged, which holds because the line
    // before took both events.
    ok("expect-events");
    events = {"Play"};
    ok("expect-events [\"Play\"]");
    events = {"Win"};
    EXPECT_EQ(line("expect-events \"Lose\"").message,
              "events logged were [\"Win\"], expected [\"Lose\"]");
    // Never read before the reset, which must throw it away for the empty expect-events below to
    // pass.
    events = {"Forgotten"};
    ok("frames 2");
    ok("reset");
    ok("expect-events");
    // The two hooks fired for the two frames and the one reset.
    EXPECT_EQ(frames_seen, 2);
    EXPECT_EQ(resets_seen, 1);
    // The passes are expect-siren once and expect-events four times; the failures are the first
    // expect-siren and the "Lose" check. Both counts carry on across the reset.
    EXPECT_EQ(console->passed(), 5);
    EXPECT_EQ(console->failed(), 2);

    // Installers registered by kits run in every console made afterwards.
    add_console_extension(&install_probe_kit);
    // Made after the registration, since it is the making of a console that runs the installers.
    // Line number 7 and the two words "a b" must come back in the output.
    auto later = make_console();
    out.str("");
    EXPECT_EQ(later->run_line("probe-kit a b", 7).kind, Outcome::Kind::ok);
    EXPECT_EQ(out.str(), "probe-kit line 7 with 2\n");
}

// One entry is all a command's usage is written in: the usage error of a line that does not
// fit, and its line in help, whether the command is the console's own or a kit's.
TEST_F(ConsoleTest, UsageErrorsAndHelpComeFromTheCommandsEntries) {
    // Refuses any argument, so one extra word is enough to bring out each command's usage text.
    const auto strict = [](CommandCall& call) {
        return call.args.empty() ? Outcome::done() : call.usage();
    };
    // Two forms are joined with " | " after "beacon takes:", while a command with one form or none
    // starts with "usage:".
    console->add_command({"beacon", {"on|off", "blink SECONDS"}, "work the roof beacon", strict});
    console->add_command({"siren", {}, "sound the siren once", strict});
    console->add_command("honk", strict);  // the short form: no usage text to give

    const std::pair<const char*, const char*> errors[] = {
        {"frames", "usage: frames N (run N frames)"},
        {"expect-same Probe.count",
         "usage: expect-same REF REF (check that both references "
         "have equal values now; numbers within 0.0001)"},
        {"beacon 3", "beacon takes: on|off | blink SECONDS (work the roof beacon)"},
        {"siren loud", "usage: siren (sound the siren once)"},
        {"honk twice", "usage: honk"},
    };
    for (const auto& [text, want] : errors) EXPECT_EQ(error_of(text), want) << text;

    ok("help");
    const std::vector<std::string> help = split_lines(out.str());
    // Compared with whole lines of the help output, so extra text before or after an entry would
    // fail.
    for (const char* want : {"  beacon on|off | blink SECONDS: work the roof beacon",
                             "  siren: sound the siren once", "  honk", "  frames N: run N frames"})
        EXPECT_NE(std::find(help.begin(), help.end(), want), help.end()) << want << "\n"
                                                                         << out.str();
    // Also catches a command whose usage text wraps onto a second line or that is left out of the
    // list.
    EXPECT_EQ(help.size(), console->commands().size() + 2) << "a line per command, and two more";
}

}  // namespace
