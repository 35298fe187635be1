#pragma once
// The loading screen with a radially filled ring. The ring fills in steps of 0.01; the
// counter and the scene it then loads work as in Splash. Two further
// passes of the ring exist for the scene to start by name: the second empties the ring
// when full and starts the third.
#include "engine/core/component.hpp"
#include "engine/core/describe.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

class Splash_New : public engine::Component {
public:
    engine::ComponentRef<engine::Image> circle;  // the ring, filled 0.0 to 1.0
    engine::ComponentRef<engine::Text> number;   // the percent counter
    int num = 0;  // not reset on activation: a second showing continues from here
    int repaet = 0;

    void loadingcircle();
    void loading_Circle_2nd();
    void loading_Circle_3rd();
    void loadingnum();
    void loadscene();

    void on_enable() override;

    static void describe(engine::Describe<Splash_New>& d) {
        d.field("circle", &Splash_New::circle)
            .field("number", &Splash_New::number)
            .field("num", &Splash_New::num)
            .field("repaet", &Splash_New::repaet)
            .operation("loadingcircle", &Splash_New::loadingcircle)
            .operation("loading_Circle_2nd", &Splash_New::loading_Circle_2nd)
            .operation("loading_Circle_3rd", &Splash_New::loading_Circle_3rd)
            .operation("loadingnum", &Splash_New::loadingnum)
            .operation("loadscene", &Splash_New::loadscene);
    }
};
