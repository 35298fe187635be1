#pragma once
// The loading screen with a slider ring. In the menu and in play it counts to 100 % and
// then loads the next scene; in the first scene it only waits 5 s and loads "Main Menu" by
// name, showing no counter.
//
// The counter (shared with Splash_New) adds one per call; past 100 it stops its repetition
// and asks for the load half a second later, so the label ends on "100%". The next scene
// follows from the running one: "Splash" -> 1, "Main Menu" -> 2, "Game Play" -> 1 for the
// director's home request and 2 for next or replay. The director's requests are one-shot:
// the first set one, in the order home, next, replay, is cleared and wins; with none set
// nothing loads.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/describe.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

class Splash : public engine::Component {
public:
    engine::ComponentRef<engine::Slider> circle;  // the ring; it grows from its start value
    engine::ComponentRef<engine::Text> number;    // the percent counter
    int num = 0;               // not reset on activation: a second showing continues from here
    engine::ObjectRef lading;  // hidden on activation, shown by loading_true

    void loadnextscene();
    void loading_true();
    void loadingcircle();
    void loadingnum();
    void loadscene();

    void on_enable() override;

    static void describe(engine::Describe<Splash>& d) {
        d.field("circle", &Splash::circle)
            .field("number", &Splash::number)
            .field("num", &Splash::num)
            .field("lading", &Splash::lading)
            .operation("loadnextscene", &Splash::loadnextscene)
            .operation("loading_true", &Splash::loading_true)
            .operation("loadingcircle", &Splash::loadingcircle)
            .operation("loadingnum", &Splash::loadingnum)
            .operation("loadscene", &Splash::loadscene);
    }
};

namespace splash_steps {

// Scene names of the build list, as the loading screens tell them apart.
inline const std::string splash_scene = "Splash";
inline const std::string menu_scene = "Main Menu";
inline const std::string play_scene = "Game Play";

// One counter step of `screen`, whose counter is `num` and label `number`.
void count(engine::Component& screen, int& num, engine::ComponentRef<engine::Text>& number);

// Asks for the next scene as the running scene and the director's requests decide.
void load_next();

}  // namespace splash_steps
