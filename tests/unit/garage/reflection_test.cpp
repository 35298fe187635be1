// Scene files and the console reach the garage screens by name: the field names, in the
// order the screens declare them, and the vehicle records written as lists of fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/registry.hpp"
#include "game/frontend/TruckSelection.hpp"
#include "game/frontend/store.hpp"

namespace {

// Keeps the order of type.fields, so the comparisons below check declaration order as well as
// spelling.
std::vector<std::string> field_names(const engine::TypeInfo& type) {
    std::vector<std::string> names;
    for (const engine::FieldInfo& f : type.fields) names.push_back(f.name);
    return names;
}

// These strings are the keys by which scenes set the fields, so the odd spellings count. Renaming
// or moving a field in either screen fails here.
TEST(GarageReflection, FieldsAreNamedAsTheScenesNameThem) {
    EXPECT_EQ(engine::type_of<store>().name, "store");
    EXPECT_EQ(
        field_names(engine::type_of<store>()),
        (std::vector<std::string>{"point1", "point2", "CarProperty", "CarsPrice", "Cars",
                                  "orange_dots", "isCarMove", "SeclectedCarIndex", "buy", "select_",
                                  "leftbtn", "rightbtn", "TotalCash", "notEnoughCash"}));
    // Much the same layout as the store, but with truck names and no counterpart to orange_dots.
    EXPECT_EQ(
        field_names(engine::type_of<TruckSelection>()),
        (std::vector<std::string>{"point1", "point2", "TruckProperties", "TruckPrice", "Trucks_",
                                  "isTruckMove", "SeclectedTruckIndex", "buy", "select_", "leftbtn",
                                  "rightbtn", "TotalCash", "notEnoughCash"}));
}

TEST(GarageReflection, VehicleListsAreWrittenAsRecords) {
    // Made without a world or an owning object, because setting a field through its type needs
    // only the component itself.
    store shop;
    const engine::FieldInfo* cars = engine::type_of<store>().field("Cars");
    ASSERT_NE(cars, nullptr);
    std::string error;
    // Each record becomes one vehicle and may leave fields out: neither of these gives
    // isPurchased, and the list is still accepted.
    const engine::Value list =
        engine::ValueList{engine::ValueRecord{{"CarPrice", 0}, {"CarProperties", "card0"}},
                          engine::ValueRecord{{"CarPrice", 5000}, {"CarProperties", "card1"}}};
    ASSERT_TRUE(cars->set(&shop, list, error)) << error;
    // Must be an ASSERT, since the lines after it index element 1 and would read past the end of a
    // shorter list.
    ASSERT_EQ(shop.Cars.size(), 2u);
    EXPECT_EQ(shop.Cars[1].CarPrice, 5000);
    EXPECT_EQ(shop.Cars[1].CarProperties, "card1");

    // A misspelt record field is refused with its element and name.
    const engine::Value bad = engine::ValueList{engine::ValueRecord{{"Price", 10}}};
    // Only the refusal and its message are checked, not what Cars holds afterwards.
    EXPECT_FALSE(cars->set(&shop, bad, error));
    EXPECT_NE(error.find("element 0"), std::string::npos) << error;
    EXPECT_NE(error.find("Price"), std::string::npos) << error;

    TruckSelection trucks;
    const engine::FieldInfo* list_field = engine::type_of<TruckSelection>().field("Trucks_");
    ASSERT_NE(list_field, nullptr);
    // Covers a flag beside a number in one record, on the other screen's own record type.
    ASSERT_TRUE(list_field->set(
        &trucks,
        engine::ValueList{engine::ValueRecord{{"TruckPrice", 30000}, {"isPurchased", true}}},
        error))
        << error;
    EXPECT_EQ(trucks.Trucks_.at(0).TruckPrice, 30000);
    EXPECT_TRUE(trucks.Trucks_.at(0).isPurchased);
}

}  // namespace
