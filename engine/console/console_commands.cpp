// The console's own commands: running frames and scenes, acting on components and looking
// at them. Kits add theirs through add_command.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/console/console.hpp"
#include "engine/console/script_syntax.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/contact_dispatch.hpp"

namespace engine {

namespace {

Outcome usage(const char* form) {
    return Outcome::error(std::string("usage: ") + form);
}

bool is_identifier(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s.front())) || s.front() == '_'))
        return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// A literal number (or a reference to one), for counts and durations.
bool number_argument(Console& console, const std::string& text, double& out, std::string& error) {
    Value v;
    if (!console.evaluate(text, v, error)) return false;
    if (!v.is_number()) {
        error = text + " is " + v.kind_name() + ", not a number";
        return false;
    }
    out = v.as_number();
    return true;
}

// The names of an expect-events / expect-ads line: "A" "B" ..., or one JSON list ["A", "B"].
bool name_list(const std::vector<std::string>& args, std::vector<std::string>& out,
               std::string& error) {
    out.clear();
    if (!args.empty() && args.front().starts_with("[")) {
        std::string joined;
        for (const std::string& a : args) joined += (joined.empty() ? "" : " ") + a;
        const auto parsed = nlohmann::json::parse(joined, nullptr, false);
        if (!parsed.is_array()) {
            error = joined + " is not a list of strings";
            return false;
        }
        for (const auto& item : parsed) {
            if (!item.is_string()) {
                error = joined + " is not a list of strings";
                return false;
            }
            out.push_back(item.get<std::string>());
        }
        return true;
    }
    for (const std::string& a : args) {
        Value v;
        if (parse_literal(a, v, error) != LiteralKind::value || !v.is_string()) {
            error = "expected names in double quotes, got " + a;
            return false;
        }
        out.push_back(v.as_string());
    }
    return true;
}

std::string list_text(const std::vector<std::string>& names) {
    ValueList values(names.begin(), names.end());
    return format_value(Value(std::move(values)));
}

// Comparison with the console's tolerance: values within it count as equal.
constexpr double tolerance = 0.0001;
// More frames than this in one command is a typo, not a test: 46 hours at 60 frames a second.
constexpr int max_frames = 10'000'000;
// A frame runs one physics step per 0.02 s it lasts; a longer frame is a typo that would stall.
constexpr double max_frame_length = 10.0;
// Game time one command may cover: as much as the most frames cover at 1/60 s and a time scale
// of 1. Long frames at a high time scale would otherwise take years of steps within each limit.
constexpr double max_game_seconds = max_frames / 60.0;

}  // namespace

bool Console::too_much_game_time(double frames, std::string& why) const {
    const double scale = engine_ ? engine_->time_scale() : 1.0;
    const double game = frames * frame_length_ * scale;
    if (game <= max_game_seconds) return false;
    why = "would run " + format_number(game) + " s of game time (a frame of " +
          format_number(frame_length_) + " s at a time scale of " + format_number(scale) +
          "); one command runs at most " + format_number(std::floor(max_game_seconds)) + " s";
    return true;
}

void Console::install_commands() {
    add_command("reset", [this](CommandCall& call) {
        if (!call.args.empty()) return usage("reset");
        reset();
        return Outcome::done();
    });

    // Loads a scene now through the engine's loader, naming the loader's errors when it refuses.
    auto load_scene = [this](const std::string& name) {
        const auto& list = engine_->build_list();
        if (std::find(list.begin(), list.end(), name) == list.end()) {
            std::string names;
            for (const std::string& s : list)
                names += (names.empty() ? "" : ", ") + quote_string(s);
            return Outcome::error("no scene " + quote_string(name) + " in the build list (" +
                                  (names.empty() ? "it is empty" : names) + ")");
        }
        std::uint64_t cursor = Logger::get().next_sequence();
        if (engine_->load_now(name)) return Outcome::done();
        std::string why;
        for (const std::string& line : Logger::get().since(cursor))
            if (line.starts_with("error: ")) why += (why.empty() ? "" : "; ") + line.substr(7);
        return Outcome::error("scene " + quote_string(name) + " could not be loaded" +
                              (why.empty() ? "" : ": " + why));
    };

    add_command("boot", [this, load_scene](CommandCall& call) {
        if (!call.args.empty()) return usage("boot");
        reset();
        if (engine_->build_list().empty())
            return Outcome::error("there is no scene at build index 0: the build list is empty");
        return load_scene(engine_->build_list().front());
    });

    add_command("load", [this, load_scene](CommandCall& call) {
        if (call.args.size() != 1) return usage("load SCENE (a name in quotes or a build index)");
        Value v;
        std::string error;
        switch (parse_literal(call.args[0], v, error)) {
            case LiteralKind::malformed:
                return Outcome::error(error);
            case LiteralKind::not_literal:
                return load_scene(call.args[0]);  // a one-word name
            case LiteralKind::value:
                break;
        }
        if (v.is_string()) return load_scene(v.as_string());
        if (!v.is_int()) return usage("load SCENE (a name in quotes or a build index)");
        const auto& list = engine_->build_list();
        if (v.as_int() < 0 || v.as_int() >= static_cast<int>(list.size()))
            return Outcome::error("no scene at build index " + std::to_string(v.as_int()) +
                                  " (the build list has " + std::to_string(list.size()) + ")");
        return load_scene(list[static_cast<std::size_t>(v.as_int())]);
    });

    add_command("frames", [this](CommandCall& call) {
        if (call.args.size() != 1) return usage("frames N");
        Value v;
        std::string error;
        if (parse_literal(call.args[0], v, error) != LiteralKind::value || !v.is_int() ||
            v.as_int() < 0)
            return Outcome::error("frames takes a whole number from 0, not " + call.args[0]);
        if (v.as_int() > max_frames)
            return Outcome::error("frames runs at most " + std::to_string(max_frames) + " at once");
        if (std::string why; too_much_game_time(static_cast<double>(v.as_int()), why))
            return Outcome::error("frames " + call.args[0] + " " + why);
        run_frames(v.as_int());
        return Outcome::done();
    });

    add_command("run", [this](CommandCall& call) {
        if (call.args.size() != 1) return usage("run SECONDS");
        double seconds = 0;
        std::string error;
        if (!number_argument(*this, call.args[0], seconds, error)) return Outcome::error(error);
        if (!(seconds >= 0)) return Outcome::error("run takes seconds from 0, not " + call.args[0]);
        // Whole frames until at least that much real time has passed; the slack keeps 1.3 s at
        // 60 frames a second at 78 frames, not 79.
        const double frames = std::ceil(seconds / frame_length_ - 1e-6);
        if (frames > max_frames)
            return Outcome::error("run " + call.args[0] + " would be more than " +
                                  std::to_string(max_frames) + " frames");
        if (std::string why; too_much_game_time(frames, why))
            return Outcome::error("run " + call.args[0] + " " + why);
        run_frames(static_cast<std::int64_t>(std::max(0.0, frames)));
        return Outcome::done();
    });

    add_command("step", [this](CommandCall& call) {
        if (call.args.size() != 1) return usage("step SECONDS");
        double seconds = 0;
        std::string error;
        if (!number_argument(*this, call.args[0], seconds, error)) return Outcome::error(error);
        if (!(seconds > 0))
            return Outcome::error("a frame lasts more than 0 seconds, not " + call.args[0]);
        if (!(seconds <= max_frame_length))
            return Outcome::error("a frame lasts at most " + format_number(max_frame_length) +
                                  " seconds, not " + call.args[0]);
        frame_length_ = seconds;
        return Outcome::done();
    });

    add_command("quit", [](CommandCall& call) {
        if (!call.args.empty()) return usage("quit");
        return Outcome{Outcome::Kind::quit, {}};
    });

    add_command("call", [this](CommandCall& call) {
        if (call.args.size() != 2 && call.args.size() != 3)
            return usage("call REF OPERATION [VALUE]");
        Place place;
        std::string error;
        if (!resolve(call.args[0], place, error)) return Outcome::error(error);
        const std::string& name = call.args[1];
        Component* target = place.value.as_component();
        if (!target) {
            // An object: the first of its components that has the operation.
            if (SceneObject* o = place.value.as_object()) {
                for (const auto& c : o->components())
                    if (c->type().operation(name)) {
                        target = c.get();
                        break;
                    }
                if (!target)
                    return Outcome::error(call.args[0] + " has no component with an operation " +
                                          quote_string(name));
            } else {
                return Outcome::error(call.args[0] + " is " + place.value.kind_name() +
                                      ", not a component");
            }
        }
        const OperationInfo* op = target->type().operation(name);
        if (!op)
            return Outcome::error(call.args[0] + " (a " + target->type().name +
                                  ") has no operation " + quote_string(name));
        Value argument;
        if (call.args.size() == 3) {
            if (op->arg == ArgKind::none) return Outcome::error(name + " takes no argument");
            Value given;
            if (!evaluate(call.args[2], given, error)) return Outcome::error(error);
            if (!coerce_argument(op->arg, given, argument))
                return Outcome::error(name + " takes " + arg_kind_name(op->arg) + ", not " +
                                      given.kind_name());
        } else if (op->arg != ArgKind::none) {
            return Outcome::error(name + " takes " + arg_kind_name(op->arg) + ": call REF " + name +
                                  " VALUE");
        }
        op->invoke(*target, argument);
        return Outcome::done();
    });

    add_command("get", [this](CommandCall& call) {
        if (call.args.size() != 1) return usage("get REF");
        Place place;
        std::string error;
        if (!resolve(call.args[0], place, error)) return Outcome::error(error);
        print(call.args[0] + " = " + format_value(place.value));
        return Outcome::done();
    });

    add_command("set", [this](CommandCall& call) {
        if (call.args.size() != 2) return usage("set REF VALUE");
        Place place;
        std::string error;
        if (!resolve(call.args[0], place, error)) return Outcome::error(error);
        if (!place.write) return Outcome::error(call.args[0] + " cannot be set: it is read-only");
        Value v;
        if (!evaluate(call.args[1], v, error)) return Outcome::error(error);
        if (!place.write(v, error))
            return Outcome::error("cannot set " + call.args[0] + ": " + error);
        return Outcome::done();
    });

    add_command(
        "expect",
        [this](CommandCall& call) {
            if (call.args.size() != 3) return usage("expect REF OP VALUE");
            const std::string& op = call.args[1];
            static const char* const ops[] = {"==", "!=", "<", "<=", ">", ">="};
            if (std::none_of(std::begin(ops), std::end(ops),
                             [&](const char* o) { return op == o; }))
                return Outcome::error("unknown comparison " + op + " (==, !=, <, <=, >, >=)");
            Place place;
            std::string error;
            if (!resolve(call.args[0], place, error)) return Outcome::error(error);
            Value want;
            if (!evaluate(call.args[2], want, error)) return Outcome::error(error);
            const Value& got = place.value;
            bool ok = false;
            if (op == "==" || op == "!=") {
                ok = values_equal(got, want, tolerance) == (op == "==");
            } else {
                if (!got.is_number() || !want.is_number())
                    return Outcome::error(op + " compares numbers, but " + call.args[0] + " is " +
                                          format_value(got) + " and the other side " +
                                          format_value(want));
                const double a = got.as_number(), b = want.as_number();
                if (op == "<") ok = a < b - tolerance;
                if (op == "<=") ok = a <= b + tolerance;
                if (op == ">") ok = a > b + tolerance;
                if (op == ">=") ok = a >= b - tolerance;
            }
            if (ok) return Outcome::done();
            return Outcome::fail(call.args[0] + " is " + format_value(got) + ", expected " + op +
                                 " " + format_value(want));
        },
        CommandKind::check);

    add_command(
        "expect-same",
        [this](CommandCall& call) {
            if (call.args.size() != 2) return usage("expect-same REF REF");
            Place a, b;
            std::string error;
            if (!resolve(call.args[0], a, error) || !resolve(call.args[1], b, error))
                return Outcome::error(error);
            if (values_equal(a.value, b.value, tolerance)) return Outcome::done();
            return Outcome::fail(call.args[0] + " is " + format_value(a.value) + ", but " +
                                 call.args[1] + " is " + format_value(b.value));
        },
        CommandKind::check);

    add_command("let", [this](CommandCall& call) {
        if (call.args.size() != 2) return usage("let NAME REF");
        std::string name = call.args[0];
        if (name.starts_with("$")) name.erase(0, 1);
        if (!is_identifier(name))
            return Outcome::error("a let name is a plain word (letters, digits, _), not " +
                                  call.args[0]);
        Place place;
        std::string error;
        if (!resolve(call.args[1], place, error)) return Outcome::error(error);
        place.write = nullptr;
        lets_[name] = std::move(place);
        return Outcome::done();
    });

    add_command("log", [this](CommandCall& call) {
        if (!call.args.empty()) return usage("log");
        for (const std::string& line : Logger::get().since(log_cursor_)) print(line);
        return Outcome::done();
    });

    add_command(
        "expect-log",
        [this](CommandCall& call) {
            if (call.args.size() != 1) return usage("expect-log \"TEXT\"");
            Value text;
            std::string error;
            const LiteralKind kind = parse_literal(call.args[0], text, error);
            if (kind == LiteralKind::malformed) return Outcome::error(error);
            if (kind != LiteralKind::value || !text.is_string())
                return usage("expect-log \"TEXT\"");
            const std::vector<std::string> lines = Logger::get().since(log_cursor_);
            for (const std::string& line : lines)
                if (line.find(text.as_string()) != std::string::npos) return Outcome::done();
            return Outcome::fail("no console line since the last check contains " +
                                 quote_string(text.as_string()) + " (" +
                                 std::to_string(lines.size()) +
                                 (lines.size() == 1 ? " line was" : " lines were") + " written)");
        },
        CommandKind::check);

    add_command("random", [](CommandCall& call) {
        Value v;
        std::string error;
        if (call.args.size() != 2 || call.args[0] != "seed" ||
            parse_literal(call.args[1], v, error) != LiteralKind::value || !v.is_int() ||
            v.as_int() < 0)
            return usage("random seed N (a whole number from 0)");
        random_seed(static_cast<std::uint32_t>(v.as_int()));
        return Outcome::done();
    });

    auto pair_command = [this](const char* form, const char* first, const char* second,
                               void (*deliver)(SceneObject&, SceneObject&, bool)) {
        return [this, form, first, second, deliver](CommandCall& call) {
            if (call.args.size() != 3 || (call.args[2] != first && call.args[2] != second))
                return usage(form);
            SceneObject *a = nullptr, *b = nullptr;
            std::string error;
            if (!resolve_object(call.args[0], a, error) || !resolve_object(call.args[1], b, error))
                return Outcome::error(error);
            deliver(*a, *b, call.args[2] == first);
            return Outcome::done();
        };
    };
    add_command("contact",
                pair_command("contact REF REF begin|end", "begin", "end", &dispatch_contact));
    add_command("trigger",
                pair_command("trigger REF REF enter|exit", "enter", "exit", &dispatch_trigger));

    add_command("events", [this](CommandCall& call) {
        if (!events_)
            return Outcome::error(
                "\"events\" is not available in this build: the analytics kit is not part of it");
        if (!call.args.empty()) return usage("events");
        print("events = " + list_text(events_()));
        return Outcome::done();
    });

    add_command(
        "expect-events",
        [this](CommandCall& call) {
            if (!events_)
                return Outcome::error(
                    "\"expect-events\" is not available in this build: the analytics kit is not "
                    "part of it");
            std::vector<std::string> want;
            std::string error;
            if (!name_list(call.args, want, error)) return Outcome::error(error);
            const std::vector<std::string> got = events_();
            if (got == want) return Outcome::done();
            return Outcome::fail("events logged were " + list_text(got) + ", expected " +
                                 list_text(want));
        },
        CommandKind::check);

    add_command(
        "expect-ads",
        [this](CommandCall& call) {
            if (!ad_shows_)
                return Outcome::error(
                    "\"expect-ads\" is not available in this build: the ads kit is not part of it");
            std::vector<std::string> want;
            std::string error;
            if (!name_list(call.args, want, error)) return Outcome::error(error);
            const std::vector<std::string> got = ad_shows_();
            if (got == want) return Outcome::done();
            return Outcome::fail("ads shown were " + list_text(got) + ", expected " +
                                 list_text(want));
        },
        CommandKind::check);

    // Debugging aids: make an empty object, or destroy one as the game would.
    add_command("create", [this](CommandCall& call) {
        if (call.args.empty() || call.args.size() > 2) return usage("create \"NAME\" [PARENT]");
        Value name;
        std::string error;
        if (parse_literal(call.args[0], name, error) != LiteralKind::value || !name.is_string())
            return usage("create \"NAME\" [PARENT]");
        SceneObject* parent = nullptr;
        if (call.args.size() == 2 && !resolve_object(call.args[1], parent, error))
            return Outcome::error(error);
        engine_->create_object(name.as_string(), parent);
        return Outcome::done();
    });

    add_command("destroy", [this](CommandCall& call) {
        if (call.args.size() != 1) return usage("destroy REF");
        SceneObject* o = nullptr;
        std::string error;
        if (!resolve_object(call.args[0], o, error)) return Outcome::error(error);
        engine_->destroy(o);
        return Outcome::done();
    });

    add_command("help", [this](CommandCall&) {
        std::string names;
        for (const auto& [name, command] : commands_) names += (names.empty() ? "" : " ") + name;
        print("commands: " + names);
        print(
            "references: TypeName $let @Object @Root/Child tag:Tag store.int.KEY engine.PROP, then "
            ".name [i] #Type");
        return Outcome::done();
    });
}

bool Console::resolve_object(std::string_view reference, SceneObject*& out, std::string& error) {
    Place place;
    if (!resolve(reference, place, error)) return false;
    out = place.value.as_object();
    if (out) return true;
    error =
        std::string(reference) +
        (place.value.is_null() ? " is null"
                               : std::string(" is ") + place.value.kind_name() + ", not an object");
    return false;
}

}  // namespace engine
