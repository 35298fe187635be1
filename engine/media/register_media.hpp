#pragma once

namespace engine {

// Makes the media components nameable by scene files and the console, and hooks the render
// settings into reset_process.
void register_media_types();

}  // namespace engine
