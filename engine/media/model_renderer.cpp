/*
 * Ties each appearance setting to the name it is described under; the class adds only data and no
 * behaviour of its own.
 */
#include "engine/media/model_renderer.hpp"

namespace engine {

void ModelRenderer::describe(Describe<ModelRenderer>& d) {
    d.field("model", &ModelRenderer::model)
        .field("tint", &ModelRenderer::tint)
        .field("emissive", &ModelRenderer::emissive)
        .field("glow", &ModelRenderer::glow)
        .field("casts_shadows", &ModelRenderer::casts_shadows)
        .field("is_static", &ModelRenderer::is_static);
}

}  // namespace engine
