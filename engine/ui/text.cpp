/*
 * Registers the text component's fields by name, so its described data maps onto the members.
 */
#include "engine/ui/text.hpp"

namespace engine {

void Text::describe(Describe<Text>& d) {
    d.field("text", &Text::text)
        .field("font_size", &Text::font_size)
        .field("color", &Text::color)
        .field("alpha", &Text::alpha)
        .field("alignment", &Text::alignment);
}

}  // namespace engine
