/*
 * Draws the interface from the components of each listed object, later elements over earlier ones:
 * a minimap on its own, otherwise image, slider and text in that order. Elements are measured from
 * the bottom left with y up and the painter from the top left with y down, so box_of() converts
 * each rectangle first. An image whose picture is not available gets flat shapes and a label
 * instead. draw_scope() stands apart and is called for the mask under the interface.
 */
#include "host/ui_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <optional>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "kits/minimap/minimap.hpp"
#include "kits/vehicle/control_button.hpp"
#include "kits/vehicle/gas_pedal.hpp"

namespace host {

namespace {

// Clamps first because a colour outside 0 to 1 would not fit the byte; 0.5 becomes 128 by
// rounding.
Colour from(glm::vec3 c, float alpha) {
    const auto ch = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {ch(c.x), ch(c.y), ch(c.z), ch(alpha)};
}

// White leaves the other colour as it is, and 128 times 128 gives 64. The products are computed as
// int, so they do not overflow the byte.
Colour multiply(Colour a, Colour b) {
    return {static_cast<std::uint8_t>(a.r * b.r / 255), static_cast<std::uint8_t>(a.g * b.g / 255),
            static_cast<std::uint8_t>(a.b * b.b / 255), static_cast<std::uint8_t>(a.a * b.a / 255)};
}

// A window box (top-left origin) for a screen rectangle (bottom-left origin).
Box box_of(const engine::ScreenRect& r, glm::vec2 screen) {
    // The result's y is the rectangle's top edge: on a screen 720 high, a rectangle starting at 20
    // and 50 high gets y 650.
    return {r.min.x, screen.y - r.min.y - r.size.y, r.size.x, r.size.y};
}

// The colour a picture without a file stands for: buttons a strong blue, maps and frames
// dark, anything else a neutral panel.
Colour stand_in_colour(const std::string& picture, bool button) {
    if (button) return {40, 92, 170, 235};
    // The scope's overlay is the mask the frame already drew under the interface.
    if (picture.find("scope") != std::string::npos) return {0, 0, 0, 0};
    // Alpha 0 keeps the inside empty, and draw() then adds just the border. Tested before the map
    // prefix, so a name with both becomes an outline rather than a dark panel.
    if (picture.find("frame") != std::string::npos) return {20, 24, 30, 0};
    if (picture.starts_with("map")) return {30, 36, 44, 200};
    return {36, 44, 58, 225};
}

Align align_of(engine::TextAlignment a) {
    switch (a) {
        case engine::TextAlignment::left:
            return Align::left;
        case engine::TextAlignment::right:
            return Align::right;
        default:
            return Align::centre;
    }
}

render::Fill fill_of(engine::FillMethod m) {
    switch (m) {
        case engine::FillMethod::radial:
            return render::Fill::radial;
        case engine::FillMethod::horizontal:
            return render::Fill::horizontal;
        case engine::FillMethod::vertical:
            return render::Fill::vertical;
        case engine::FillMethod::none:
            break;
    }
    return render::Fill::none;
}

// A picture drawn in a box of another shape keeps its own (a padlock over a wide button);
// one near the box's shape fills it.
Box fitted(const Box& b, glm::vec2 size) {
    // An empty picture or box is returned as it is, which also keeps the divisions below away from
    // zero.
    if (size.x <= 0 || size.y <= 0 || b.w <= 0 || b.h <= 0) return b;
    const float picture = size.x / size.y, box = b.w / b.h;
    // A square picture in a 120 by 100 box is 17 per cent off and gets stretched. In a 200 by 100
    // box it is 50 per cent off, so it is drawn 100 by 100 with 50 pixels free on either side.
    if (std::abs(picture / box - 1.0f) < 0.25f) return b;
    const float s = std::min(b.w / size.x, b.h / size.y);
    const float w = size.x * s, h = size.y * s;
    return {b.x + (b.w - w) * 0.5f, b.y + (b.h - h) * 0.5f, w, h};
}

// A lock laid over a level or a mode, not a button of its own.
bool is_lock(const std::string& picture, const engine::Button* button) {
    return !button && picture.find("lock") != std::string::npos;
}

void fill_image(const engine::Image& image, const Box& b, Colour c, Painter& p) {
    const float fill = image.drawn_fill();
    if (fill <= 0.0f) return;
    switch (image.fill_method) {
        case engine::FillMethod::radial:
            p.pie({b.x + b.w * 0.5f, b.y + b.h * 0.5f}, std::min(b.w, b.h) * 0.5f, fill, c);
            break;
        case engine::FillMethod::horizontal:
            p.rect({b.x, b.y}, {b.w * fill, b.h}, c);
            break;
        case engine::FillMethod::vertical:
            // Fills from the bottom up: a box 100 high at 0.25 starts 75 below its top and is 25
            // high.
            p.rect({b.x, b.y + b.h * (1 - fill)}, {b.w, b.h * fill}, c);
            break;
        case engine::FillMethod::none:
            p.rect({b.x, b.y}, {b.w, b.h}, c);
            break;
    }
}

}  // namespace

std::string label_for_picture(const std::string& picture) {
    std::string s = picture;
    // Prefixes are tried in turn on what is left, so one name can lose several.
    // "icon_hand_brake_btn" loses its prefix here and its suffix below and ends as "hand brake". A
    // name that is just a prefix becomes empty, which draw() handles with other labels.
    for (const char* prefix : {"btn_", "button_", "icon_"})
        if (s.starts_with(prefix)) s.erase(0, std::char_traits<char>::length(prefix));
    // A suffix goes only if something remains before it, so a picture called "btn" keeps its name.
    for (const char* suffix : {"_btn", "_button", "btn"})
        if (s.size() > std::char_traits<char>::length(suffix) && s.ends_with(suffix))
            s.erase(s.size() - std::char_traits<char>::length(suffix));
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
}

void UiRenderer::draw_minimap(const engine::Engine& world, const UiElement& e, glm::vec2 screen,
                              const WorldLook& look, Painter& p) {
    const auto* map = e.object->get_component<kits::Minimap>();
    if (!map || !map->shown()) return;
    const Box b = box_of(e.rect, screen);
    // At least one metre, so the scale below never divides by zero.
    const float range = std::max(map->range, 1.0f);
    TopView view;
    view.origin = {b.x, b.y};
    view.screen = {b.w, b.h};
    // The range reaches from the middle to the nearer edges: a 200 pixel square with a range of 50
    // shows 2 pixels per metre.
    view.pixels_per_metre = std::min(b.w, b.h) * 0.5f / range;
    if (const engine::SceneObject* t = map->target.get()) {
        const glm::vec3 at = t->position();
        view.centre = {at.x, at.z};
        const glm::vec3 f = t->forward();
        // The heading is flattened onto the ground. A target facing straight up or down has no
        // length left there, and normalizing it would give no usable direction, so view.up then
        // keeps its initial value.
        if (map->rotate_with_target && glm::length(glm::vec2(f.x, f.z)) > 1e-3f)
            view.up = glm::normalize(glm::vec2(f.x, f.z));
    }
    // Holds the city and icons inside the map's box. The clip has to be lifted at the end, or the
    // elements drawn afterwards would be cut to this box as well.
    p.clip(b);
    p.rect({b.x, b.y}, {b.w, b.h}, look.night ? Colour{14, 18, 30, 230} : Colour{40, 46, 52, 230});
    // More detail at higher quality: the city's shapes at 1, its streets' markings at 2.
    if (look.quality >= 1) {
        WorldLook mini = look;
        // Quality 1 draws the small world at level 0, and 2 or more at level 2; working on a copy
        // leaves the caller's look untouched.
        mini.quality = look.quality >= 2 ? 2 : 0;
        mini_world_.draw(world, view, mini, p);
    }
    const glm::vec2 mid{b.x + b.w * 0.5f, b.y + b.h * 0.5f};
    const float ppm = view.pixels_per_metre;
    for (const kits::MinimapIcon& icon : map->contents()) {
        if (!icon.in_range) continue;
        // Offsets are in metres with y up, hence the minus sign: (10, 20) at 2 pixels per metre
        // lands 20 right of the middle and 40 above it. They are not turned by view.up here.
        const glm::vec2 at = mid + glm::vec2(icon.offset.x, -icon.offset.y) * ppm;
        const Colour c = from(icon.color, 1.0f);
        // The floor of 0.2 keeps tiny icons at a radius of 1.2 pixels; size 1 gives 6.
        const float r = 6.0f * std::max(icon.size, 0.2f);
        // A heading of 0 is also what an arrow pointing straight up has, so the name decides in
        // that case; other icons with heading 0 become dots.
        if (icon.heading != 0.0f || icon.icon.find("arrow") != std::string::npos) {
            const float a = glm::radians(icon.heading);
            // f points along the heading, clockwise from the top, and s is square to it. A heading
            // of 90 gives f (1, 0), so the tip lies 1.4 radii to the right and the base one radius
            // to the left.
            const glm::vec2 f{std::sin(a), -std::cos(a)}, s{-f.y, f.x};
            p.triangle(at + f * r * 1.4f, at - f * r + s * r, at - f * r - s * r, c);
        } else {
            p.circle(at, r, {0, 0, 0, 160}, 12);
            p.circle(at, r * 0.75f, c, 12);
        }
    }
    // The player's own mark in the middle, pointing up the map.
    p.triangle(mid + glm::vec2(0, -9), mid + glm::vec2(6, 6), mid + glm::vec2(-6, 6),
               {255, 255, 255, 255});
    p.clip(std::nullopt);
}

void UiRenderer::draw(const engine::Engine& world, const std::vector<UiElement>& elements,
                      glm::vec2 screen, const WorldLook& look, Painter& p) {
    for (const UiElement& e : elements) {
        const engine::SceneObject& o = *e.object;
        const Box b = box_of(e.rect, screen);
        // The map takes over its element: an Image, Slider or Text on the same object is not
        // drawn, even while the map itself is not shown.
        if (o.get_component<kits::Minimap>()) {
            draw_minimap(world, e, screen, look, p);
            continue;
        }
        const auto* button = o.get_component<engine::Button>();
        const bool locked = button && (!button->interactable || !button->enabled());
        const bool pressed = button && !locked && button->pressed();
        const auto look_of = [&](Colour c) {
            if (locked) {
                const auto grey = static_cast<std::uint8_t>((c.r + c.g + c.b) / 3);
                return Colour{grey, grey, grey, static_cast<std::uint8_t>(c.a / 2)};
            }
            return pressed ? shade(c, 0.7f) : c;
        };
        if (const auto* image = o.get_component<engine::Image>(); image && image->enabled()) {
            const Colour tint = from(image->color, image->alpha);
            // An empty view means there is no picture to draw, so the branches below split on that
            // and on whether the image is a lock. Locks skip look_of(), which would not change
            // them, as they have no button.
            const render::TextureView t = pictures_.get(image->picture);
            if (t && is_lock(image->picture, button)) {
                // A lock over a level or a mode: the Image's colour veils what it locks, and
                // the padlock on it stays bright, so the locked look reads at a glance.
                p.rect({b.x, b.y}, {b.w, b.h},
                       {tint.r, tint.g, tint.b, static_cast<std::uint8_t>(tint.a * 0.6f)});
                const float side = std::min(b.w, b.h) * 0.7f;
                p.picture(t, {b.x + (b.w - side) * 0.5f, b.y + (b.h - side) * 0.5f, side, side},
                          {255, 255, 255, 255});
            } else if (t) {
                p.picture(t, fitted(b, pictures_.size(image->picture)), look_of(tint),
                          fill_of(image->fill_method), image->drawn_fill());
            } else if (is_lock(image->picture, button)) {
                // A lock over a level or a mode: a padlock, so the locked look reads at a glance.
                const float side = std::min(b.w, b.h) * 0.4f;
                const glm::vec2 c{b.x + b.w * 0.5f, b.y + b.h * 0.5f};
                // The order makes the shape: the body drawn next covers the lower half of this
                // ring, leaving an arch above it, and the keyhole goes on top of the body.
                p.ring(c + glm::vec2(0, -side * 0.1f), side * 0.22f, side * 0.34f,
                       {200, 200, 210, 255}, 24);
                p.rect({c.x - side * 0.5f, c.y - side * 0.1f}, {side, side * 0.6f},
                       {235, 190, 60, 255});
                p.circle(c + glm::vec2(0, side * 0.18f), side * 0.08f, {60, 40, 10, 255}, 10);
            } else {
                const bool control = button || o.get_component<kits::ControlButton>() ||
                                     o.get_component<kits::GasPedal>();
                // Without a picture name the base is white, so the product with the tint is the
                // Image's own colour, as for a plain panel.
                const Colour base = image->picture.empty()
                                        ? Colour{255, 255, 255, 255}
                                        : stand_in_colour(image->picture, control);
                const Colour c = look_of(multiply(base, tint));
                if (c.a > 0) fill_image(*image, b, c, p);
                if (image->picture.find("frame") != std::string::npos)
                    p.frame({b.x, b.y}, {b.w, b.h}, 3.0f, look_of({210, 215, 225, 255}));
                const bool pressable = button || o.get_component<kits::ControlButton>() ||
                                       o.get_component<kits::GasPedal>();
                if (pressable) p.frame({b.x, b.y}, {b.w, b.h}, 2.0f, look_of({235, 240, 250, 200}));
                // A control with no text of its own says what its picture would show.
                if (pressable && !o.get_component<engine::Text>()) {
                    // The picture's name is the first choice, then the control's button name, then
                    // "gas" for a pedal. A plain button whose picture has no name gets no label.
                    std::string label = label_for_picture(image->picture);
                    if (const auto* c = o.get_component<kits::ControlButton>(); c && label.empty())
                        label = c->button;
                    if (o.get_component<kits::GasPedal>() && label.empty()) label = "gas";
                    if (!label.empty()) {
                        // Starts from about a quarter of the height, kept between 10 and 22: a box
                        // 60 high asks for 15. fit() may reduce it so that long words stay within
                        // the box less 3 pixels on each side.
                        const int size = fonts_.fit(
                            label, std::clamp(static_cast<int>(b.h * 0.26f), 10, 22), b.w - 6);
                        fonts_.draw(p, label, size, look_of({255, 255, 255, 255}), b,
                                    Align::centre);
                    }
                }
            }
        }
        if (const auto* slider = o.get_component<engine::Slider>(); slider && slider->enabled()) {
            const float span = slider->max_value - slider->min_value;
            // A slider whose limits are equal shows as empty instead of dividing by zero. With
            // limits 0 and 4, a value of 1 gives 0.25.
            const float t = span != 0.0f
                                ? std::clamp((slider->value - slider->min_value) / span, 0.0f, 1.0f)
                                : 0.0f;
            // The same test as PointerRouter::slide_to() uses, and it has to stay the same, or the
            // knob would run along one axis while the pointer moves it along the other.
            const bool vertical = b.h > b.w;
            // A slider that cannot be dragged gets a different colour and no knob, so it looks
            // like a gauge.
            const Colour track{20, 24, 30, 200}, full = slider->interactable
                                                            ? Colour{250, 200, 60, 255}
                                                            : Colour{120, 200, 255, 255};
            if (vertical) {
                p.rect({b.x + b.w * 0.35f, b.y}, {b.w * 0.3f, b.h}, track);
                // Filled from the bottom, as y grows downwards here: at 0.25 in a box 200 high,
                // the bar and the knob's centre begin 150 below the top.
                p.rect({b.x + b.w * 0.35f, b.y + b.h * (1 - t)}, {b.w * 0.3f, b.h * t}, full);
                if (slider->interactable)
                    p.circle({b.x + b.w * 0.5f, b.y + b.h * (1 - t)}, b.w * 0.45f,
                             {255, 255, 255, 255});
            } else {
                p.rect({b.x, b.y + b.h * 0.35f}, {b.w, b.h * 0.3f}, track);
                p.rect({b.x, b.y + b.h * 0.35f}, {b.w * t, b.h * 0.3f}, full);
                if (slider->interactable)
                    p.circle({b.x + b.w * t, b.y + b.h * 0.5f}, b.h * 0.45f, {255, 255, 255, 255});
            }
        }
        if (const auto* text = o.get_component<engine::Text>();
            text && text->enabled() && !text->text.empty()) {
            // The shadow has 160/255 of the text's own alpha, so both fade together. It is drawn
            // first, 2 pixels right and down, and the text then covers it.
            const Colour shadow{
                0, 0, 0, static_cast<std::uint8_t>(std::clamp(text->alpha, 0.0f, 1.0f) * 160)};
            const Box offset{b.x + 2, b.y + 2, b.w, b.h};
            fonts_.draw(p, text->text, text->font_size, shadow, offset, align_of(text->alignment));
            fonts_.draw(p, text->text, text->font_size, look_of(from(text->color, text->alpha)), b,
                        align_of(text->alignment));
        }
    }
    // Sends what is still batched, so that whatever is drawn after the interface lies over it.
    p.flush();
}

void UiRenderer::draw_scope(glm::vec2 screen, int zoom_index, int zoom_steps, Painter& p) {
    const glm::vec2 c = screen * 0.5f;
    const float r = std::min(screen.x, screen.y) * 0.46f;
    // Has to exceed half the screen's diagonal, or the corners would show past the mask. At 1280
    // by 720 it is about 881 against 734, while the opening's radius is 331.
    const float outer = glm::length(screen) * 0.6f;
    p.ring(c, r, outer, {0, 0, 0, 255}, 64);
    p.ring(c, r - 4, r, {30, 30, 30, 255}, 64);
    const Colour hair{10, 10, 10, 230};
    // The four hairs stop 8 pixels short of the centre, leaving the view around the aiming dot
    // open.
    p.line(c + glm::vec2(-r, 0), c + glm::vec2(-8, 0), 2.0f, hair);
    p.line(c + glm::vec2(8, 0), c + glm::vec2(r, 0), 2.0f, hair);
    p.line(c + glm::vec2(0, -r), c + glm::vec2(0, -8), 2.0f, hair);
    p.line(c + glm::vec2(0, 8), c + glm::vec2(0, r), 2.0f, hair);
    p.circle(c, 2.5f, {220, 20, 20, 255}, 10);
    // Range marks below the centre, one for each zoom step.
    for (int i = 1; i <= 4; ++i)
        p.line(c + glm::vec2(-10.0f / i, r * 0.12f * i), c + glm::vec2(10.0f / i, r * 0.12f * i),
               2.0f, hair);
    // The index counts from 0 and the display from 1, so index 0 of 4 steps reads "zoom 1 / 4".
    // The total is shown as at least 1.
    const std::string zoom =
        "zoom " + std::to_string(zoom_index + 1) + " / " + std::to_string(std::max(zoom_steps, 1));
    fonts_.draw(p, zoom, 20, {255, 255, 255, 220}, {c.x - 100, c.y + r - 40, 200, 30},
                Align::centre);
}

}  // namespace host
