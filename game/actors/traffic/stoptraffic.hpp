#pragma once
// The stop zone in front of a traffic car (the zone is the car's first child). The car waits
// while the police car, another traffic car, a public vehicle or a biker is in the zone, and
// drives on 3 s after such an object leaves; the first to leave releases it, even with
// another still inside. The demo biker is not among them: it rides through traffic.
//
// Waiting means the car's spline mover paused and every `rotatewheel` spinner on the car and
// below switched off; driving on switches them all back on, whatever switched them off.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

class stoptraffic : public engine::Component {
public:
    engine::ObjectRef
        trafic;  // the car this zone holds (its parent), set at every stop and release

    void on_trigger_enter(engine::SceneObject& other) override;
    void on_trigger_exit(engine::SceneObject& other) override;

    void stop_Check(bool stop_traffic);  // a police stop (true) or release (false), carried out now
    void TraficActive();                 // drive on; run through the scheduler

    static void describe(engine::Describe<stoptraffic>& d) {
        d.field("trafic", &stoptraffic::trafic)
            .operation("stop_Check", &stoptraffic::stop_Check)
            .operation("TraficActive", &stoptraffic::TraficActive);
    }

private:
    void hold();
};
