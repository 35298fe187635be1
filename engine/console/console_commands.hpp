#pragma once
// The console's own command tables, one per concern, and what they share. Installed by the
// Console itself; kits add theirs through Console::add_command.
#include <string_view>
#include <vector>

#include "engine/console/console.hpp"

namespace engine {

std::vector<CommandEntry> running_commands();   // boot, load, frames, ... (console_running.cpp)
std::vector<CommandEntry> acting_commands();    // call, set, contact, ... (console_acting.cpp)
std::vector<CommandEntry> checking_commands();  // get, expect, log, ... (console_checking.cpp)
std::vector<CommandEntry> report_commands();    // events and ad shows (console_reports.cpp)
CommandEntry help_command();                    // (console_commands.cpp)

// The error for a command that a kit, not part of this build, would have installed; an
// empty outcome's message when `name` belongs to no kit.
Outcome not_in_build(std::string_view name);

}  // namespace engine
