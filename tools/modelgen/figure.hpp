// People are drawn from one figure: a pose (where the joints are, in metres, feet or seat at
// y = 0, facing +Z) and an outfit (which colours go where, and what is on the head). The
// standing pedestrians, the officer, the soldier and the seated bike rider are all poses and
// outfits of this one figure.
#pragma once
#include <optional>

#include "tools/modelgen/mesh.hpp"

namespace modelgen {

struct Side {
    glm::vec3 hip, knee, ankle, shoulder, elbow, wrist;
};

struct Pose {
    Side left, right;  // left is -X (the figure's right hand faces +X seen from its front)
    glm::vec3 pelvis, neck, head;
    glm::vec3 foot_forward{0, 0, 1};  // the way the toes point
};

enum class Headwear { hair, long_hair, cap, peaked_cap, helmet, crash_helmet };

struct Outfit {
    Outfit(Material skin_, Material hair_, Material top_, Material sleeves_, Material legs_,
           Material shoes_)
        : skin(std::move(skin_)),
          hair(std::move(hair_)),
          top(std::move(top_)),
          sleeves(std::move(sleeves_)),
          legs(std::move(legs_)),
          shoes(std::move(shoes_)) {}

    Material skin, hair, top, sleeves, legs, shoes;
    Headwear head = Headwear::hair;
    std::optional<Material> hat;  // cap, helmet
    std::optional<Material> belt;
    std::optional<Material> vest;  // a vest over the top
    bool skirt = false;            // legs as a skirt to the knee, skin below
};

Pose standing();
// Sitting astride: the origin is where the seat carries the figure.
Pose riding();

void figure(Builder& b, const Pose& pose, const Outfit& outfit);

}  // namespace modelgen
