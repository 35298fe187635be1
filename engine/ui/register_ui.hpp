#pragma once

namespace engine {

// Makes the UI components nameable by scene files and the console.
void register_ui_types();

}  // namespace engine
