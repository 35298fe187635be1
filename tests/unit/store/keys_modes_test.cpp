/*
 * These tests pin down the game's shared constants and small rule functions by comparing them with
 * values spelled out here by hand. The key tests cover the table of store keys and the way an
 * index is joined to a prefix. The mode tests go from sorting a mode number into chase or sniper,
 * through the ladder looked up for it, to the unlock count that ladder gives after a win. The tag
 * test covers the fixed tag strings. Nothing is shared between tests, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/core/Keys.hpp"
#include "game/core/Modes.hpp"

namespace {

TEST(Keys, TableHoldsExactlyTheGameKeys) {
    // Written out independently of Keys.hpp: a misspelt constant would orphan players' data.
    std::vector<std::string> want = {"mode",
                                     "view",
                                     "Simulation_lvl",
                                     "Simulation_lvl_night",
                                     "Shooting_lvl",
                                     "Shooting_lvl_night",
                                     "Unlock_Simulation",
                                     "Unlock_Simulation_night",
                                     "Unlock_shooting",
                                     "Unlock_shooting_night",
                                     "SimulationNightUnlocked",
                                     "ShootingDayUnlocked",
                                     "ShootingNightUnlocked",
                                     "TotalCash",
                                     "SelectedCar",
                                     "SelectedHeli",
                                     "SelectedTruck",
                                     "PurchasedCar",
                                     "PurchasedHeli",
                                     "PurchasedTruck",
                                     "allCarsunlock",
                                     "allHelisunlock",
                                     "alltrucksunlock",
                                     "Night_Unlock",
                                     "SelectedGraphics",
                                     "auto",
                                     "controls",
                                     "Sounds",
                                     "volume",
                                     "volumeFIRST",
                                     "Siren",
                                     "sound",
                                     "musicno",
                                     "GetReward",
                                     "unlockmode"};
    std::vector<std::string> have(game::keys::all.begin(), game::keys::all.end());
    // Both lists are sorted because only the contents matter, not the order in the table. They
    // stay vectors rather than sets, so a key listed twice in the table also fails the comparison.
    std::sort(want.begin(), want.end());
    std::sort(have.begin(), have.end());
    EXPECT_EQ(have, want);
}

TEST(Keys, ItemKeyAppendsThePlainDecimalIndex) {
    struct Case {
        std::string_view prefix;
        int index;
        const char* want;
    };
    // The two-digit rows matter as much as the others: index 13 must give "PurchasedCar13", with
    // no padding or separator, and index 0 still gets its digit.
    const Case cases[] = {
        {game::keys::PurchasedCar, 0, "PurchasedCar0"},
        {game::keys::PurchasedCar, 1, "PurchasedCar1"},
        {game::keys::PurchasedCar, 13, "PurchasedCar13"},
        {game::keys::PurchasedHeli, 3, "PurchasedHeli3"},
        {game::keys::PurchasedTruck, 10, "PurchasedTruck10"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::item_key(c.prefix, c.index), c.want);
}

TEST(Modes, CodesSplitIntoChaseAndSniper) {
    struct Case {
        int mode;
        bool chase, sniper;
    };
    // Modes 1 and 2 are chase, 3 and 4 are sniper. The rows 0, 5 and -1 lie just outside that
    // range and must be neither, so a plain comparison such as "below 3" would not pass.
    const Case cases[] = {{0, false, false}, {1, true, false},  {2, true, false},  {3, false, true},
                          {4, false, true},  {5, false, false}, {-1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(game::is_chase(c.mode), c.chase);
        EXPECT_EQ(game::is_sniper(c.mode), c.sniper);
    }
}

TEST(Modes, OnlyViewOneIsDay) {
    EXPECT_TRUE(game::is_day(1));
    // Day is an exact match with 1, not a test for nonzero: 2, 3 and -1 all have to come out
    // false.
    for (int v : {0, 2, 3, -1}) EXPECT_FALSE(game::is_day(v)) << v;
}

TEST(Modes, EachModeHasItsOwnLadder) {
    struct Case {
        int mode;
        const char* level_key;
        const char* unlock_key;
        int last_level, unlock_bound, level_count;
        const char* opens_flag;
    };
    // In each row the numbers hang together: levels count from 0, so 12 levels end at 11, and
    // unlock_bound is one less again, 10. The sniper rows follow the same pattern with 10, 9 and
    // 8. Change the three together.
    const Case cases[] = {
        {1, "Simulation_lvl", "Unlock_Simulation", 11, 10, 12, "SimulationNightUnlocked"},
        {2, "Simulation_lvl_night", "Unlock_Simulation_night", 11, 10, 12, "ShootingDayUnlocked"},
        {3, "Shooting_lvl", "Unlock_shooting", 9, 8, 10, "ShootingNightUnlocked"},
        {4, "Shooting_lvl_night", "Unlock_shooting_night", 9, 8, 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const game::Ladder* l = game::ladder_for_mode(c.mode);
        // This has to be an ASSERT, since the lines below dereference the pointer.
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->mode, c.mode);
        EXPECT_EQ(l->level_key, c.level_key);
        EXPECT_EQ(l->unlock_key, c.unlock_key);
        EXPECT_EQ(l->last_level, c.last_level);
        EXPECT_EQ(l->unlock_bound, c.unlock_bound);
        EXPECT_EQ(l->level_count, c.level_count);
        EXPECT_EQ(l->opens_flag, c.opens_flag);
    }
    // A mode without a ladder gives a null pointer, so callers have to check the result before
    // using it for a mode outside 1 to 4.
    for (int m : {0, 5, -1}) EXPECT_EQ(game::ladder_for_mode(m), nullptr) << m;
}

TEST(Modes, WinningTheHighestOpenLevelOpensTheNext) {
    struct Case {
        int mode, level, unlock, want;
    };
    // The count grows by one only when the level won equals the current count and the count is not
    // above unlock_bound. For mode 1 the bound is 10, so 10 becomes 11 while 11 stays 11; for mode
    // 3 the bound is 8, so 8 becomes 9 and stops there.
    const Case cases[] = {
        {1, 3, 7, 7},     // an earlier level changes nothing
        {1, 7, 7, 8},     // the highest open level opens the next
        {1, 0, 0, 1},     // the demo level of a fresh install
        {1, 10, 10, 11},  // the bound itself still grows
        {1, 11, 11, 11},  // past the bound: the chase count tops out at 11
        {2, 11, 11, 11}, {3, 8, 8, 9}, {3, 9, 9, 9},  // the sniper count tops out at 9
        {4, 9, 9, 9},    {3, 2, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.mode << " level " << c.level << " unlock " << c.unlock);
        EXPECT_EQ(game::advanced_unlock(*game::ladder_for_mode(c.mode), c.level, c.unlock), c.want);
    }
}

TEST(Tags, BikeSlotsAreNumberedFromOne) {
    for (std::size_t i = 0; i < game::tags::bikes.size(); ++i) {
        // The array index starts at 0 but the name at 1, so bikes[0] must be "bike1".
        EXPECT_EQ(game::tags::bikes[i], "bike" + std::to_string(i + 1));
    }
    const std::set<std::string_view> others{game::tags::Player,
                                            game::tags::demobike,
                                            game::tags::trafic,
                                            game::tags::public_,
                                            game::tags::props,
                                            game::tags::finish,
                                            game::tags::policeofficertrig,
                                            game::tags::disablePoliceman};
    // Comparing sets also catches two constants with the same text: they would collapse into one
    // entry and leave the set smaller than the eight names expected.
    EXPECT_EQ(others,
              (std::set<std::string_view>{"Player", "demobike", "trafic", "public", "props",
                                          "finish", "policeofficertrig", "disablePoliceman"}));
}

}  // namespace
