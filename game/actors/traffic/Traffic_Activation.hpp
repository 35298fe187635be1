#pragma once
// Lets five traffic cars into the level one after another, 15 s apart, so that they do not
// all start bunched up at the beginning. The cars start hidden in the scene.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

class Traffic_Activation : public engine::Component {
public:
    std::vector<engine::ObjectRef> Traffic;  // the five cars, in the order they come

    void on_start() override;
    // Run through the scheduler: each shows its car and asks for the next one.
    void car2();
    void car3();
    void car4();
    void car5();

    static void describe(engine::Describe<Traffic_Activation>& d) {
        d.field("Traffic", &Traffic_Activation::Traffic)
            .operation("car2", &Traffic_Activation::car2)
            .operation("car3", &Traffic_Activation::car3)
            .operation("car4", &Traffic_Activation::car4)
            .operation("car5", &Traffic_Activation::car5);
    }

private:
    void show(std::size_t index);
};
