// Commands that act on the game: call operations, tap and slide controls as a player would,
// write values, report contacts, and make or destroy objects.
#include <algorithm>
#include <cctype>

#include "engine/console/console_commands.hpp"
#include "engine/console/script_syntax.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/contact_dispatch.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/interaction.hpp"
#include "engine/ui/slider.hpp"

namespace engine {

namespace {

// Accepts a letter or underscore first, then letters, digits and underscores: lap_2 passes, 2lap
// does not. The empty check must come first because front() needs at least one character, and the
// casts keep negative char values out of isalpha and isalnum, where they would be undefined.
bool is_identifier(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s.front())) || s.front() == '_'))
        return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// The component an operation is called on: REF itself, or the first component of object REF
// that has the operation.
Outcome call_target(const CommandCall& call, const Value& at, Component*& target) {
    const std::string& name = call.args[1];
    // A REF that is already a component is taken without asking whether it has the operation;
    // call_operation makes that check and words the error.
    target = at.as_component();
    if (target) return Outcome::done();
    SceneObject* o = at.as_object();
    if (!o) return Outcome::error(call.args[0] + " is " + at.kind_name() + ", not a component");
    // The components are tried in the object's own order, so when two of them have the operation
    // the earlier one gets the call.
    for (const auto& c : o->components())
        if (c->type().operation(name)) {
            target = c.get();
            return Outcome::done();
        }
    return Outcome::error(call.args[0] + " has no component with an operation " +
                          quote_string(name));
}

// Resolves REF, picks the component, finds the operation and converts the argument, in that order,
// and invokes last. A line that fails at an earlier step therefore never reaches the operation.
Outcome call_operation(CommandCall& call) {
    if (call.args.size() != 2 && call.args.size() != 3) return call.usage();
    Place place;
    std::string error;
    if (!call.console.resolve(call.args[0], place, error)) return Outcome::error(error);
    Component* target = nullptr;
    // The test is on target rather than on the outcome's kind: call_target leaves target null
    // exactly when it returns an error.
    if (Outcome found = call_target(call, place.value, target); !target) return found;
    const std::string& name = call.args[1];
    // Looked up again from the chosen component's type, since call_target does not check a REF
    // that names a component directly.
    const OperationInfo* op = target->type().operation(name);
    if (!op)
        return Outcome::error(call.args[0] + " (a " + target->type().name + ") has no operation " +
                              quote_string(name));
    // Stays a default Value when the operation takes no argument, and is passed to invoke like
    // that.
    Value argument;
    if (call.args.size() == 3) {
        if (op->arg == ArgKind::none) return Outcome::error(name + " takes no argument");
        Value given;
        if (!call.console.evaluate(call.args[2], given, error)) return Outcome::error(error);
        // Keeps the value as given apart from the converted one, so that the error can name the
        // kind the script actually wrote.
        if (!coerce_argument(op->arg, given, argument))
            return Outcome::error(name + " takes " + arg_kind_name(op->arg) + ", not " +
                                  given.kind_name());
    } else if (op->arg != ArgKind::none) {
        return Outcome::error(name + " takes " + arg_kind_name(op->arg) + ": call REF " + name +
                              " VALUE");
    }
    op->invoke(*target, argument);
    return Outcome::done();
}

// A player's tap: refused quietly (with a note) when the button cannot be reached.
Outcome click(CommandCall& call) {
    if (call.args.size() != 1) return call.usage();
    SceneObject* o = nullptr;
    std::string error;
    if (!call.console.resolve_object(call.args[0], o, error)) return Outcome::error(error);
    Button* button = o->get_component<Button>();
    if (!button) return Outcome::error(call.args[0] + " has no Button");
    // Asked before the tap, so the note describes the button as the player found it and not as a
    // handler run by the tap may have left it.
    const std::string reason = refusal_reason(*button, button->interactable);
    // A refused tap prints a note and the command still returns done, so a script goes on after
    // it. A missing object or Button is an error instead.
    if (!button->click())
        call.console.print("note line " + std::to_string(call.line) + ": click " + call.args[0] +
                           " did nothing: " + (reason.empty() ? "the button refused it" : reason));
    return Outcome::done();
}

// Works as click does, with a value to evaluate first. A value that is not a number is an error,
// while a slider that refuses the move leads to a note and a done outcome.
Outcome slide(CommandCall& call) {
    if (call.args.size() != 2) return call.usage();
    SceneObject* o = nullptr;
    std::string error;
    if (!call.console.resolve_object(call.args[0], o, error)) return Outcome::error(error);
    Slider* slider = o->get_component<Slider>();
    if (!slider) return Outcome::error(call.args[0] + " has no Slider");
    Value v;
    if (!call.console.evaluate(call.args[1], v, error)) return Outcome::error(error);
    if (!v.is_number())
        return Outcome::error("slide takes a number, not " + std::string(v.kind_name()));
    const std::string reason = refusal_reason(*slider, slider->interactable);
    if (!slider->slide(static_cast<float>(v.as_number())))
        call.console.print("note line " + std::to_string(call.line) + ": slide " + call.args[0] +
                           " did nothing: " + (reason.empty() ? "the slider refused it" : reason));
    return Outcome::done();
}

// Resolves REF to a Place and hands the new value to its write function, which checks the kind and
// fills in error when it refuses. An empty write function marks a read-only place, so it has to be
// tested before it is called.
Outcome set(CommandCall& call) {
    if (call.args.size() != 2) return call.usage();
    Place place;
    std::string error;
    if (!call.console.resolve(call.args[0], place, error)) return Outcome::error(error);
    if (!place.write) return Outcome::error(call.args[0] + " cannot be set: it is read-only");
    Value v;
    if (!call.console.evaluate(call.args[1], v, error)) return Outcome::error(error);
    if (!place.write(v, error)) return Outcome::error("cannot set " + call.args[0] + ": " + error);
    return Outcome::done();
}

// Binds the resolved Place, not the text of REF, so later uses of the name start from what was
// found now and do not search again.
Outcome let(CommandCall& call) {
    if (call.args.size() != 2) return call.usage();
    std::string name = call.args[0];
    // One leading $ is optional, so let $t REF and let t REF bind the same name. The stored name
    // has no $, which is how resolve_root looks it up.
    if (name.starts_with("$")) name.erase(0, 1);
    if (!is_identifier(name))
        return Outcome::error("a let name is a plain word (letters, digits, _), not " +
                              call.args[0]);
    Place place;
    std::string error;
    if (!call.console.resolve(call.args[1], place, error)) return Outcome::error(error);
    call.console.bind(std::move(name), std::move(place));
    return Outcome::done();
}

// contact and trigger: two objects and which of the two events, delivered to both sides.
Outcome deliver_pair(CommandCall& call, const char* first, const char* second,
                     void (*deliver)(SceneObject&, SceneObject&, bool)) {
    // The event word is checked before either object is looked up, so a misspelt word gets the
    // usage text even when the references are bad too.
    if (call.args.size() != 3 || (call.args[2] != first && call.args[2] != second))
        return call.usage();
    SceneObject *a = nullptr, *b = nullptr;
    std::string error;
    if (!call.console.resolve_object(call.args[0], a, error) ||
        !call.console.resolve_object(call.args[1], b, error))
        return Outcome::error(error);
    // The handler receives true for the first word and false for the second: begin and enter pass
    // true, end and exit pass false.
    deliver(*a, *b, call.args[2] == first);
    return Outcome::done();
}

Outcome contact(CommandCall& call) {
    return deliver_pair(call, "begin", "end", &dispatch_contact);
}

Outcome trigger(CommandCall& call) {
    return deliver_pair(call, "enter", "exit", &dispatch_trigger);
}

// Serves the command named random, which is why its first argument must be the word seed.
// Everything wrong with the line, including a literal that does not parse, is answered with the
// usage text. Negative numbers are refused because the cast to 32 unsigned bits would wrap them,
// turning -1 into 4294967295.
Outcome reseed(CommandCall& call) {
    Value v;
    std::string error;
    if (call.args.size() != 2 || call.args[0] != "seed" ||
        parse_literal(call.args[1], v, error) != LiteralKind::value || !v.is_int() ||
        v.as_int() < 0)
        return call.usage();
    random_seed(static_cast<std::uint32_t>(v.as_int()));
    return Outcome::done();
}

// Debugging aids: make an empty object, or destroy one as the game would.
Outcome create(CommandCall& call) {
    if (call.args.empty() || call.args.size() > 2) return call.usage();
    Value name;
    std::string error;
    // The name must be a string literal, so an unquoted word or a number gets the usage text
    // rather than becoming a name.
    if (parse_literal(call.args[0], name, error) != LiteralKind::value || !name.is_string())
        return call.usage();
    SceneObject* parent = nullptr;
    // Without a second argument parent stays null, which puts the object at the root. A PARENT
    // that was given but resolves to null is an error, so the object does not land at the root by
    // accident.
    if (call.args.size() == 2 && !call.console.resolve_object(call.args[1], parent, error))
        return Outcome::error(error);
    call.console.engine().create_object(name.as_string(), parent);
    return Outcome::done();
}

// Needs a REF that leads to an object. Once that object is marked as destroying, resolve reads it
// as null, so destroying it again by the same reference ends in an error.
Outcome destroy(CommandCall& call) {
    if (call.args.size() != 1) return call.usage();
    SceneObject* o = nullptr;
    std::string error;
    if (!call.console.resolve_object(call.args[0], o, error)) return Outcome::error(error);
    call.console.engine().destroy(o);
    return Outcome::done();
}

}  // namespace

// Each row gives the name, the argument forms, the summary and the handler. Usage errors and the
// help listing are built from the forms and summary, while the handlers count their arguments
// themselves, so a change to one must be matched in the other.
std::vector<CommandEntry> acting_commands() {
    return {
        {"call",
         {"REF OPERATION [VALUE]"},
         "call a named operation of component REF, or of the first on object REF that has it",
         &call_operation},
        {"click",
         {"REF"},
         "tap the button on object REF as a player would; a note says when it did nothing",
         &click},
        {"slide",
         {"REF VALUE"},
         "move the slider on object REF to VALUE as a player would",
         &slide},
        {"set", {"REF VALUE"}, "write a field, a settable property or a store key", &set},
        {"let",
         {"NAME REF"},
         "bind $NAME to what REF resolves to now; it reads null once that object is destroyed",
         &let},
        {"contact",
         {"REF REF begin|end"},
         "report a solid contact between the two objects, as physics would, to both sides",
         &contact},
        {"trigger",
         {"REF REF enter|exit"},
         "report one object entering or leaving the other's trigger volume, to both sides",
         &trigger},
        {"random",
         {"seed N"},
         "reseed the game's random numbers with N, a whole number from 0",
         &reseed},
        {"create",
         {"\"NAME\" [PARENT]"},
         "make an empty object, at the root or under object PARENT",
         &create},
        {"destroy", {"REF"}, "destroy object REF as the game would", &destroy},
    };
}

}  // namespace engine
