#pragma once
// The intro of a sniper level: four cameras shown one at a time, switched by scheduled calls
// at 0, 2.5, 6.0 and 10.0 s after Animations_Cameras. The last shot stays until the director
// ends the intro.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

class heli_start_Cams : public engine::Component {
public:
    static engine::ComponentRef<heli_start_Cams> instance;

    engine::ObjectRef cam1, cam2, cam3, cam4;  // set with the scene

    void on_create() override;

    void Animations_Cameras();
    void changecam1();  // the following shots run only through the scheduler
    void changecam2();
    void changecam3();

    static void reset_statics();
    static void describe(engine::Describe<heli_start_Cams>& d);

private:
    void show_only(const engine::ObjectRef& shown);
};
