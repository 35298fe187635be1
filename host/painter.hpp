#pragma once
// The host draws through the renderer's 2D layer (render/ui_painter.hpp); these are its
// names in here.
#include "render/ui_painter.hpp"

namespace host {
using render::Box;
using render::Colour;
using render::Painter;
}  // namespace host
