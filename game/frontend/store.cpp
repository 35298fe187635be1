/*
 * Runs one browse-and-buy screen for two kinds of vehicle, choosing the store keys and the last
 * index from the stored mode through kind_of_mode(). Opening and stepping both lead to SelectCar,
 * which swaps models and page dots and then has CarPurChaseCheck redraw the price, the card and
 * the buy and select buttons. Growing the model is left to on_frame, while the arrows change only
 * in step() and leftrightcheck(). The methods share SeclectedCarIndex, which counts within the
 * list of this store, whatever kind that list holds.
 */
#include "game/frontend/store.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/store/progress_store.hpp"
#include "game/core/Cash.hpp"
#include "game/core/Keys.hpp"
#include "game/core/Modes.hpp"

namespace {

// What differs between the car store and the helicopter store.
struct Kind {
    int top;  // index of the last vehicle
    // item_key joins this with a vehicle's index to give the key of its ownership mark, where 1
    // means owned.
    std::string_view owned_prefix;
    std::string_view selection_key;
    // Set to 1 once vehicles 0 to `top` are all owned.
    std::string_view all_owned_key;
};

// The first number is an index and not a count: 13 is the last of 14 cars, and loops over a kind
// run up to and including it.
constexpr Kind cars_kind{13, game::keys::PurchasedCar, game::keys::SelectedCar,
                         game::keys::allCarsunlock};
constexpr Kind helis_kind{3, game::keys::PurchasedHeli, game::keys::SelectedHeli,
                          game::keys::allHelisunlock};

// The stored mode code picks the kind: chase modes browse cars, sniper modes helicopters.
// Any other code (nothing chosen yet) has none, and the kind's work is skipped.
const Kind* kind_of_mode() {
    // Read afresh on each call and not cached, so a change of mode takes effect at the next call.
    const int mode = engine::store().get_int(game::keys::mode);
    if (game::is_chase(mode)) return &cars_kind;
    if (game::is_sniper(mode)) return &helis_kind;
    return nullptr;
}

// Every vehicle faces the same way on the stage.
constexpr glm::vec3 stage_facing{0.0f, 90.0f, 0.0f};

// Smooth approach that settles on the target: a fraction 5 × frame time of the gap, at most
// all of it, so a long frame lands exactly instead of overshooting.
glm::vec3 approach(glm::vec3 from, glm::vec3 to, double dt) {
    // At 0.05 s a frame the fraction is 0.25, so a scale of 0.2 growing towards 1.0 becomes 0.4.
    const float t = static_cast<float>(std::min(1.0, 5.0 * dt));
    return from + (to - from) * t;
}

}  // namespace

PoliceCars* store::shown() {
    // Tested against the list and not the kind's `top`, because the list comes from the scene and
    // may be shorter.
    if (SeclectedCarIndex < 0 || SeclectedCarIndex >= static_cast<int>(Cars.size())) return nullptr;
    return &Cars[static_cast<std::size_t>(SeclectedCarIndex)];
}

void store::on_enable() {
    // SelectCar shrinks only the vehicles it hides, so the one left on display is set back here to
    // grow again at each opening.
    if (PoliceCars* car = shown()) {
        car->Car->set_local_scale(point1->local_scale());
        car->Car->set_euler_angles(stage_facing);
    }
    // Vehicle 0 of both kinds is everyone's, whichever store opens.
    engine::store().set_int(game::item_key(game::keys::PurchasedCar, 0), 1);
    engine::store().set_int(game::item_key(game::keys::PurchasedHeli, 0), 1);
    // Comes after the two marks above, as the purchase check inside SelectCar reads them. Without
    // a kind no selection is loaded and the index stays as it was.
    if (const Kind* kind = kind_of_mode()) SelectCar(engine::store().get_int(kind->selection_key));
    // SelectCar does not touch the arrows, so they are set here to fit the index just loaded.
    leftrightcheck();
}

// Displays a vehicle without saving it; step() does the saving. An index off the list is logged
// and kept, which hides every model and leaves the card and price unchanged.
void store::SelectCar(int CarNumber) {
    SeclectedCarIndex = CarNumber;
    isCarMove = true;
    if (CarNumber < 0 || CarNumber >= static_cast<int>(Cars.size())) {
        engine::log_warning("store on " + object()->name() + ": vehicle " +
                            std::to_string(CarNumber) + " is not on its list of " +
                            std::to_string(Cars.size()));
    }
    for (std::size_t i = 0; i < Cars.size(); ++i) {
        engine::SceneObject* model = Cars[i].Car.operator->();
        if (static_cast<int>(i) == CarNumber) {
            model->set_active(true);
        } else {
            model->set_active(false);
            // Back to the starting scale, so that a vehicle grows from small whenever it is next
            // chosen.
            model->set_local_scale(point1->local_scale());
        }
        model->set_euler_angles(stage_facing);
    }
    // The dots run over their own list, so its length need not match Cars; an index past its end
    // simply leaves every dot off.
    for (std::size_t i = 0; i < orange_dots.size(); ++i)
        orange_dots[i]->set_active(static_cast<int>(i) == CarNumber);
    CarPurChaseCheck();
}

void store::leftButton() {
    step(-1);
}

void store::RightButton() {
    step(+1);
}

void store::step(int by) {
    const int n = SeclectedCarIndex + by;
    // The arrows close the ends; a step past them (a call by name) is refused, not wrapped.
    const Kind* kind = kind_of_mode();
    const int listed = static_cast<int>(Cars.size()) - 1;
    // For 14 listed cars this is min(13, 13) = 13; for a list of three helicopters it is min(3, 2)
    // = 2. Without a kind the list alone sets the limit.
    const int last = kind ? std::min(kind->top, listed) : listed;
    if (n < 0 || n > last) {
        engine::log_info("store: no vehicle " + std::to_string(n) + " to step to");
        return;
    }
    SelectCar(n);
    // Each kind has its own key, so browsing helicopters leaves the chosen car alone.
    if (kind) engine::store().set_int(kind->selection_key, n);
    // Both arrows rest until the check re-opens the ones that lead somewhere.
    schedule("leftrightcheck", 0.35);
    // on_frame does not touch the arrows, so they stay closed to presses until the scheduled check
    // runs 0.35 s later.
    leftbtn->get_component<engine::Button>()->interactable = false;
    rightbtn->get_component<engine::Button>()->interactable = false;
}

// `activate` can only show an arrow, never hide it; false leaves its visibility as it is.
void store::set_arrow(const engine::ObjectRef& arrow, bool interactable, bool activate) {
    if (auto* button = arrow->get_component<engine::Button>()) button->interactable = interactable;
    if (activate) arrow->set_active(true);
}

void store::leftrightcheck() {
    const Kind* kind = kind_of_mode();
    if (!kind) return;
    // The end is the kind's last index, 13 or 3. There the right arrow closes and the left one
    // opens; at 0 it is the reverse, and in between both are open.
    if (SeclectedCarIndex == kind->top) {
        set_arrow(rightbtn, false, false);
        set_arrow(leftbtn, true, true);
    } else if (SeclectedCarIndex == 0) {
        set_arrow(leftbtn, false, false);
        set_arrow(rightbtn, true, true);
    } else {
        set_arrow(leftbtn, true, false);
        set_arrow(rightbtn, true, false);
    }
}

void store::CarPurChaseCheck() {
    const Kind* kind = kind_of_mode();
    if (!kind) return;
    engine::ProgressStore& progress = engine::store();
    int owned = 0;
    // Stops at the first vehicle not owned. With helicopters 0 to 3 owned the count reaches 4,
    // which is above `top` and sets the flag; with only 0 and 2 owned it stops at 1.
    while (owned <= kind->top && progress.get_int(game::item_key(kind->owned_prefix, owned)) == 1)
        ++owned;
    if (owned > kind->top) progress.set_int(kind->all_owned_key, 1);

    // Looked up after the count, so the all-owned flag is brought up to date even when the index
    // is off the list.
    PoliceCars* car = shown();
    if (!car) return;
    const bool is_owned =
        progress.get_int(game::item_key(kind->owned_prefix, SeclectedCarIndex)) == 1;
    select_->object()->set_active(is_owned);
    buy->object()->set_active(!is_owned);
    CarProperty->picture = car->CarProperties;
    CarsPrice->text = is_owned ? "Owned" : std::to_string(car->CarPrice);
}

void store::PurchaseCar() {
    const Kind* kind = kind_of_mode();
    PoliceCars* car = shown();
    // Both are needed: the kind names the ownership key and the record holds the price.
    if (!kind || !car) {
        engine::log_warning("store on " + object()->name() + ": nothing to buy (mode " +
                            std::to_string(engine::store().get_int(game::keys::mode)) +
                            ", vehicle " + std::to_string(SeclectedCarIndex) + ")");
        return;
    }
    engine::ProgressStore& progress = engine::store();
    // Nothing is marked as owned until the payment has gone through; a refusal ends the method
    // after showing the notice for a second.
    if (!game::cash::pay(car->CarPrice)) {
        notEnoughCash->set_active(true);
        schedule("HideNoEnoughCash", 1.0);
        return;
    }
    engine::log_info("Purchase");
    // The kind's prefix decides what is bought: index 2 marks helicopter 2 in a sniper mode and
    // car 2 in a chase mode.
    progress.set_int(game::item_key(kind->owned_prefix, SeclectedCarIndex), 1);
    car->isPurchased = true;
    TotalCash->text = std::to_string(progress.get_int(game::keys::TotalCash));
    // Reads the key just written, so it must stay after it; this is what replaces buy with select
    // and the price with "Owned".
    CarPurChaseCheck();
}

void store::HideNoEnoughCash() {
    notEnoughCash->set_active(false);
    cancel("HideNoEnoughCash");
}

// The key is fixed here, as in SelectedHeli, whereas step() takes it from the mode; the caller has
// to pick the method that fits the list on show.
void store::SelectedCar() {
    engine::store().set_int(game::keys::SelectedCar, SeclectedCarIndex);
}

void store::SelectedHeli() {
    engine::store().set_int(game::keys::SelectedHeli, SeclectedCarIndex);
}

void store::CarMove() {
    isCarMove = true;
}

void store::on_frame() {
    TotalCash->text = std::to_string(engine::store().get_int(game::keys::TotalCash));
    if (isCarMove) {
        if (PoliceCars* car = shown()) {
            engine::SceneObject* model = car->Car.operator->();
            // Moves the scale and not the position. At full size the gap is zero, so the flag can
            // stay up without changing the model.
            model->set_local_scale(approach(model->local_scale(), point2->local_scale(),
                                            engine::world().delta_time()));
        }
    }
    // The bound depends on the kind: an index of 9 stays 9 for cars but becomes 3 for helicopters.
    // Without a kind it is not clamped.
    if (const Kind* kind = kind_of_mode())
        SeclectedCarIndex = std::clamp(SeclectedCarIndex, 0, kind->top);
}

// leftrightcheck and HideNoEnoughCash are also scheduled by these strings, so a rename must change
// both places.
void store::describe(engine::Describe<store>& d) {
    d.field("point1", &store::point1)
        .field("point2", &store::point2)
        .field("CarProperty", &store::CarProperty)
        .field("CarsPrice", &store::CarsPrice)
        .field("Cars", &store::Cars)
        .field("orange_dots", &store::orange_dots)
        .field("isCarMove", &store::isCarMove)
        .field("SeclectedCarIndex", &store::SeclectedCarIndex)
        .field("buy", &store::buy)
        .field("select_", &store::select_)
        .field("leftbtn", &store::leftbtn)
        .field("rightbtn", &store::rightbtn)
        .field("TotalCash", &store::TotalCash)
        .field("notEnoughCash", &store::notEnoughCash)
        .operation("SelectCar", &store::SelectCar)
        .operation("leftButton", &store::leftButton)
        .operation("RightButton", &store::RightButton)
        .operation("leftrightcheck", &store::leftrightcheck)
        .operation("CarPurChaseCheck", &store::CarPurChaseCheck)
        .operation("PurchaseCar", &store::PurchaseCar)
        .operation("HideNoEnoughCash", &store::HideNoEnoughCash)
        .operation("SelectedCar", &store::SelectedCar)
        .operation("SelectedHeli", &store::SelectedHeli)
        .operation("CarMove", &store::CarMove);
}
