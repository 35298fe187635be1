/*
 * Runs a browse-and-buy screen over a list of truck models, with the progress store deciding which
 * trucks are owned and which index is selected. Opening the screen and stepping with an arrow both
 * go through SelectTruck, which swaps the models and ends in TruckPurChaseCheck to redraw the
 * price, the card and the buy and select buttons. SelectTruck only raises isTruckMove; the slide
 * itself happens in on_frame, which also refreshes the balance and the arrows. SeclectedTruckIndex
 * is the state they share, and shown() turns it into a record or nullptr.
 */
#include "game/frontend/TruckSelection.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/store/progress_store.hpp"
#include "game/core/Cash.hpp"
#include "game/core/Keys.hpp"

namespace {

// Every truck faces the same way on the stage.
constexpr glm::vec3 stage_facing{0.0f, -135.0f, 0.0f};

// Smooth approach that settles on the target: a fraction 5 × frame time of the gap, at most
// all of it, so a long frame lands exactly instead of overshooting.
glm::vec3 approach(glm::vec3 from, glm::vec3 to, double dt) {
    // At 0.02 s a frame the fraction is 0.1, so a gap of 10 shrinks to 9; from 0.2 s upward it is
    // 1 and the gap closes in one step.
    const float t = static_cast<float>(std::min(1.0, 5.0 * dt));
    return from + (to - from) * t;
}

// An arrow object without a Button is passed over. Only the Button's flag changes here, not
// whether the arrow is visible.
void set_interactable(const engine::ObjectRef& arrow, bool on) {
    if (auto* button = arrow->get_component<engine::Button>()) button->interactable = on;
}

}  // namespace

Trucks* TruckSelection::shown() {
    // The negative test has to come before the cast below, where -1 would turn into a huge index.
    // The pointer returned leads into Trucks_, so it must not be kept across a change to that
    // list.
    if (SeclectedTruckIndex < 0 || SeclectedTruckIndex >= static_cast<int>(Trucks_.size()))
        return nullptr;
    return &Trucks_[static_cast<std::size_t>(SeclectedTruckIndex)];
}

void TruckSelection::on_enable() {
    // The index is still the one held before this opening. SelectTruck sends only the other trucks
    // back to point1, so without this a truck that is selected again would start where it last
    // stood.
    if (Trucks* truck = shown()) {
        truck->Truck->set_position(point1->position());
        truck->Truck->set_euler_angles(stage_facing);
    }
    // Written before SelectTruck, because the check at its end reads this key and would offer
    // truck 0 for sale if it were not 1.
    engine::store().set_int(game::item_key(game::keys::PurchasedTruck, 0), 1);
    SelectTruck(engine::store().get_int(game::keys::SelectedTruck));
    engine::log_info("selection");
}

// Puts a truck on display without saving the choice; step() and SelectedTruck() write the store.
// An index off the list is logged but still kept: the loop then hides every model, and the
// purchase check leaves the card, price and buttons as they were.
void TruckSelection::SelectTruck(int index) {
    SeclectedTruckIndex = index;
    isTruckMove = true;
    if (index < 0 || index >= static_cast<int>(Trucks_.size())) {
        engine::log_warning("TruckSelection on " + object()->name() + ": truck " +
                            std::to_string(index) + " is not on its list of " +
                            std::to_string(Trucks_.size()));
    }
    for (std::size_t i = 0; i < Trucks_.size(); ++i) {
        engine::SceneObject* model = Trucks_[i].Truck.operator->();
        if (static_cast<int>(i) == index) {
            model->set_active(true);
        } else {
            model->set_active(false);
            // Hidden trucks wait at point1, so the next one chosen slides in from there. The
            // chosen truck is not moved, so selecting it twice does not restart its slide.
            model->set_position(point1->position());
        }
        model->set_euler_angles(stage_facing);
    }
    TruckPurChaseCheck();
}

void TruckSelection::leftButton() {
    step(-1);
}

void TruckSelection::RightButton() {
    step(+1);
}

void TruckSelection::step(int by) {
    const int n = SeclectedTruckIndex + by;
    // The arrows close the ends; a step past them (a call by name) is refused, not wrapped.
    const int last = std::min(top, static_cast<int>(Trucks_.size()) - 1);
    // With four trucks listed the last index is min(3, 3) = 3, and a step from 3 gives 4 and is
    // refused. With two listed it is 1; with an empty list it is -1, which refuses every step.
    if (n < 0 || n > last) {
        engine::log_info("TruckSelection: no truck " + std::to_string(n) + " to step to");
        return;
    }
    SelectTruck(n);
    // Saved whether or not the truck is owned, since ownership has a key of its own.
    engine::store().set_int(game::keys::SelectedTruck, n);
}

void TruckSelection::SelectedTruck() {
    engine::store().set_int(game::keys::SelectedTruck, SeclectedTruckIndex);
}

void TruckSelection::TruckPurChaseCheck() {
    engine::ProgressStore& progress = engine::store();
    int owned = 0;
    // Counts owned trucks from 0 up to the first gap: with 0, 1 and 3 owned it stops at 2. The
    // bound is tested first, so no key past `top` is read.
    while (owned <= top && progress.get_int(game::item_key(game::keys::PurchasedTruck, owned)) == 1)
        ++owned;
    // Reached with a count of 4, when trucks 0 to 3 are all owned. The flag is only ever raised
    // here, never cleared.
    if (owned > top) progress.set_int(game::keys::alltrucksunlock, 1);

    Trucks* truck = shown();
    if (!truck) return;
    const bool is_owned =
        progress.get_int(game::item_key(game::keys::PurchasedTruck, SeclectedTruckIndex)) == 1;
    select_->object()->set_active(is_owned);
    buy->object()->set_active(!is_owned);
    // Two members share this name: the screen's is the image component, the record's is the
    // picture it takes.
    TruckProperties->picture = truck->TruckProperties;
    TruckPrice->text = is_owned ? "Ready" : std::to_string(truck->TruckPrice);
}

void TruckSelection::PurchaseTruck() {
    Trucks* truck = shown();
    if (!truck) {
        engine::log_warning("TruckSelection on " + object()->name() + ": no truck " +
                            std::to_string(SeclectedTruckIndex) + " to buy");
        return;
    }
    engine::ProgressStore& progress = engine::store();
    // Payment comes before the ownership key is written, so a refused payment leaves the truck
    // unowned and only brings up the notice.
    if (!game::cash::pay(truck->TruckPrice)) {
        notEnoughCash->set_active(true);
        // The string must match the name under which describe() registers the method, and the one
        // passed to cancel().
        schedule("HideNoEnoughCash", 1.0);
        return;
    }
    engine::log_info("Purchase");
    progress.set_int(game::item_key(game::keys::PurchasedTruck, SeclectedTruckIndex), 1);
    truck->isPurchased = true;
    TotalCash->text = std::to_string(progress.get_int(game::keys::TotalCash));
    // Has to follow the write of the key: it reads the store again to swap buy for select and the
    // price for "Ready", and this purchase may complete the set.
    TruckPurChaseCheck();
}

void TruckSelection::HideNoEnoughCash() {
    notEnoughCash->set_active(false);
    cancel("HideNoEnoughCash");
}

void TruckSelection::CarMove() {
    isTruckMove = true;
}

void TruckSelection::on_frame() {
    // Read from the store every frame, so cash changed elsewhere shows up here without a call.
    TotalCash->text = std::to_string(engine::store().get_int(game::keys::TotalCash));
    if (isTruckMove) {
        if (Trucks* truck = shown()) {
            engine::SceneObject* model = truck->Truck.operator->();
            // The flag stays up after arrival; once the gap is zero this step leaves the truck
            // where it is.
            model->set_position(
                approach(model->position(), point2->position(), engine::world().delta_time()));
        }
    }
    if (SeclectedTruckIndex == top) {
        set_interactable(rightbtn, false);
        leftbtn->set_active(true);
    } else if (SeclectedTruckIndex == 0) {
        set_interactable(leftbtn, false);
        rightbtn->set_active(true);
    } else {
        set_interactable(leftbtn, true);
        set_interactable(rightbtn, true);
    }
    // Brings an index set by a direct SelectTruck call into range: 7 becomes 3, -2 becomes 0. The
    // bound is `top` and not the list's length, so shown() still needs its own test for a shorter
    // list.
    SeclectedTruckIndex = std::clamp(SeclectedTruckIndex, 0, top);
}

void TruckSelection::describe(engine::Describe<TruckSelection>& d) {
    d.field("point1", &TruckSelection::point1)
        .field("point2", &TruckSelection::point2)
        .field("TruckProperties", &TruckSelection::TruckProperties)
        .field("TruckPrice", &TruckSelection::TruckPrice)
        .field("Trucks_", &TruckSelection::Trucks_)
        .field("isTruckMove", &TruckSelection::isTruckMove)
        .field("SeclectedTruckIndex", &TruckSelection::SeclectedTruckIndex)
        .field("buy", &TruckSelection::buy)
        .field("select_", &TruckSelection::select_)
        .field("leftbtn", &TruckSelection::leftbtn)
        .field("rightbtn", &TruckSelection::rightbtn)
        .field("TotalCash", &TruckSelection::TotalCash)
        .field("notEnoughCash", &TruckSelection::notEnoughCash)
        .operation("SelectTruck", &TruckSelection::SelectTruck)
        .operation("leftButton", &TruckSelection::leftButton)
        .operation("RightButton", &TruckSelection::RightButton)
        .operation("SelectedTruck", &TruckSelection::SelectedTruck)
        .operation("TruckPurChaseCheck", &TruckSelection::TruckPurChaseCheck)
        .operation("PurchaseTruck", &TruckSelection::PurchaseTruck)
        .operation("HideNoEnoughCash", &TruckSelection::HideNoEnoughCash)
        .operation("CarMove", &TruckSelection::CarMove);
}
