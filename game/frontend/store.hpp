#pragma once
// The garage of the main menu: one vehicle at a time on a stage, browsed with two arrows,
// bought with cash and chosen to play with. The same component serves the car store (14
// police cars) and the helicopter store (4 helicopters); which kind a store is follows from
// the stored mode code, and each store panel carries its own list.
//
// Ownership lives in the progress store ("PurchasedCar"/"PurchasedHeli" + index), never in
// the records; vehicle 0 of each kind is owned by everyone and re-marked at every opening.
// Browsing writes the selection key at once, owned or not: the select button (shown only
// for owned vehicles) is what leads on to the level panels.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/describe.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

// One vehicle of a store's list; its list index is the vehicle's index.
struct PoliceCars {
    engine::ObjectRef Car;      // the model on the store stage
    std::string CarProperties;  // picture of its stat card
    int CarPrice = 0;           // in cash
    bool isPurchased = false;   // bought while the scene runs; the progress store decides

    static void describe(engine::Describe<PoliceCars>& d) {
        d.field("Car", &PoliceCars::Car)
            .field("CarProperties", &PoliceCars::CarProperties)
            .field("CarPrice", &PoliceCars::CarPrice)
            .field("isPurchased", &PoliceCars::isPurchased);
    }
};

class store : public engine::Component {
public:
    engine::ObjectRef point1;                         // its scale: a vehicle's small starting scale
    engine::ObjectRef point2;                         // its scale: the full display scale
    engine::ComponentRef<engine::Image> CarProperty;  // stat card of the vehicle on display
    engine::ComponentRef<engine::Text> CarsPrice;     // "Owned" or the price
    std::vector<PoliceCars> Cars;
    std::vector<engine::ObjectRef> orange_dots;    // page dots, one per vehicle
    bool isCarMove = false;                        // the vehicle on display is growing
    int SeclectedCarIndex = 0;                     // the vehicle on display
    engine::ComponentRef<engine::Button> buy;      // shown only for a vehicle not owned
    engine::ComponentRef<engine::Button> select_;  // shown only for an owned vehicle
    engine::ObjectRef leftbtn, rightbtn;           // browse arrows, each with a Button
    engine::ComponentRef<engine::Text> TotalCash;  // cash balance
    engine::ObjectRef notEnoughCash;               // shown for 1 s when cash is too low

    void SelectCar(int CarNumber);
    void leftButton();
    void RightButton();
    void leftrightcheck();
    void CarPurChaseCheck();
    void PurchaseCar();
    void HideNoEnoughCash();
    void SelectedCar();
    void SelectedHeli();
    void CarMove();

    void on_enable() override;
    void on_frame() override;

    static void describe(engine::Describe<store>& d);

private:
    PoliceCars* shown();  // the record on display; nullptr when the index is off the list
    void step(int by);
    void set_arrow(const engine::ObjectRef& arrow, bool interactable, bool activate);
};
