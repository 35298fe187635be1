#pragma once
// Texts come from the renderer's glyph atlases (render/ui_text.hpp); these are their names
// in here.
#include "render/ui_text.hpp"

namespace host {
using render::Align;
using render::Fonts;
}  // namespace host
