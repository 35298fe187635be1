// What a frame takes from the scene, without a GPU: cameras in order of depth, only active
// objects' enabled components, lights lit now with the sun first, glow resolved by night, and
// the frustum tests culling uses.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/light.hpp"
#include "engine/media/model_renderer.hpp"
#include "render/frame.hpp"

namespace {

// Builds a small world by hand and checks what render::extract and render::Frustum make of it by
// calling them directly. add puts one component on a new object, under a parent if one is given,
// and hands it back for the test to set up. SetUp silences the logger's echo and resets
// process-wide state before each test, and TearDown turns the echo on again because the logger is
// shared by the whole process.
class Extracting : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Logger::get().set_echo(false);
        engine::reset_process();
    }
    void TearDown() override { engine::Logger::get().set_echo(true); }
    template <class T>
    T* add(const char* name, engine::SceneObject* parent = nullptr) {
        return world.create_object(name, parent)->add_component<T>();
    }
    engine::Engine world;
};

TEST_F(Extracting, TakesWhatIsActiveAndEnabledInDepthOrderWithTheSunFirst) {
    add<engine::Camera>("top")->depth = 5;
    auto* main = add<engine::Camera>("main");
    // Created second but with the lower depth, so views[0] shows sorting rather than creation
    // order.
    main->depth = -1;
    main->viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    add<engine::Camera>("off")->set_enabled(false);

    auto* hidden_parent = world.create_object("hidden");
    add<engine::ModelRenderer>("under hidden", hidden_parent)->model = "a";
    // The renderer below it stays enabled; only the parent is inactive, so this checks that the
    // state is inherited.
    hidden_parent->set_active(false);
    auto* window = add<engine::ModelRenderer>("window");
    window->model = "b";
    window->emissive = {1, 0, 0};

    auto* lamp = add<engine::Light>("lamp");
    lamp->shines = engine::ShinesWhen::night;
    auto* sun = add<engine::Light>("sun");
    sun->kind = engine::LightKind::directional;
    sun->casts_shadows = true;
    add<engine::Light>("fill")->kind = engine::LightKind::directional;

    for (const bool night : {false, true}) {
        const render::Frame f = render::extract(world, 200, 100, 0.0, night);
        ASSERT_EQ(f.views.size(), 2u);
        EXPECT_EQ(f.views[0].depth, -1);
        EXPECT_EQ(f.views[0].x, 100);
        EXPECT_EQ(f.views[0].width, 100);
        EXPECT_EQ(f.views[1].depth, 5);
        ASSERT_EQ(f.items.size(), 1u);
        EXPECT_EQ(*f.items[0].model, "b");
        EXPECT_EQ(f.items[0].emissive, night ? glm::vec3(1, 0, 0) : glm::vec3(0)) << night;
        ASSERT_TRUE(f.has_sun);
        // fill is directional too, so the shadow flag set on sun tells which of the two came
        // first.
        EXPECT_TRUE(f.lights.front().casts_shadows);
        // By day sun and fill remain; at night lamp joins them.
        EXPECT_EQ(f.lights.size(), night ? 3u : 2u);
    }
}

TEST_F(Extracting, TheFrustumKeepsWhatIsInFrontAndDropsWhatIsBehindOrBeyond) {
    const glm::mat4 vp = glm::perspective(glm::radians(60.0f), 1.0f, 0.5f, 100.0f) *
                         render::view_matrix(glm::vec3(0), glm::quat(1, 0, 0, 0));
    const render::Frustum f(vp);
    const struct {
        glm::vec3 centre;
        float radius;
        bool seen;
    } cases[] = {
        {{0, 0, 10}, 1, true},      // straight ahead (+Z)
        {{0, 0, -10}, 1, false},    // behind
        {{0, 0, 150}, 1, false},    // beyond the far clip
        {{0, 0, 100.5f}, 1, true},  // reaching back across it
        {{20, 0, 10}, 1, false},    // well off to the side
        {{6.5f, 0, 10}, 1, true},   // its edge inside the 30 degree half-angle
    };
    for (const auto& c : cases) {
        // At z 10 the half-width is 10 * tan(30) = 5.77, so a centre at 6.5 lies 0.73 * cos(30) =
        // 0.63 outside the side plane, less than the radius of 1.
        EXPECT_EQ(f.sees_sphere(c.centre, c.radius), c.seen) << c.centre.x << " " << c.centre.z;
        EXPECT_EQ(f.sees_box(c.centre - c.radius, c.centre + c.radius), c.seen)
            << c.centre.x << " " << c.centre.z;
    }
}

}  // namespace
