// Turns a Model into the bytes of a binary glTF 2.0 file: one buffer, one mesh with a primitive
// per part (positions with their bounds, normals, indices), one metallic-roughness material
// per part and a single root node named after the model. Positions and normals are rounded to
// a fine binary grid, so a last-bit difference in a sine never changes the committed bytes.
#pragma once
#include <string>

#include "tools/modelgen/mesh.hpp"

namespace modelgen {

std::string write_glb(const Model& model);

}  // namespace modelgen
