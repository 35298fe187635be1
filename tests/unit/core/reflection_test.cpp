// Reflection: fields, properties and operations through the describe table, inherited by
// derived types whatever the order of their bases.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"

using namespace engine;

namespace {

struct Extra {  // a second base ahead of Component shifts the Component part
    virtual ~Extra() = default;
    int padding[4] = {1, 2, 3, 4};
};

class Surface : public Component {
public:
    int hits = 0;
    float strength = 1.0f;
    void Hit(int n) { hits += n; }
    float power() const { return strength * 2.0f; }
    void set_power(float p) { strength = p / 2.0f; }
    static void describe(Describe<Surface>& d) {
        d.field("hits", &Surface::hits)
            .property("power", &Surface::power, &Surface::set_power)
            .operation("Hit", &Surface::Hit);
    }
};

// Extra comes first, so the Component part does not start at the object's own address. Access to
// inherited members has to convert the pointer properly and not reuse the raw address.
class Armour : public Extra, public Surface {
public:
    std::string label = "vest";
    static void describe(Describe<Armour>& d) {
        d.inherit<Surface>().field("label", &Armour::label);
    }
};

TEST(Reflection, DerivedTypesInheritFieldsPropertiesAndOperations) {
    Engine world;
    Armour* a = world.create_object("a")->add_component<Armour>();
    const TypeInfo& t = a->type();
    ASSERT_NE(t.field("hits"), nullptr);
    ASSERT_NE(t.field("label"), nullptr);
    std::string error;
    // The cast moves the pointer to the Component part, which is what set receives and must turn
    // back into the type that owns the field.
    ASSERT_TRUE(t.field("hits")->set(static_cast<Component*>(a), Value(3), error)) << error;
    EXPECT_EQ(a->hits, 3);
    // A property is looked up like a field but runs its setter: 8 is stored as strength 4, and the
    // getter doubles it back to 8.
    ASSERT_TRUE(t.field("power")->set(static_cast<Component*>(a), Value(8.0), error)) << error;
    EXPECT_FLOAT_EQ(a->strength, 4.0f);
    EXPECT_TRUE(values_equal(t.field("power")->get(static_cast<const Component*>(a)), Value(8.0)));
    t.operation("Hit")->invoke(*a, Value(2));
    EXPECT_EQ(a->hits, 5);
    // Text is refused for an integer field, and the error must name the kind that was expected.
    EXPECT_FALSE(t.field("hits")->set(static_cast<Component*>(a), Value("three"), error));
    EXPECT_NE(error.find("integer"), std::string::npos);
    EXPECT_TRUE(type_of<Surface>().is_kind(*a)) << "a derived component counts as its base";
    EXPECT_EQ(a->object()->get_component(type_of<Surface>()), a);
}

}  // namespace
