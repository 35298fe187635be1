#pragma once
// The rectangle of a UI object, placed inside its parent's rectangle.
//
// Screen space has its origin at the bottom-left corner and y pointing up, in pixels.
// Per axis, the anchors are fractions of the parent's rectangle (0 its left/bottom edge,
// 1 its right/top edge):
//  - anchors equal (min == max): the rectangle is `size` wide and its pivot point sits
//    `offset` away from the anchor point;
//  - anchors apart: the rectangle spans the anchors (size is not used on that axis) and is
//    moved by `offset`.
// The pivot is the point of the rectangle, as fractions of its own size, that the offset
// places: 0.5, 0.5 is its centre.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.hpp"
#include "engine/core/field_codecs.hpp"

namespace engine {

struct ScreenRect {
    glm::vec2 min{0.0f};  // bottom-left corner
    glm::vec2 size{0.0f};
    glm::vec2 max() const { return min + size; }
    glm::vec2 centre() const { return min + size * 0.5f; }
    bool contains(glm::vec2 point) const;  // edges included
};

class Rect : public Component {
public:
    glm::vec4 anchor{0.5f, 0.5f, 0.5f, 0.5f};  // min x, min y, max x, max y
    glm::vec2 offset{0.0f, 0.0f};
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};

    // Where this rectangle lies, given where its parent's lies.
    ScreenRect resolve(const ScreenRect& parent) const;

    static void describe(Describe<Rect>& d) {
        d.field("anchor", &Rect::anchor)
            .field("offset", &Rect::offset)
            .field("size", &Rect::size)
            .field("pivot", &Rect::pivot);
    }
};

// The screen rectangle of an object: every Rect from its root down resolves inside the one
// above it, starting from `screen`; objects without a Rect pass their parent's through.
ScreenRect screen_rect_of(const SceneObject& object, const ScreenRect& screen);

}  // namespace engine
