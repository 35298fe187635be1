#pragma once
// A selection screen for four trucks, built like the vehicle store: one truck on display,
// two arrows, buy for a truck not yet owned, select for an owned one ("Ready"), and the cash
// balance. Here the truck slides onto the stage instead of growing, and the arrows are
// refreshed every frame rather than resting after a step. It keeps its own keys
// ("PurchasedTruck" + index, "SelectedTruck", "alltrucksunlock"); truck 0 is everyone's.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/describe.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

// One truck of the list; its list index is the truck's index.
struct Trucks {
    engine::ObjectRef Truck;      // the model on the stage
    std::string TruckProperties;  // picture of its stat card
    int TruckPrice = 0;           // in cash
    bool isPurchased = false;     // bought while the scene runs; the progress store decides

    static void describe(engine::Describe<Trucks>& d) {
        d.field("Truck", &Trucks::Truck)
            .field("TruckProperties", &Trucks::TruckProperties)
            .field("TruckPrice", &Trucks::TruckPrice)
            .field("isPurchased", &Trucks::isPurchased);
    }
};

class TruckSelection : public engine::Component {
public:
    engine::ObjectRef point1;  // its position: where a truck comes onto the stage from
    engine::ObjectRef point2;  // its position: the display position
    engine::ComponentRef<engine::Image> TruckProperties;  // stat card of the truck on display
    engine::ComponentRef<engine::Text> TruckPrice;        // "Ready" or the price
    std::vector<Trucks> Trucks_;
    bool isTruckMove = false;                      // the truck on display is sliding in
    int SeclectedTruckIndex = 0;                   // the truck on display, 0 to 3
    engine::ComponentRef<engine::Button> buy;      // shown only for a truck not owned
    engine::ComponentRef<engine::Button> select_;  // shown only for an owned truck
    engine::ObjectRef leftbtn, rightbtn;           // arrows, each with a Button
    engine::ComponentRef<engine::Text> TotalCash;  // cash balance
    engine::ObjectRef notEnoughCash;               // shown for 1 s when cash is too low

    static constexpr int top = 3;  // index of the last truck

    void SelectTruck(int index);
    void leftButton();
    void RightButton();
    void SelectedTruck();
    void TruckPurChaseCheck();
    void PurchaseTruck();
    void HideNoEnoughCash();
    void CarMove();

    void on_enable() override;
    void on_frame() override;

    static void describe(engine::Describe<TruckSelection>& d);

private:
    Trucks* shown();  // the record on display; nullptr when the index is off the list
    void step(int by);
};
