/*
 * Turns lines of text into commands that act on an engine the console owns. A line goes through
 * run_line, which skips or splits it, to dispatch, which looks up the first word, runs the handler
 * and counts checks. The Outcome returns to the script or interactive loop, which prints problems
 * and settles the exit code. Commands, roots and properties sit in tables that the core fills
 * first and kit installers extend. Those tables outlast reset while the engine does not, so
 * handlers and hooks should fetch the world through engine() and not keep a pointer to it.
 */
#include "engine/console/console.hpp"

#include <exception>
#include <istream>
#include <ostream>
#include <string>

#include "engine/console/console_commands.hpp"
#include "engine/console/printable.hpp"
#include "engine/console/script_syntax.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"

namespace engine {

namespace {

std::vector<ConsoleInstaller>& installers() {
    // Built on first use, so an installer registered by a static initializer in another source
    // file finds the list ready whatever the initialization order.
    static std::vector<ConsoleInstaller> list;
    return list;
}

// Commands that belong to kits; until one installs itself the line is an error saying so.
struct KitPart {
    const char* name;
    const char* kit;
};
constexpr KitPart kit_commands[] = {
    {"ad", "the ads kit"},
    {"hit", "the sniper kit"},
    {"input", "the touch input kit"},
    {"autoplay", "the autoplayer"},
    {"events", "the analytics kit"},
    {"expect-events", "the analytics kit"},
    {"expect-ads", "the ads kit"},
};

// A line longer than this is not a script (a binary file, say, or /dev/zero): reading it
// whole would take all the memory there is before the first word could be refused.
constexpr std::size_t kMaxLine = std::size_t{1} << 20;

enum class LineRead { line, end, too_long };

// std::getline with a bound on the length.
LineRead read_line(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    // After a last line without a newline the eof bit is already set, so the next call ends here.
    if (!in.good() || !buf) return LineRead::end;
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Reading straight from the buffer bypasses the stream's own state keeping, so the end
            // has to be recorded by hand.
            in.setstate(std::ios::eofbit);
            return line.empty() ? LineRead::end : LineRead::line;
        }
        if (c == '\n') return LineRead::line;
        // Tested after the newline check, so a line of exactly kMaxLine characters still passes
        // and one more is refused. The rest of the line stays unread, which is why both loops stop
        // on too_long.
        if (line.size() >= kMaxLine) return LineRead::too_long;
        line += static_cast<char>(c);
    }
}

std::string too_long_message() {
    return "the line is longer than " + std::to_string(kMaxLine) +
           " characters; this is not a script";
}

}  // namespace

Outcome not_in_build(std::string_view name) {
    for (const KitPart& part : kit_commands)
        if (name == part.name)
            return Outcome::error("\"" + std::string(name) + "\" is not available in this build: " +
                                  part.kit + " is not part of it");
    // A default Outcome has kind ok, which here means the name belongs to no listed kit; callers
    // test for kind error.
    return {};
}

void add_console_extension(ConsoleInstaller installer) {
    // Registering the same installer twice has no further effect, so its setup runs once per
    // Console.
    for (ConsoleInstaller existing : installers())
        if (existing == installer) return;
    installers().push_back(installer);
}

Console::Console(EngineFactory make_engine, std::ostream& out)
    : make_engine_(std::move(make_engine)), out_(out) {
    engine_ = make_engine_();
    install_core();
    // Installers run after the core, with the engine already made, so a kit's command replaces a
    // core command of the same name.
    for (ConsoleInstaller installer : installers()) installer(*this);
}

Console::~Console() = default;

void Console::install_core() {
    for (auto table : {running_commands, acting_commands, checking_commands, report_commands})
        for (CommandEntry& entry : table()) add_command(std::move(entry));
    add_command(help_command());
    install_engine_properties();
    install_media_properties();
}

void Console::add_command(CommandEntry entry) {
    // The key is copied out before entry, name included, is moved into the table. Assigning
    // through the index lets a later command replace an earlier one of the same name.
    std::string name = entry.name;
    commands_[std::move(name)] = std::move(entry);
}

void Console::add_command(std::string name, CommandHandler handler, CommandKind kind) {
    add_command(CommandEntry{std::move(name), {}, {}, std::move(handler), kind});
}

void Console::add_root_prefix(std::string prefix, PrefixGetter get, PrefixSetter set) {
    prefixes_[std::move(prefix)] = Prefix{std::move(get), std::move(set)};
}

void Console::add_component_property(std::string type, std::string name, ComponentGetter get,
                                     ComponentSetter set) {
    // The two empty slots are the keyed pair; add_component_keyed_property fills those and leaves
    // the plain pair empty instead.
    component_properties_.push_back(
        {std::move(type), std::move(name), std::move(get), std::move(set), {}, {}});
}

void Console::add_component_keyed_property(std::string type, std::string name, KeyedGetter get,
                                           KeyedSetter set) {
    component_properties_.push_back(
        {std::move(type), std::move(name), {}, {}, std::move(get), std::move(set)});
}

void Console::set_event_source(NameSource take_events) {
    events_ = std::move(take_events);
}
void Console::set_ad_show_source(NameSource take_shows) {
    ad_shows_ = std::move(take_shows);
}
void Console::add_reset_hook(std::function<void()> hook) {
    reset_hooks_.push_back(std::move(hook));
}
void Console::add_frame_begin_hook(std::function<void()> hook) {
    frame_hooks_.push_back(std::move(hook));
}

void Console::bind(std::string name, Place place) {
    // An empty write marks a Place as read-only, so dropping it keeps a bound name from changing
    // what it was taken from. Binding the name again replaces the old place.
    place.write = nullptr;
    lets_[std::move(name)] = std::move(place);
}

std::vector<std::string> Console::take_log_lines() {
    return Logger::get().since(log_cursor_);
}

void Console::print(std::string_view line) {
    out_ << line << '\n';
    out_.flush();  // keeps the console's lines in order with the log lines on stderr
    ++printed_;
}

void Console::run_frames(std::int64_t count) {
    // Hooks run before each frame, not once per call, so what they hand over arrives in the frame
    // about to run. A count of zero or less does nothing.
    for (std::int64_t i = 0; i < count; ++i) {
        for (const auto& hook : frame_hooks_) hook();
        engine_->frame(frame_length_);
    }
}

void Console::reset() {
    // The old world goes first, so its destroy hooks run against the statics they knew.
    engine_.reset();
    // Statics are reset between the two worlds: after the old one has used them for the last time
    // and before the new one is built on them.
    reset_process();
    // Seeded before the factory runs, so random draws made while building the world repeat from
    // one reset to the next.
    random_seed(seed_);
    engine_ = make_engine_();
    // The sources forget what they return, so calling them and dropping the result discards what
    // is pending.
    if (events_) events_();
    if (ad_shows_) ad_shows_();
    for (const auto& hook : reset_hooks_) hook();
    // Moved last, so lines logged during the reset itself are not taken for output of the new
    // world. The passed and failed counts are left alone and go on across resets.
    log_cursor_ = Logger::get().next_sequence();
}

bool Console::evaluate(std::string_view text, Value& out, std::string& error) {
    // A malformed literal ends here with its own message; trying it as a reference would replace
    // that with a less useful one. Only text that is no literal at all goes on to resolve.
    switch (parse_literal(text, out, error)) {
        case LiteralKind::value:
            return true;
        case LiteralKind::malformed:
            return false;
        case LiteralKind::not_literal:
            break;
    }
    Place place;
    if (!resolve(text, place, error)) return false;
    out = place.value;
    return true;
}

Outcome Console::run_line(std::string_view line, int number) {
    if (is_skipped_line(line)) return {Outcome::Kind::skipped, {}};
    std::vector<std::string> words;
    std::string error;
    if (!split_words(line, words, error)) return Outcome::error(error);
    return dispatch(words, number);
}

Outcome Console::dispatch(const std::vector<std::string>& words, int number) {
    // Needs at least one word; run_line returns early for lines with nothing to run.
    const std::string& name = words.front();
    const std::vector<std::string> args(words.begin() + 1, words.end());
    auto it = commands_.find(name);
    // The kit list is consulted only when the lookup fails, so once a kit has installed its
    // command the "not available" answer no longer appears.
    if (it == commands_.end()) {
        if (Outcome missing = not_in_build(name); missing.kind == Outcome::Kind::error)
            return missing;
        return Outcome::error("unknown command \"" + name + "\" (help lists them)");
    }
    const CommandEntry& entry = it->second;
    // The call holds references to the local args and the table entry, so a handler must not keep
    // it beyond its return.
    CommandCall call{*this, number, args, entry};
    Outcome outcome;
    // An exception from a handler becomes an ordinary error for this line, so an interactive
    // session can carry on.
    try {
        outcome = entry.handler(call);
    } catch (const std::exception& e) {
        outcome = Outcome::error(name + " stopped on an unexpected error: " + e.what());
    }
    // A check that ends in an error counts as neither passed nor failed; the error shows in the
    // exit code instead.
    if (entry.kind == CommandKind::check) {
        if (outcome.kind == Outcome::Kind::ok) ++passed_;
        if (outcome.kind == Outcome::Kind::failed) ++failed_;
    }
    return outcome;
}

void Console::report(const char* label, int number, std::string_view message) {
    print(std::string(label) + " line " + std::to_string(number) + ": " + printable(message));
}

std::string Console::summary() const {
    return std::to_string(passed_) + " passed, " + std::to_string(failed_) + " failed";
}

int Console::run_script(std::istream& in) {
    std::string line;
    int number = 0, code = 0;
    for (LineRead read; (read = read_line(in, line)) != LineRead::end;) {
        // Skipped lines are numbered too, so a reported number matches the line in the script.
        ++number;
        const Outcome outcome = read == LineRead::too_long ? Outcome::error(too_long_message())
                                                           : run_line(line, number);
        if (outcome.kind == Outcome::Kind::failed) {
            report("FAIL", number, outcome.message);
            code = 1;
            break;
        }
        if (outcome.kind == Outcome::Kind::error) {
            report("ERROR", number, outcome.message);
            code = 2;
            break;
        }
        // quit ends the script with code 0, since a failure or error would have stopped it
        // earlier.
        if (outcome.kind == Outcome::Kind::quit) break;
    }
    print(summary());
    return code;
}

int Console::run_interactive(std::istream& in, bool prompt) {
    std::string line;
    int number = 0;
    bool had_error = false, had_failure = false;
    for (;;) {
        if (prompt) out_ << "> " << std::flush;
        const LineRead read = read_line(in, line);
        if (read == LineRead::end) {
            // Ends the open prompt line, so the summary starts on a line of its own.
            if (prompt) out_ << '\n';
            break;
        }
        ++number;
        if (read == LineRead::too_long) {
            // No end of it in sight: answer once and stop reading.
            report("ERROR", number, too_long_message());
            had_error = true;
            break;
        }
        const std::size_t printed_before = printed_;
        const Outcome outcome = run_line(line, number);
        if (outcome.kind == Outcome::Kind::quit) break;
        switch (outcome.kind) {
            case Outcome::Kind::failed:
                report("FAIL", number, outcome.message);
                had_failure = true;
                break;
            case Outcome::Kind::error:
                report("ERROR", number, outcome.message);
                had_error = true;
                break;
            case Outcome::Kind::ok:
                // A command that printed nothing is answered with "ok"; one that printed has
                // already answered. Skipped lines fall to the default and get no reply.
                if (printed_ == printed_before) print("ok");
                break;
            default:
                break;
        }
    }
    print(summary());
    return had_error ? 2 : had_failure ? 1 : 0;
}

}  // namespace engine
