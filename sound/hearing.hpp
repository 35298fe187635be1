#pragma once
// What the mixer hears in a frame, taken from the world as plain data, and the rules that
// need no sound device: how loud a source arrives at the listener, and which sources get one
// of the few voices there are.
//
// The ear is the camera the player looks through: of the cameras rendering to the screen,
// the first in depth order (lowest depth, the first of those in scene order: the others draw
// over it), else the tagged main camera; with neither the ear stays at the origin looking
// along +Z. A source is heard while
// it is asked to play, unmuted and above zero volume (see AudioSource).
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace sound {

struct Ear {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

struct Emitter {
    const void* key = nullptr;  // the source it stands for; identity only
    std::string clip;
    glm::vec3 position{0.0f};
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool spatial = true;
    float min_distance = 5.0f;
    float max_distance = 500.0f;
    int plays = 0;  // the source's play count: a rise restarts a one-shot
};

struct Hearing {
    Ear ear;
    std::vector<Emitter> emitters;
};

Hearing hear(const engine::Engine& world);

// The gain a source arrives with: inverse distance past `min_distance`, held past
// `max_distance`, the way the mixer's output attenuates it; a flat source keeps its volume.
float arriving_gain(const Emitter& e, const glm::vec3& ear);

// The emitters (by index) that get a voice: the loudest on arrival, the nearer of two
// equally loud, at most `voices` of them; in the order given.
std::vector<int> choose_voices(const std::vector<Emitter>& emitters, const glm::vec3& ear,
                               int voices);

}  // namespace sound
