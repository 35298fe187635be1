/*
 * Keeps the drawn fraction of an image within 0 to 1, both when it is set and again when it is
 * read for drawing, because the public field can also be assigned directly.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float clamp01(float x) {
    // std::clamp would return a NaN unchanged, since comparisons with it are false.
    return std::isnan(x) ? 0.0f : std::clamp(x, 0.0f, 1.0f);
}
}  // namespace

void Image::set_fill_amount(float amount) {
    fill_amount = clamp01(amount);
}

float Image::drawn_fill() const {
    return fill_method == FillMethod::none ? 1.0f : clamp01(fill_amount);
}

void Image::describe(Describe<Image>& d) {
    d.field("color", &Image::color)
        .field("alpha", &Image::alpha)
        .field("picture", &Image::picture)
        .property("fillAmount", &Image::get_fill_amount, &Image::set_fill_amount)
        .field("fill_method", &Image::fill_method);
}

}  // namespace engine
