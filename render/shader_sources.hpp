#pragma once
// The shader sources of render/shaders, one constant per file ("lit.frag" is lit_frag).
namespace render::shaders {
extern const char* const lit_vert;
extern const char* const lit_frag;
extern const char* const sky_vert;
extern const char* const sky_frag;
extern const char* const shadow_vert;
extern const char* const shadow_frag;
extern const char* const particle_vert;
extern const char* const particle_frag;
}  // namespace render::shaders
