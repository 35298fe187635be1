// What the console says about its commands, all generated from their entries: the usage a
// bad line gets back, and the help listing.
#include "engine/console/console_commands.hpp"

namespace engine {

namespace {

std::string joined(const std::vector<std::string>& forms) {
    std::string text;
    for (std::size_t i = 0; i < forms.size(); ++i) text += (i == 0 ? "" : " | ") + forms[i];
    return text;
}

Outcome help(CommandCall& call) {
    call.console.print("commands:");
    for (const auto& [name, entry] : call.console.commands())
        call.console.print("  " + entry.usage() +
                           (entry.summary.empty() ? "" : ": " + entry.summary));
    call.console.print(
        "references: TypeName $let @Object @Root/Child tag:Tag store.int.KEY engine.PROP, then "
        ".name [i] #Type");
    return Outcome::done();
}

}  // namespace

std::string CommandEntry::usage() const {
    return forms.empty() ? name : name + " " + joined(forms);
}

Outcome CommandEntry::usage_error() const {
    std::string text = forms.size() > 1 ? name + " takes: " + joined(forms) : "usage: " + usage();
    if (!summary.empty()) text += " (" + summary + ")";
    return Outcome::error(std::move(text));
}

Outcome CommandCall::usage() const {
    return command.usage_error();
}

CommandEntry help_command() {
    return {"help", {}, "list the commands and the forms of references", &help};
}

}  // namespace engine
