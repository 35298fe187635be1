#pragma once
// The steps every biker crash handler takes (crash_handlers.hpp), whatever its slot.
//
// A biker's layout: child 0 is the rider with the Animation that knows the crash clip,
// child 1 the part that disappears at the crash, and the biker's own object carries its
// MinimapItem. A layout that lacks a part gets one error line naming the biker and the part;
// the other steps still run, so the catch is counted and the biker still goes.
#include <string>

namespace engine {
class Component;
}

namespace game::chase::crash {

// Hides child 1 and plays `clip` on the Animation of child 0.
void start(engine::Component& handler, const std::string& clip);
// One caught gangster: the director's counter, its display, and what follows the catch.
void count_catch();
// Takes the biker's minimap icon off at once.
void remove_icon(engine::Component& handler);
// Clears the police car's arrest in progress, so it may arrest again.
void release_police_car();
// Destroys the biker with everything it carries; its pending calls are cancelled with it.
void destroy_biker(engine::Component& handler);

}  // namespace game::chase::crash
