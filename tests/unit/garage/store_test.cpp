// The vehicle store on a hand-built garage: opening, browsing, the arrows' rest and the
// closed ends, buying and the not-enough-cash message, the all-owned flags, and the
// per-frame cash label and growth of the vehicle on display.
#include "game/frontend/store.hpp"

#include "game/core/Keys.hpp"
#include "garage_world.hpp"

namespace garage_test {
namespace {

struct Garage {
    const char* name;
    int mode;
    const std::vector<int>* prices;
    const char* owned_prefix;
    const char* selection_key;
    const char* other_selection_key;
    const char* all_owned_key;
};
const Garage car_store{
    "cars", 1, &car_prices, "PurchasedCar", "SelectedCar", "SelectedHeli", "allCarsunlock"};
const Garage night_car_store{
    "cars at night", 2, &car_prices, "PurchasedCar", "SelectedCar", "SelectedHeli",
    "allCarsunlock"};
const Garage heli_store{
    "helicopters",   3, &heli_prices, "PurchasedHeli", "SelectedHeli", "SelectedCar",
    "allHelisunlock"};
const Garage night_heli_store{
    "helicopters at night", 4, &heli_prices, "PurchasedHeli", "SelectedHeli", "SelectedCar",
    "allHelisunlock"};
const Garage all_garages[] = {car_store, night_car_store, heli_store, night_heli_store};

std::string owned_key(const Garage& g, int i) {
    return game::item_key(g.owned_prefix, i);
}

class StoreTest : public GarageWorld {
protected:
    // A store panel for `g`, built and left closed; the mode is stored so it knows its kind.
    void build(const Garage& g) {
        engine::register_type<store>();  // buttons find it by name
        put("mode", g.mode);
        world->begin_build();
        panel = world->create_object("store panel");
        panel->set_active(false);
        w = build_widgets(panel);
        shop = panel->add_component<store>();
        shop->point1 = w.point1;
        shop->point2 = w.point2;
        shop->CarProperty = w.card;
        shop->CarsPrice = w.price;
        shop->TotalCash = w.cash;
        shop->buy = w.buy;
        shop->select_ = w.select;
        shop->leftbtn = w.left->object();
        shop->rightbtn = w.right->object();
        shop->notEnoughCash = w.message;
        // Bound as the menu scene binds them.
        bind(w.buy, "store", "PurchaseCar");
        bind(w.select, "store", g.selection_key);
        bind(w.left, "store", "leftButton");
        bind(w.right, "store", "RightButton");
        models.clear();
        dots.clear();
        for (std::size_t i = 0; i < g.prices->size(); ++i) {
            engine::SceneObject* model = world->create_object("vehicle" + std::to_string(i), panel);
            model->set_local_scale(glm::vec3(1.0f));
            models.push_back(model);
            dots.push_back(world->create_object("dot" + std::to_string(i), panel));
            shop->Cars.push_back(
                PoliceCars{model, "card" + std::to_string(i), (*g.prices)[i], false});
            shop->orange_dots.push_back(dots.back());
        }
        world->end_build();
    }
    void open() { panel->set_active(true); }
    // What the screen shows of the vehicle on display, and which vehicle it is.
    void expect_shows(int index, bool owned, const Garage& g) {
        SCOPED_TRACE(std::string(g.name) + ", vehicle " + std::to_string(index));
        EXPECT_EQ(shop->SeclectedCarIndex, index);
        for (int i = 0; i < static_cast<int>(models.size()); ++i) {
            EXPECT_EQ(models[i]->active_self(), i == index) << "model " << i;
            EXPECT_EQ(dots[i]->active_self(), i == index) << "dot " << i;
        }
        EXPECT_EQ(w.card->picture, "card" + std::to_string(index));
        EXPECT_EQ(w.price->text, owned ? "Owned" : std::to_string((*g.prices)[index]));
        EXPECT_EQ(w.select->object()->active_self(), owned);
        EXPECT_EQ(w.buy->object()->active_self(), !owned);
    }
    void expect_arrows(bool left, bool right) {
        EXPECT_EQ(w.left->interactable, left);
        EXPECT_EQ(w.right->interactable, right);
    }

    Widgets w;
    store* shop = nullptr;
    std::vector<engine::SceneObject*> models, dots;
};

TEST_F(StoreTest, FreshInstallOwnsVehicleZeroOfBothKindsAndShowsItOwned) {
    for (const Garage& g : all_garages) {
        SCOPED_TRACE(g.name);
        TearDown();
        SetUp();
        build(g);
        ASSERT_EQ(get("PurchasedCar0"), 0);
        open();
        EXPECT_EQ(get("PurchasedCar0"), 1);
        EXPECT_EQ(get("PurchasedHeli0"), 1);
        EXPECT_EQ(get(owned_key(g, 1)), 0);
        expect_shows(0, true, g);
        expect_arrows(false, true);
        EXPECT_TRUE(w.right->object()->active_self());
        // Starts small, rotated to face the stage.
        EXPECT_EQ(models[0]->local_scale(), glm::vec3(0.2f));
        EXPECT_NEAR(models[0]->euler_angles().y, 90.0f, 1e-3f);
    }
}

TEST_F(StoreTest, OpeningShowsTheStoredSelectionOfItsKindOwnedOrNot) {
    // Each selection key holds a different index, so reading the wrong one shows.
    put("SelectedCar", 2);
    put("SelectedHeli", 1);
    put("PurchasedCar2", 1);
    build(car_store);
    open();
    expect_shows(2, true, car_store);
    expect_arrows(true, true);

    TearDown();
    SetUp();
    put("SelectedCar", 2);
    put("SelectedHeli", 1);
    build(heli_store);
    open();
    expect_shows(1, false, heli_store);
}

TEST_F(StoreTest, WithNoModeChosenOpeningOnlyMarksVehicleZeroOwned) {
    Garage none = car_store;
    none.mode = 0;
    put("SelectedCar", 3);
    build(none);
    open();
    EXPECT_EQ(get("PurchasedCar0"), 1);
    EXPECT_EQ(get("PurchasedHeli0"), 1);
    EXPECT_EQ(shop->SeclectedCarIndex, 0);
    EXPECT_EQ(w.price->text, "");
    expect_arrows(true, true);
}

TEST_F(StoreTest, BrowsingWritesTheSelectionOfItsKindAtOnce) {
    for (const Garage& g : all_garages) {
        SCOPED_TRACE(g.name);
        TearDown();
        SetUp();
        put(g.other_selection_key, 2);
        build(g);
        open();
        shop->RightButton();
        EXPECT_EQ(get(g.selection_key), 1);  // unowned, and selected all the same
        expect_shows(1, false, g);
        shop->leftButton();
        EXPECT_EQ(get(g.selection_key), 0);
        expect_shows(0, true, g);
        EXPECT_EQ(get(g.other_selection_key), 2);
    }
}

TEST_F(StoreTest, ArrowsRestForAQuarterSecondAndMoreAfterAStep) {
    struct Case {
        int from, by;
        bool left_after, right_after;
    };
    // Onto the last car, onto the first, and into the middle.
    const Case cases[] = {{12, +1, true, false}, {1, -1, false, true}, {5, +1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " by " + std::to_string(c.by));
        TearDown();
        SetUp();
        put("SelectedCar", c.from);
        build(car_store);
        open();
        world->frame(0.01);
        (c.by > 0 ? w.right : w.left)->click();
        EXPECT_EQ(shop->SeclectedCarIndex, c.from + c.by);
        expect_arrows(false, false);
        // A tap while they rest does nothing.
        EXPECT_FALSE(w.right->click());
        EXPECT_EQ(shop->SeclectedCarIndex, c.from + c.by);
        run(0.34);
        expect_arrows(false, false);
        run(0.02);
        expect_arrows(c.left_after, c.right_after);
    }
}

TEST_F(StoreTest, TheEndsAreClosed) {
    struct Case {
        const Garage* g;
        int at;
        bool right;  // which arrow is pressed
    };
    const Case cases[] = {{&car_store, 0, false},
                          {&car_store, 13, true},
                          {&heli_store, 0, false},
                          {&heli_store, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.g->name) + " at " + std::to_string(c.at));
        TearDown();
        SetUp();
        put(c.g->selection_key, c.at);
        build(*c.g);
        open();
        // The arrow that leads nowhere is closed, the other open.
        EXPECT_EQ((c.right ? w.right : w.left)->interactable, false);
        EXPECT_EQ((c.right ? w.left : w.right)->interactable, true);
        EXPECT_FALSE((c.right ? w.right : w.left)->click());
        // Called by name past the end, the step is refused and nothing is written.
        c.right ? shop->RightButton() : shop->leftButton();
        EXPECT_EQ(shop->SeclectedCarIndex, c.at);
        EXPECT_EQ(get(c.g->selection_key), c.at);
        EXPECT_TRUE(models[static_cast<std::size_t>(c.at)]->active_self());
    }
}

TEST_F(StoreTest, EachFrameClampsTheIndexIntoTheListOfItsKind) {
    struct Case {
        const Garage* g;
        int set, want;
    };
    const Case cases[] = {{&car_store, 20, 13}, {&car_store, -4, 0}, {&heli_store, 7, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.g->name) + " set to " + std::to_string(c.set));
        TearDown();
        SetUp();
        build(*c.g);
        open();
        shop->SeclectedCarIndex = c.set;
        world->frame(0.01);
        EXPECT_EQ(shop->SeclectedCarIndex, c.want);
    }
}

TEST_F(StoreTest, ABalanceOfExactlyThePriceBuysTheVehicle) {
    for (const Garage& g : {car_store, heli_store}) {
        SCOPED_TRACE(g.name);
        TearDown();
        SetUp();
        const int price = (*g.prices)[1];
        put("TotalCash", price);
        build(g);
        open();
        shop->RightButton();
        lines();
        w.buy->click();
        EXPECT_TRUE(logged("Purchase"));
        EXPECT_EQ(get("TotalCash"), 0);
        EXPECT_EQ(get(owned_key(g, 1)), 1);
        EXPECT_TRUE(shop->Cars[1].isPurchased);
        EXPECT_EQ(w.cash->text, "0");
        expect_shows(1, true, g);
        // Buying leaves the selection where browsing put it.
        EXPECT_EQ(get(g.selection_key), 1);
        EXPECT_EQ(get(g.other_selection_key), 0);
        EXPECT_FALSE(w.message->active_self());
    }
}

TEST_F(StoreTest, APriceBelowZeroCannotWrapAFullBalance) {
    put("TotalCash", 2147483000);
    build(car_store);
    shop->Cars[1].CarPrice = -5000;  // a slip in the scene's data
    open();
    shop->RightButton();
    w.buy->click();
    EXPECT_EQ(get("TotalCash"), 2147483647);
    EXPECT_EQ(get("PurchasedCar1"), 1);
}

TEST_F(StoreTest, OneLessThanThePriceShowsTheMessageForOneSecondAndChangesNothing) {
    put("TotalCash", 9999);
    put("SelectedCar", 2);
    build(car_store);
    open();
    world->frame(0.01);
    lines();
    w.buy->click();
    EXPECT_TRUE(w.message->active_self());
    EXPECT_EQ(get("TotalCash"), 9999);
    EXPECT_EQ(get("PurchasedCar2"), 0);
    EXPECT_FALSE(shop->Cars[2].isPurchased);
    EXPECT_FALSE(logged("Purchase"));
    expect_shows(2, false, car_store);
    run(0.98);
    EXPECT_TRUE(w.message->active_self());
    run(0.04);
    EXPECT_FALSE(w.message->active_self());
}

TEST_F(StoreTest, TheFirstHidingOfTheMessageCancelsLaterOnes) {
    put("SelectedCar", 1);
    build(car_store);
    open();
    world->frame(0.01);
    shop->PurchaseCar();
    run(0.5);
    shop->PurchaseCar();  // a second tap while the message shows
    run(0.52);
    EXPECT_FALSE(w.message->active_self());
    EXPECT_FALSE(shop->is_scheduled("HideNoEnoughCash"));
    // Shown again later, it stays its full second: nothing left over hides it early.
    shop->PurchaseCar();
    run(0.98);
    EXPECT_TRUE(w.message->active_self());
}

TEST_F(StoreTest, BuyingTheLastUnownedVehicleSetsTheAllOwnedFlagOfItsKindOnly) {
    struct Case {
        const Garage* g;
        int gap;  // an index left unowned besides the one bought; -1 for none
        bool all_owned;
    };
    const Case cases[] = {{&car_store, -1, true},
                          {&car_store, 5, false},
                          {&heli_store, -1, true},
                          {&heli_store, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.g->name) + ", gap " + std::to_string(c.gap));
        TearDown();
        SetUp();
        const int last = static_cast<int>(c.g->prices->size()) - 1;
        for (int i = 1; i < last; ++i)
            if (i != c.gap) put(owned_key(*c.g, i), 1);
        put("TotalCash", 1'000'000);
        put(c.g->selection_key, last);
        build(*c.g);
        open();
        EXPECT_EQ(get(c.g->all_owned_key), 0);
        w.buy->click();
        EXPECT_EQ(get(owned_key(*c.g, last)), 1);
        EXPECT_EQ(get(c.g->all_owned_key), c.all_owned ? 1 : 0);
        // The helicopter store never writes the cars' flag, nor the car store the helicopters'.
        const char* other = c.g == &car_store ? "allHelisunlock" : "allCarsunlock";
        EXPECT_EQ(get(other), 0);
    }
}

TEST_F(StoreTest, TheCashLabelFollowsTheStoreEveryFrame) {
    build(car_store);
    open();
    put("TotalCash", 1234);
    world->frame(0.01);
    EXPECT_EQ(w.cash->text, "1234");
    put("TotalCash", 500);  // a reward paid from elsewhere
    world->frame(0.01);
    EXPECT_EQ(w.cash->text, "500");
}

TEST_F(StoreTest, ReopeningShowsTheStoredSelectionGrowingFromTheStartingScale) {
    put("PurchasedCar3", 1);
    build(car_store);
    open();
    for (int i = 0; i < 3; ++i) shop->RightButton();
    run(1.0, 0.1);
    EXPECT_NEAR(models[3]->local_scale().x, 1.0f, 0.01f);  // settled on the display scale
    panel->set_active(false);
    open();
    expect_shows(3, true, car_store);
    EXPECT_EQ(models[3]->local_scale(), glm::vec3(0.2f));
    // Each frame closes min(1, 5 × frame time) of the gap to the display scale.
    world->frame(0.1);
    EXPECT_NEAR(models[3]->local_scale().x, 0.6f, 1e-5f);
    world->frame(0.5);
    EXPECT_NEAR(models[3]->local_scale().x, 1.0f, 1e-6f);
    // The others wait at the starting scale.
    EXPECT_EQ(models[0]->local_scale(), glm::vec3(0.2f));
}

}  // namespace
}  // namespace garage_test
