#pragma once
// The scope's zoom slider. It shows only while the gun is zoomed in, and each frame hands the
// gun the slider's whole step (0 to 5) as its zoom level index; a value between steps keeps
// the last whole one. Sit it beside the slider, not on it: the slider's object is hidden
// whenever the gun is not zoomed.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/slider.hpp"

class zoom_in_out : public engine::Component {
public:
    engine::ComponentRef<engine::Slider> zoomer;  // set with the scene
    int value = 0;                                // the last whole step read

    void on_start() override;
    void on_frame() override;

    static void describe(engine::Describe<zoom_in_out>& d);
};
