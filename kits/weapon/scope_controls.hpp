#pragma once
// The scope's on-screen controls, for a player at the screen: buttons bound to Fire and the
// zoom operations, and drags on the aiming surface this sits on, which turn the aim of the
// gun in use (finer the further the scope is zoomed). The scope's overlay shows while that
// gun is zoomed in. Every level carries its own gun; these controls always work the one in
// use, so one set of buttons serves them all.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/drag.hpp"

namespace kits {

class SniperGun;

class ScopeControls : public engine::Component, public engine::DragHandler {
public:
    engine::ObjectRef overlay;     // shown while the gun is zoomed in
    float degreesPerPixel = 0.1f;  // of aim turn per pixel dragged, unzoomed

    void Fire();
    // Into the scope where the view looks now, and out again.
    void ZoomIn();
    void ZoomOut();
    void ToggleZoom();
    // Turns the aim by screen pixels (right and up positive), as a drag does.
    void turn(float dx, float dy);

    void on_drag(const engine::PointerEvent& event) override { turn(event.delta.x, event.delta.y); }
    void on_late_frame() override;

    static void describe(engine::Describe<ScopeControls>& d);
};

}  // namespace kits
