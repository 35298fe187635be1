#pragma once
// A coloured rectangle or a picture, optionally only partly drawn (a radial timer ring, a
// filling bar): `fillAmount` is the drawn fraction, swept as `fill_method` says.
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/field_codecs.hpp"

namespace engine {

enum class FillMethod { none, radial, horizontal, vertical };
template <>
struct ChoiceNames<FillMethod> {
    static std::vector<const char*> words() { return {"none", "radial", "horizontal", "vertical"}; }
};

class Image : public Component {
public:
    glm::vec3 color{1.0f, 1.0f, 1.0f};
    float alpha = 1.0f;
    std::string picture;  // name of the picture; empty draws the plain colour
    float fill_amount =
        1.0f;  // "fillAmount" (clamped when written by name): 0 draws nothing, 1 all
    FillMethod fill_method = FillMethod::none;

    void set_fill_amount(float amount);  // clamped to 0..1
    float get_fill_amount() const { return fill_amount; }
    // What the host draws: all of it unless a fill method is set.
    float drawn_fill() const;

    static void describe(Describe<Image>& d);
};

}  // namespace engine
