#pragma once
// On a traffic car (tagged "trafic"): the police car's controller asks it to stop when their
// contact begins and to drive on when it ends. Both requests go to the stop zone on the
// car's first child a little later, and the zone checks the police car's shared flag then:
// a contact that ended before the stop is carried out stops nothing, and one renewed before
// the release is carried out keeps the car held.
#include "engine/core/component.hpp"

class Stop_Traffic_By_Police : public engine::Component {
public:
    void Stop_This(bool stop_this);  // from the police car: true at contact start, false at end
    void stop_Car();                 // run only through the scheduler
    void Resum_Car();

    static void describe(engine::Describe<Stop_Traffic_By_Police>& d) {
        d.operation("Stop_This", &Stop_Traffic_By_Police::Stop_This)
            .operation("stop_Car", &Stop_Traffic_By_Police::stop_Car)
            .operation("Resum_Car", &Stop_Traffic_By_Police::Resum_Car);
    }

private:
    void ask_zone(bool stop);
};
