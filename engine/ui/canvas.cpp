#include "engine/ui/canvas.hpp"
