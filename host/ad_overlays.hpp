#pragma once
// The ad networks' stand-ins made visible: every banner the game shows is a labelled box in
// its place, and a full-screen ad covers the game with its label and a close button; a video
// counts down and offers a skip button. Closing, skipping or letting the video run out report
// their result through the kit, as the real networks would report them to the game.
#include <glm/vec2.hpp>

#include "host/fonts.hpp"
#include "host/painter.hpp"
#include "kits/ads/primary.hpp"

namespace host {

class AdOverlays {
public:
    void draw(glm::vec2 screen, double real_time, Painter& p, Fonts& fonts);
    // A tap in window pixels (origin top-left). True when a full-screen ad took it: nothing
    // behind a full-screen ad can be tapped.
    bool tap(glm::vec2 window_point, glm::vec2 screen);
    static Box close_box(glm::vec2 screen);  // the close or skip button
    // Where a banner is drawn, in window pixels.
    static Box banner_box(const kits::ads::Overlay& banner, glm::vec2 screen);

private:
    double video_since_ = -1.0;  // real time the video on screen was first drawn
};

}  // namespace host
