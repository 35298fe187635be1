/*
 * Adds the UI component types to the registry in one call, which must run before a scene file or
 * the console names one of them.
 */
#include "engine/ui/register_ui.hpp"

#include "engine/core/registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/drag.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace engine {

void register_ui_types() {
    register_type<Rect>();
    register_type<Text>();
    register_type<Image>();
    register_type<Button>();
    register_type<Slider>();
    register_type<DragSurface>();
    register_type<Canvas>();
}

}  // namespace engine
