// The truck selection on a hand-built stage: opening, browsing with arrows refreshed every
// frame, the closed ends, buying and the not-enough-cash message, the all-owned flag, and
// the truck sliding in from the first stage point.
#include "game/frontend/TruckSelection.hpp"

#include <glm/geometric.hpp>

#include "game/core/Keys.hpp"
#include "garage_world.hpp"

namespace garage_test {
namespace {

// Saved values go into the store with put, build() assembles the stage with its panel switched
// off, and open() switches it on, so the screen meets finished wiring and a seeded store. Tests
// then click buttons or run frames and compare widgets, models and stored keys with what they
// expect. This price table, indexed by truck, feeds both the screen and the expected labels.
const std::vector<int> truck_prices{0, 10000, 20000, 30000};

class TruckSelectionTest : public GarageWorld {
protected:
    void build() {
        engine::register_type<TruckSelection>();  // buttons find it by name
        world->begin_build();
        panel = world->create_object("truck panel");
        panel->set_active(false);
        w = build_widgets(panel);
        screen = panel->add_component<TruckSelection>();
        screen->point1 = w.point1;
        screen->point2 = w.point2;
        screen->TruckProperties = w.card;
        screen->TruckPrice = w.price;
        screen->TotalCash = w.cash;
        screen->buy = w.buy;
        screen->select_ = w.select;
        screen->leftbtn = w.left->object();
        screen->rightbtn = w.right->object();
        screen->notEnoughCash = w.message;
        bind(w.buy, "TruckSelection", "PurchaseTruck");
        bind(w.select, "TruckSelection", "SelectedTruck");
        bind(w.left, "TruckSelection", "leftButton");
        bind(w.right, "TruckSelection", "RightButton");
        for (std::size_t i = 0; i < truck_prices.size(); ++i) {
            engine::SceneObject* model = world->create_object("truck" + std::to_string(i), panel);
            models.push_back(model);
            // Ownership starts false for every truck, even the first, so a truck shown as owned
            // got that from the screen and the store, not from this setup.
            screen->Trucks_.push_back(
                Trucks{model, "card" + std::to_string(i), truck_prices[i], false});
        }
        world->end_build();
    }
    void open() { panel->set_active(true); }
    // These parts must agree: truck 2 unowned means only models[2] active, "card2", "20000", buy
    // shown and select hidden; once owned, the label reads "Ready" and the two buttons swap.
    void expect_shows(int index, bool owned) {
        SCOPED_TRACE("truck " + std::to_string(index));
        EXPECT_EQ(screen->SeclectedTruckIndex, index);
        for (int i = 0; i < static_cast<int>(models.size()); ++i)
            EXPECT_EQ(models[i]->active_self(), i == index) << "model " << i;
        EXPECT_EQ(w.card->picture, "card" + std::to_string(index));
        EXPECT_EQ(w.price->text, owned ? "Ready" : std::to_string(truck_prices[index]));
        EXPECT_EQ(w.select->object()->active_self(), owned);
        EXPECT_EQ(w.buy->object()->active_self(), !owned);
    }
    void expect_arrows(bool left, bool right) {
        EXPECT_EQ(w.left->interactable, left);
        EXPECT_EQ(w.right->interactable, right);
    }

    Widgets w;
    TruckSelection* screen = nullptr;
    // Position here is the truck index. build() appends, so a test that builds twice must clear
    // the list first, or the indices would reach pointers from the torn-down stage.
    std::vector<engine::SceneObject*> models;
};

TEST_F(TruckSelectionTest, FreshInstallOwnsTruckZeroAndShowsItReady) {
    build();
    lines();
    open();
    EXPECT_TRUE(logged("selection"));
    EXPECT_EQ(get("PurchasedTruck0"), 1);
    EXPECT_EQ(get("PurchasedTruck1"), 0);
    expect_shows(0, true);
    // Comes in from the first stage point, turned to face the stage.
    EXPECT_EQ(models[0]->position(), w.point1->position());
    const glm::vec3 facing = models[0]->forward();
    EXPECT_NEAR(facing.x, -0.7071f, 1e-3f);
    EXPECT_NEAR(facing.z, -0.7071f, 1e-3f);
    world->frame(0.01);
    expect_arrows(false, true);
}

TEST_F(TruckSelectionTest, BrowsingWritesTheSelectionAtOnceAndTheArrowsFollowEachFrame) {
    // Seeded so that a truck screen writing to the car's key would be caught by the last check
    // here.
    put("SelectedCar", 5);
    build();
    open();
    world->frame(0.01);
    w.right->click();
    EXPECT_EQ(get("SelectedTruck"), 1);  // unowned, and selected all the same
    expect_shows(1, false);
    world->frame(0.01);  // no rest: the next frame opens both arrows
    expect_arrows(true, true);
    // Two clicks with no frame between them: the right arrow is still open from the last refresh,
    // so both land and the index goes from 1 to 3.
    w.right->click();
    w.right->click();
    world->frame(0.01);
    EXPECT_EQ(get("SelectedTruck"), 3);
    expect_arrows(true, false);
    w.left->click();
    world->frame(0.01);
    EXPECT_EQ(get("SelectedTruck"), 2);
    expect_shows(2, false);
    EXPECT_EQ(get("SelectedCar"), 5);
}

TEST_F(TruckSelectionTest, TheEndsAreClosed) {
    struct Case {
        int at;
        bool right;
    };
    for (const Case& c : {Case{0, false}, Case{3, true}}) {
        SCOPED_TRACE("at " + std::to_string(c.at));
        // The framework runs SetUp once per test, so each case has to replace the stage by hand
        // before seeding its own values.
        TearDown();
        SetUp();
        models.clear();
        put("SelectedTruck", c.at);
        build();
        open();
        world->frame(0.01);
        EXPECT_FALSE((c.right ? w.right : w.left)->click());
        EXPECT_TRUE((c.right ? w.left : w.right)->interactable);
        // A direct call bypasses the button's interactable check, so the method's own bound must
        // keep the index at 0 or 3.
        c.right ? screen->RightButton() : screen->leftButton();  // by name: refused too
        EXPECT_EQ(screen->SeclectedTruckIndex, c.at);
        EXPECT_EQ(get("SelectedTruck"), c.at);
    }
}

TEST_F(TruckSelectionTest, BuyingNeedsABalanceOfAtLeastThePrice) {
    struct Case {
        int cash;
        bool bought;
    };
    // Truck 2 costs 20000: the exact sum buys it and leaves 0, while 19999 is one short and must
    // change neither balance nor ownership.
    for (const Case& c : {Case{20000, true}, Case{19999, false}}) {
        SCOPED_TRACE("cash " + std::to_string(c.cash));
        TearDown();
        SetUp();
        models.clear();
        put("TotalCash", c.cash);
        put("SelectedTruck", 2);
        build();
        open();
        world->frame(0.01);
        lines();
        w.buy->click();
        EXPECT_EQ(logged("Purchase"), c.bought);
        EXPECT_EQ(get("TotalCash"), c.bought ? 0 : c.cash);
        EXPECT_EQ(get("PurchasedTruck2"), c.bought ? 1 : 0);
        EXPECT_EQ(screen->Trucks_[2].isPurchased, c.bought);
        expect_shows(2, c.bought);
        EXPECT_EQ(get("SelectedTruck"), 2);
        EXPECT_EQ(w.message->active_self(), !c.bought);
        // No frame has run since the click, so the purchase itself has to refresh the label.
        if (c.bought) {
            EXPECT_EQ(w.cash->text, "0");
        }
        // The two runs put the checks on either side of one second: the refusal message is still
        // up at 0.98 s and gone by 1.02 s.
        run(0.98);
        EXPECT_EQ(w.message->active_self(), !c.bought);
        run(0.04);
        EXPECT_FALSE(w.message->active_self());
    }
}

TEST_F(TruckSelectionTest, BuyingTheFourthTruckSetsTheAllOwnedFlag) {
    struct Case {
        int gap;  // a truck left unowned; -1 for none
        int want;
    };
    for (const Case& c : {Case{-1, 1}, Case{1, 0}}) {
        SCOPED_TRACE("gap " + std::to_string(c.gap));
        TearDown();
        SetUp();
        models.clear();
        // Truck 0 is owned from the first opening and truck 3 is bought below, so only 1 and 2
        // need seeding. With gap 1, truck 1 is still missing after the purchase and the flag stays
        // 0.
        for (int i = 1; i < 3; ++i)
            if (i != c.gap) put(game::item_key("PurchasedTruck", i), 1);
        put("TotalCash", 30000);
        put("SelectedTruck", 3);
        build();
        open();
        EXPECT_EQ(get("alltrucksunlock"), 0);
        w.buy->click();
        EXPECT_EQ(get("PurchasedTruck3"), 1);
        EXPECT_EQ(get("alltrucksunlock"), c.want);
    }
}

TEST_F(TruckSelectionTest, TheTruckSlidesInAndTheCashLabelFollowsTheStore) {
    put("SelectedTruck", 1);
    build();
    open();
    run(1.0, 0.1);
    EXPECT_NEAR(glm::distance(models[1]->position(), w.point2->position()), 0.0f, 1e-3f);
    // Reopened, the truck on display starts again from the first point.
    panel->set_active(false);
    open();
    EXPECT_EQ(models[1]->position(), w.point1->position());
    // Written straight to the store, past the screen, so the label can match only if a frame reads
    // the balance again.
    put("TotalCash", 777);
    // Each frame closes min(1, 5 × frame time) of the gap to the display point.
    world->frame(0.1);
    EXPECT_NEAR(glm::distance(models[1]->position(), glm::vec3(5, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(w.cash->text, "777");
    // 5 × 0.5 is 2.5, held to 1, so the truck lands on the display point instead of overshooting.
    world->frame(0.5);
    EXPECT_NEAR(glm::distance(models[1]->position(), w.point2->position()), 0.0f, 1e-6f);
    // Stepping on sends the last one back to the start.
    w.right->click();
    EXPECT_EQ(models[1]->position(), w.point1->position());
}

}  // namespace
}  // namespace garage_test
