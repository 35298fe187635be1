#pragma once
// Draws the interface over the world: panels and pictures (with their radial or bar fills),
// texts, buttons with their pressed and not-interactable looks, sliders, the minimap, and
// the sniper scope's mask under all of it.
//
// Pictures are looked up by name (content/pictures/NAME.png, or a camera's target picture);
// the driving and scope controls have icons there. A picture without a file is drawn as a
// panel of its own colour, and a button's picture name becomes its label, so every screen is
// usable before any artwork exists and words stay where a player needs them.
#include <string>
#include <vector>

#include "host/fonts.hpp"
#include "host/painter.hpp"
#include "host/ui_tree.hpp"
#include "host/world_renderer.hpp"
#include "render/ui_pictures.hpp"

namespace host {

// "btn_siren_on" reads "siren on"; "" for a name that says nothing.
std::string label_for_picture(const std::string& picture);

class UiRenderer {
public:
    UiRenderer(Fonts& fonts, render::Pictures& pictures) : fonts_(fonts), pictures_(pictures) {}

    void draw(const engine::Engine& world, const std::vector<UiElement>& elements, glm::vec2 screen,
              const WorldLook& look, Painter& p);
    // The scope's view: black outside a circle, the crosshair, the zoom step.
    void draw_scope(glm::vec2 screen, int zoom_index, int zoom_steps, Painter& p);

private:
    void draw_minimap(const engine::Engine& world, const UiElement& e, glm::vec2 screen,
                      const WorldLook& look, Painter& p);
    Fonts& fonts_;
    render::Pictures& pictures_;
    WorldRenderer mini_world_;
};

}  // namespace host
