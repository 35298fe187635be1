#pragma once
// The helicopter rig's hold. A press stops the flight animation for 10 s; the flight then
// resumes, and 15 s later the hold may be used again. `heli_stop` stays true over both spans,
// which is what greys the director's stop button (25 s of lock for 10 s of hover).
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

class heli_Controller : public engine::Component {
public:
    // The controller created most recently; the director reaches it here.
    static engine::ComponentRef<heli_Controller> instance;
    static bool heli_stop;

    void on_create() override;
    void on_start() override;

    void heli_Pause();
    void heli_Resume();      // run only through the scheduler
    void change_Helistop();  // run only through the scheduler

    static void reset_statics();
    static void describe(engine::Describe<heli_Controller>& d);

private:
    void set_flight(bool on);
};
