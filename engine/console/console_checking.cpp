// Commands that look at the game: print values and the log, and the checks a script counts
// in "N passed, M failed".
#include <algorithm>

#include "engine/console/console_commands.hpp"
#include "engine/console/script_syntax.hpp"

namespace engine {

namespace {

// Comparison with the console's tolerance: values within it count as equal.
constexpr double tolerance = 0.0001;

// A reference that ends in null still resolves, so it is printed like any other value. An error
// comes back when the reference cannot be followed to its end.
Outcome get(CommandCall& call) {
    if (call.args.size() != 1) return call.usage();
    Place place;
    std::string error;
    if (!call.console.resolve(call.args[0], place, error)) return Outcome::error(error);
    call.console.print(call.args[0] + " = " + format_value(place.value));
    return Outcome::done();
}

// Whether `got OP want` holds; an error when OP orders values that are not both numbers.
Outcome compare(const CommandCall& call, const Value& got, const Value& want, bool& holds) {
    const std::string& op = call.args[1];
    if (op == "==" || op == "!=") {
        // Comparing the two booleans covers both operators: for equal values and != this is true
        // == false, so holds becomes false.
        holds = values_equal(got, want, tolerance) == (op == "==");
        return Outcome::done();
    }
    if (!got.is_number() || !want.is_number())
        return Outcome::error(op + " compares numbers, but " + call.args[0] + " is " +
                              format_value(got) + " and the other side " + format_value(want));
    // The tolerance widens <= and >= and narrows < and >. Against 5, a value of 4.99995 is not <
    // 5, because it would have to be below 4.9999, but it is >= 5. So < and >= never both hold for
    // the same two numbers.
    const double a = got.as_number(), b = want.as_number();
    if (op == "<") holds = a < b - tolerance;
    if (op == "<=") holds = a <= b + tolerance;
    if (op == ">") holds = a > b + tolerance;
    if (op == ">=") holds = a >= b - tolerance;
    return Outcome::done();
}

// Returns fail when the comparison ran and did not hold, and error when the line could not be
// evaluated at all, so a bad reference is not mistaken for a wrong value.
Outcome expect(CommandCall& call) {
    if (call.args.size() != 3) return call.usage();
    const std::string& op = call.args[1];
    static const char* const ops[] = {"==", "!=", "<", "<=", ">", ">="};
    // The operator is checked here because compare does not reject unknown ones: for two numbers
    // it would leave holds as it was, and a typing mistake would look like a failed check.
    if (std::none_of(std::begin(ops), std::end(ops), [&](const char* o) { return op == o; }))
        return Outcome::error("unknown comparison " + op + " (==, !=, <, <=, >, >=)");
    Place place;
    std::string error;
    if (!call.console.resolve(call.args[0], place, error)) return Outcome::error(error);
    Value want;
    if (!call.console.evaluate(call.args[2], want, error)) return Outcome::error(error);
    bool holds = false;
    // Ordering a value that is not a number is an error and is returned as such, before holds is
    // looked at.
    if (Outcome compared = compare(call, place.value, want, holds);
        compared.kind != Outcome::Kind::ok)
        return compared;
    if (holds) return Outcome::done();
    return Outcome::fail(call.args[0] + " is " + format_value(place.value) + ", expected " + op +
                         " " + format_value(want));
}

// Both sides are resolved as references, where expect evaluates its right side as a value. The
// first side that cannot be resolved supplies the error, and the second is then not tried.
Outcome expect_same(CommandCall& call) {
    if (call.args.size() != 2) return call.usage();
    Place a, b;
    std::string error;
    if (!call.console.resolve(call.args[0], a, error) ||
        !call.console.resolve(call.args[1], b, error))
        return Outcome::error(error);
    if (values_equal(a.value, b.value, tolerance)) return Outcome::done();
    return Outcome::fail(call.args[0] + " is " + format_value(a.value) + ", but " + call.args[1] +
                         " is " + format_value(b.value));
}

// take_log_lines hands the lines over and forgets them, so a following expect-log sees what was
// written after this command.
Outcome print_log(CommandCall& call) {
    if (!call.args.empty()) return call.usage();
    for (const std::string& line : call.console.take_log_lines()) call.console.print(line);
    return Outcome::done();
}

Outcome expect_log(CommandCall& call) {
    if (call.args.size() != 1) return call.usage();
    Value text;
    std::string error;
    // The text is parsed before the lines are taken, so a badly written command leaves the log as
    // it was. A malformed literal gets the parser's own message; a well-formed argument that is
    // not a string gets the usage text.
    const LiteralKind kind = parse_literal(call.args[0], text, error);
    if (kind == LiteralKind::malformed) return Outcome::error(error);
    if (kind != LiteralKind::value || !text.is_string()) return call.usage();
    // The lines are used up whether or not the check passes. Two expect-log commands in a row
    // therefore cannot both match lines written before the first.
    const std::vector<std::string> lines = call.console.take_log_lines();
    // Any line containing the text as a substring is enough, with upper and lower case kept
    // distinct. With no lines at all the check fails, whatever the text is.
    for (const std::string& line : lines)
        if (line.find(text.as_string()) != std::string::npos) return Outcome::done();
    return Outcome::fail("no console line since the last check contains " +
                         quote_string(text.as_string()) + " (" + std::to_string(lines.size()) +
                         (lines.size() == 1 ? " line was" : " lines were") + " written)");
}

}  // namespace

// The entries marked CommandKind::check are the ones that can return fail; get and log leave the
// kind at its default. A new check needs the mark as well as its handler.
std::vector<CommandEntry> checking_commands() {
    return {
        {"get", {"REF"}, "print REF = VALUE", &get},
        {"expect",
         {"REF OP VALUE"},
         "check REF against VALUE, OP one of == != < <= > >=; numbers within 0.0001",
         &expect,
         CommandKind::check},
        {"expect-same",
         {"REF REF"},
         "check that both references have equal values now; numbers within 0.0001",
         &expect_same,
         CommandKind::check},
        {"log",
         {},
         "print the console lines written since the last log or expect-log, and forget them",
         &print_log},
        {"expect-log",
         {"\"TEXT\""},
         "check that a console line written since the last check contains TEXT; forget them",
         &expect_log,
         CommandKind::check},
    };
}

}  // namespace engine
