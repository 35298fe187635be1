#pragma once
// Draws the running world from above through a TopView: the ground and its roads, the
// city blocks with their heights, the station, cars with their headings, bikers, traffic,
// props, people, the helicopters and their shadows, by day or by night.
//
// What a thing is comes from the scene itself, not from game code: its tag (Player, bike1..,
// trafic, props, finish), the name of the group it sits in (Blocks, City_Walls,
// Police_Station, Street_Lamps) or a component type by name (a rotor). Solid shapes are the
// objects' colliders, so what is drawn is what the car runs into.
//
// Quality levels: 0 draws shapes only; 1 adds building and helicopter shadows, the siren's
// flashing and street lamps' light at night; 2 adds lane markings and headlight beams.
#include <glm/vec2.hpp>

#include "host/painter.hpp"
#include "host/view.hpp"

namespace engine {
class Engine;
}

namespace host {

struct WorldLook {
    bool night = false;
    int quality = 0;
    double time = 0.0;  // real seconds, for flashing lights and turning rotors
};

// Night when the sky material says so or the scene's night environment is on.
bool is_night(const engine::Engine& world);

class WorldRenderer {
public:
    // Returns how many things it drew.
    int draw(const engine::Engine& world, const TopView& view, const WorldLook& look, Painter& p);
};

}  // namespace host
