/*
 * Draws the ad kit's current overlays over the game and turns taps on them into the kit's results.
 * Both draw and tap read the overlay list afresh and take the button from close_box, so the area
 * that reacts is the one that was drawn. The only state kept between frames is the start time of
 * the video countdown.
 */
#include "host/ad_overlays.hpp"

#include <algorithm>
#include <cmath>

#include "kits/ads/primary.hpp"
#include "kits/ads/simulation.hpp"
#include "kits/ads/video.hpp"

namespace host {

namespace {

bool inside(const Box& r, glm::vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.w && p.y <= r.y + r.h;
}

}  // namespace

// The starting values mean top centre, and each case changes only what differs. A 320 by 50 banner
// at the bottom of a 1280 by 720 window gets x = 480 and y = 670.
Box AdOverlays::banner_box(const kits::ads::Overlay& o, glm::vec2 screen) {
    using kits::ads::AdPosition;
    // A zero or negative size is raised to 1, so the box never collapses or turns inside out.
    const float w = static_cast<float>(std::max(o.size.width, 1)),
                h = static_cast<float>(std::max(o.size.height, 1));
    float x = (screen.x - w) * 0.5f, y = 0.0f;
    switch (o.position) {
        case AdPosition::top:
            break;
        case AdPosition::bottom:
            y = screen.y - h;
            break;
        case AdPosition::top_left:
            x = 0;
            break;
        case AdPosition::top_right:
            x = screen.x - w;
            break;
        case AdPosition::bottom_left:
            x = 0, y = screen.y - h;
            break;
        case AdPosition::bottom_right:
            x = screen.x - w, y = screen.y - h;
            break;
        case AdPosition::center:
            y = (screen.y - h) * 0.5f;
            break;
    }
    return {x, y, w, h};
}

// The offset of 150 is the width of 126 plus a right margin of 24, equal to the top margin.
Box AdOverlays::close_box(glm::vec2 screen) {
    return {screen.x - 150.0f, 24.0f, 126.0f, 56.0f};
}

void AdOverlays::draw(glm::vec2 screen, double real_time, Painter& p, Fonts& fonts) {
    const bool video = kits::ads::video::showing();
    // With no video on screen the start time is cleared, so the next video counts from its own
    // first drawn frame.
    if (!video) video_since_ = -1.0;
    for (const kits::ads::Overlay& o : kits::ads::overlays()) {
        if (!o.full_screen) {
            const Box b = banner_box(o, screen);
            p.rect({b.x, b.y}, {b.w, b.h}, {250, 250, 240, 235});
            p.frame({b.x, b.y}, {b.w, b.h}, 2.0f, {200, 120, 20, 255});
            // Text is 40% of the box height, held between 10 and 20: a height of 50 gives 20, a
            // height of 20 gives 10 instead of 8.
            fonts.draw(p, o.label, std::clamp(static_cast<int>(b.h * 0.4f), 10, 20),
                       {40, 40, 40, 255}, b, Align::centre);
            continue;
        }
        p.rect({0, 0}, screen, {16, 18, 24, 245});
        const Box panel{screen.x * 0.15f, screen.y * 0.2f, screen.x * 0.7f, screen.y * 0.6f};
        p.rect({panel.x, panel.y}, {panel.w, panel.h}, {240, 236, 220, 255});
        p.frame({panel.x, panel.y}, {panel.w, panel.h}, 4.0f, {200, 120, 20, 255});
        const Box box = close_box(screen);
        p.rect({box.x, box.y}, {box.w, box.h}, {60, 60, 70, 255});
        fonts.draw(p, o.label, 36, {30, 30, 30, 255}, panel, Align::centre);
        std::string button = "close  X";
        if (video) {
            if (video_since_ < 0) video_since_ = real_time;
            const double left = kits::ads::behaviour().show_seconds - (real_time - video_since_);
            // Rounded up, so 3.8 s left reads as 4, and held at 0 once the time is over. This
            // number is display only; nothing here ends the video.
            const int seconds = std::max(0, static_cast<int>(std::ceil(left)));
            fonts.draw(p, "video ends in " + std::to_string(seconds) + " s", 26, {60, 60, 60, 255},
                       {panel.x, panel.y + panel.h - 80.0f, panel.w, 60.0f}, Align::centre);
            button = "skip  >>";
        }
        fonts.draw(p, button, 22, {255, 255, 255, 255}, box, Align::centre);
    }
}

bool AdOverlays::tap(glm::vec2 window_point, glm::vec2 screen) {
    bool full = false;
    for (const kits::ads::Overlay& o : kits::ads::overlays()) full = full || o.full_screen;
    // With banners alone the tap is left to the game.
    if (!full) return false;
    // A tap beside the button is used up without any effect.
    if (!inside(close_box(screen), window_point)) return true;
    // The video is checked first and returns, so one tap does not also close the primary network's
    // units.
    if (kits::ads::video::showing()) {
        kits::ads::video::end_show(kits::ads::video::ShowResult::skipped);
        return true;
    }
    for (const kits::ads::UnitView& u : kits::ads::units())
        if (u.showing) kits::ads::raise_event(u.name, "closed", "");
    return true;
}

}  // namespace host
