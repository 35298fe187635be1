#pragma once
// The built-in player, as the automation console offers it: `autoplay on` lets it play the
// running mission (and every mission after it) through the same inputs a person uses;
// `autoplay off` stops it and lets go of every input it holds. `autoplay status` prints what
// it is doing. A fresh process (the console's `reset`) starts with it off.
//
// It drives in physics steps (an engine system added to the world while it plays) and reads
// the screens and taps buttons between frames (a hook the console runs before each frame).
namespace game::autoplay {

// Hooks the player into every console made from now on, and into the process reset.
void register_autoplay();

}  // namespace game::autoplay
