// Commands that read what kits report to the console: analytics events and ad shows. They
// are the console's own, but answer as missing parts until their kit hands over a source.
#include <nlohmann/json.hpp>

#include "engine/console/console_commands.hpp"
#include "engine/console/script_syntax.hpp"

namespace engine {

namespace {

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

// expect-events and expect-ads: exactly these names, in order, since the last check.
Outcome expect_names(CommandCall& call, const NameSource& source, const char* what) {
    if (!source) return not_in_build(call.command.name);
    std::vector<std::string> want;
    std::string error;
    if (!name_list(call.args, want, error)) return Outcome::error(error);
    const std::vector<std::string> got = source();
    if (got == want) return Outcome::done();
    return Outcome::fail(std::string(what) + " were " + list_text(got) + ", expected " +
                         list_text(want));
}

Outcome events(CommandCall& call) {
    const NameSource& source = call.console.event_source();
    if (!source) return not_in_build(call.command.name);
    if (!call.args.empty()) return call.usage();
    call.console.print("events = " + list_text(source()));
    return Outcome::done();
}

Outcome expect_events(CommandCall& call) {
    return expect_names(call, call.console.event_source(), "events logged");
}

Outcome expect_ads(CommandCall& call) {
    return expect_names(call, call.console.ad_show_source(), "ads shown");
}

}  // namespace

std::vector<CommandEntry> report_commands() {
    return {
        {"events",
         {},
         "print the analytics events logged since the last events or expect-events; forget them",
         &events},
        {"expect-events",
         {"[\"NAME\" ...]"},
         "check that exactly these events were logged since the last check, in order",
         &expect_events,
         CommandKind::check},
        {"expect-ads",
         {"[\"UNIT\" ...]"},
         "check that exactly these full-screen ads or videos were shown since the last check",
         &expect_ads,
         CommandKind::check},
    };
}

}  // namespace engine
