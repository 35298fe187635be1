#pragma once
// A line or block of text drawn inside the object's rectangle.
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/field_codecs.hpp"

namespace engine {

enum class TextAlignment { left, center, right };
template <>
struct ChoiceNames<TextAlignment> {
    static std::vector<const char*> words() { return {"left", "center", "right"}; }
};

class Text : public Component {
public:
    std::string text;
    int font_size = 24;
    glm::vec3 color{1.0f, 1.0f, 1.0f};
    float alpha = 1.0f;
    TextAlignment alignment = TextAlignment::center;  // "left", "center" or "right" in files

    static void describe(Describe<Text>& d);
};

}  // namespace engine
