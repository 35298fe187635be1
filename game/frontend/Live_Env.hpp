#pragma once
// The live background of the main menu. Each time it becomes active it draws one of its
// police cars and one of its helicopters, places the car at `point1` and drives it towards
// `point2`, easing in as it arrives; 3.5 s after the activation the title menu is shown
// (whatever the car's distance by then), the car's follow camera goes and its smoke starts.
//
// The main menu switches it off when the player presses play and back on on the way back,
// so each return draws again. The intro belongs to one activation: switching the
// background off cancels its pending title call.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

class Live_Env : public engine::Component {
public:
    static engine::ComponentRef<Live_Env> instance;
    static bool IsCarMove;  // a car is driving; never cleared

    // ---- set with the scene ---------------------------------------------------------------------
    std::vector<engine::ObjectRef> cars;     // at least 10, each with an AudioSource
    std::vector<engine::ObjectRef> helis;    // at least 4, each with an AudioSource
    engine::ObjectRef point1, point2;        // start and end of the drive
    std::vector<engine::ObjectRef> car_cam;  // per car, the camera following its drive
    std::vector<engine::ObjectRef> smoke;    // per car, switched on when the drive ends
    int car = 0;                             // the car on show, 0..9
    int HeliCopter = 0;                      // the helicopter on show, 0..3

    void on_create() override;
    void on_enable() override;  // draw and start the drive
    void on_disable() override;
    void on_frame() override;  // the drive

    void carmove();
    void hideCam();
    void vehicles_sound_check();  // by "Sounds"; the settings panel calls it

    static void reset_statics();
    static void describe(engine::Describe<Live_Env>& d);
};
