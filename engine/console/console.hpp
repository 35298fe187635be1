#pragma once
// The automation console: reads command lines, drives the engine frame by frame and
// inspects it through references (`police-sim --help` sums up the language).
//
// The core knows objects, components, reflection, the progress store and the engine's own
// properties. Everything else plugs in from outside without touching this file's code:
//   - add_root_prefix("vehicle", get, set)      roots such as vehicle.player
//   - add_command(CommandEntry{...})            commands; a check kind counts as an expect
//   - add_component_property / _keyed_property  properties that are not plain fields
//   - set_event_source / set_ad_show_source     what `events`, `expect-ads` read
//   - add_reset_hook / add_frame_begin_hook     console-side state and cross-thread hand-over
// Kits register an installer with add_console_extension() at start-up; every Console runs
// all installers when it is made. Until a kit installs itself, its roots and commands answer
// with an ERROR saying that part is not available in this build.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/value.hpp"

namespace engine {

class Console;
struct Reference;

// Where a reference leads: its value now and, when it can be written, how.
struct Place {
    Value value;
    const TypeInfo* statics =
        nullptr;  // a type root with no component: its static fields stay reachable
    std::function<bool(const Value&, std::string& error)> write;  // empty when read-only
};

// What one command did.
struct Outcome {
    enum class Kind { ok, skipped, failed, error, quit };
    Kind kind = Kind::ok;
    std::string message;  // failed: printed after "FAIL line N: "; error: after "ERROR line N: "

    static Outcome done() { return {}; }
    static Outcome fail(std::string what) { return {Kind::failed, std::move(what)}; }
    static Outcome error(std::string what) { return {Kind::error, std::move(what)}; }
};

struct CommandEntry;

// A command as a handler sees it: the words after the command's name, as written.
struct CommandCall {
    Console& console;
    int line;
    const std::vector<std::string>& args;
    const CommandEntry& command;

    Outcome usage() const;  // the error for a line that does not fit the command's forms
};

using CommandHandler = std::function<Outcome(CommandCall&)>;
enum class CommandKind {
    action,  // does something
    check,   // an expect-like line: counted in "N passed, M failed"
};

// One console command. What help prints, the usage errors and docs/console.md all come from
// these fields, so a command's usage is written once.
struct CommandEntry {
    std::string name;
    // What may follow the name, one string per form ({"REF [DAMAGE]"}); none when it takes
    // no arguments.
    std::vector<std::string> forms;
    std::string summary;  // one line on what it does
    CommandHandler handler;
    CommandKind kind = CommandKind::action;

    // "hit REF [DAMAGE]"; several forms follow the name joined by " | ".
    std::string usage() const;
    // "usage: hit REF [DAMAGE] (SUMMARY)"; with several forms "ad takes: A | B (SUMMARY)".
    Outcome usage_error() const;
};
using CommandTable = std::map<std::string, CommandEntry, std::less<>>;

// A root prefix's properties: get answers nullopt for a name it does not have.
using PrefixGetter = std::function<std::optional<Value>(std::string_view property)>;
using PrefixSetter =
    std::function<bool(std::string_view property, const Value& value, std::string& error)>;
// Component properties that are not plain reflected fields.
using ComponentGetter = std::function<Value(Component&)>;
using ComponentSetter = std::function<bool(Component&, const Value& value, std::string& error)>;
// Keyed ones such as Animator.bool.NAME: the step after the property is its key.
using KeyedGetter = std::function<Value(Component&, std::string_view key)>;
using KeyedSetter =
    std::function<bool(Component&, std::string_view key, const Value& value, std::string& error)>;
// Returns, and forgets, what was logged since it was last asked.
using NameSource = std::function<std::vector<std::string>()>;
// Makes the world the console drives; called at start and on every reset.
using EngineFactory = std::function<std::unique_ptr<Engine>()>;

class Console {
public:
    explicit Console(EngineFactory make_engine, std::ostream& out);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // ---- extension points -------------------------------------------------------------
    void add_command(CommandEntry entry);
    // A command without usage text: help lists its name only and the docs cannot check it.
    void add_command(std::string name, CommandHandler handler,
                     CommandKind kind = CommandKind::action);
    void add_root_prefix(std::string prefix, PrefixGetter get, PrefixSetter set = {});
    void add_component_property(std::string type, std::string name, ComponentGetter get,
                                ComponentSetter set = {});
    void add_component_keyed_property(std::string type, std::string name, KeyedGetter get,
                                      KeyedSetter set = {});
    void set_event_source(NameSource take_events);
    void set_ad_show_source(NameSource take_shows);
    // After a reset has reset the static state and made the new world (engine()).
    void add_reset_hook(std::function<void()> hook);
    void add_frame_begin_hook(std::function<void()> hook);  // before each frame the console runs

    // ---- for command handlers -----------------------------------------------------------
    Engine& engine() { return *engine_; }
    bool resolve(std::string_view reference, Place& out, std::string& error);
    // The object a reference names: an object, or the object of a component.
    bool resolve_object(std::string_view reference, SceneObject*& out, std::string& error);
    // A value literal, or the value of a reference.
    bool evaluate(std::string_view text, Value& out, std::string& error);
    void print(std::string_view line);  // one line of the console's own output
    void run_frames(std::int64_t count);
    double frame_length() const { return frame_length_; }
    void set_frame_length(double seconds) { frame_length_ = seconds; }
    // Binds $name; a bound place is read-only.
    void bind(std::string name, Place place);
    // The logger's lines since the last call (or reset), and forgets them.
    std::vector<std::string> take_log_lines();
    // Empty until the kit that owns them installs itself.
    const NameSource& event_source() const { return events_; }
    const NameSource& ad_show_source() const { return ad_shows_; }
    const CommandTable& commands() const { return commands_; }

    // ---- running --------------------------------------------------------------------------
    // Runs one line, counting checks. An error or failure message is not printed here.
    Outcome run_line(std::string_view line, int number);
    // Stops at the first FAIL or ERROR; prints it and the closing count. Returns the exit code.
    int run_script(std::istream& in);
    // Reports every error and failure and goes on; `prompt` writes "> " before each line.
    int run_interactive(std::istream& in, bool prompt);
    // "N passed, M failed"
    std::string summary() const;
    int passed() const { return passed_; }
    int failed() const { return failed_; }

    // A fresh process's state: new world, statics reset, seed reapplied, unchecked events,
    // console lines and ad shows forgotten. The progress store is kept.
    void reset();
    void set_seed(std::uint32_t seed) { seed_ = seed; }

private:
    struct Prefix {
        PrefixGetter get;
        PrefixSetter set;
    };
    struct ComponentProperty {
        std::string type, name;
        ComponentGetter get;
        ComponentSetter set;
        KeyedGetter keyed_get;
        KeyedSetter keyed_set;
    };

    void install_core();
    void install_engine_properties();
    void install_media_properties();
    // Prints "FAIL line N: ..." or "ERROR line N: ...", escaping what a terminal would obey.
    void report(const char* label, int number, std::string_view message);

    // Reference resolution (console_resolve.cpp).
    bool resolve_root(const Reference& ref, Place& out, std::size_t& first_step,
                      std::string& error);
    bool step_name(Place& at, const Reference& ref, std::size_t& i, std::string_view text,
                   std::string& error);
    const ComponentProperty* component_property(const Component& c, std::string_view name) const;

    Outcome dispatch(const std::vector<std::string>& words, int number);

    EngineFactory make_engine_;
    std::unique_ptr<Engine> engine_;
    std::ostream& out_;
    CommandTable commands_;
    std::map<std::string, Prefix, std::less<>> prefixes_;
    std::vector<ComponentProperty> component_properties_;
    std::map<std::string, Place, std::less<>> lets_;
    NameSource events_, ad_shows_;
    std::vector<std::function<void()>> reset_hooks_, frame_hooks_;
    std::uint64_t log_cursor_ = 0;
    double frame_length_ = 1.0 / 60.0;
    std::uint32_t seed_ = 1;
    int passed_ = 0, failed_ = 0;
    std::size_t printed_ = 0;  // lines printed so far, so interactive mode can answer "ok"
};

// Installers kits register at start-up; every Console made afterwards runs them all.
using ConsoleInstaller = void (*)(Console&);
void add_console_extension(ConsoleInstaller installer);

}  // namespace engine
