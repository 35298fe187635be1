// The generator's building blocks: shapes are closed solids with outward faces whatever the
// transform (mirrored, squashed, turned), a material name keeps one look, and the writer's
// files load back with the right index width.
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <string>

#include "tools/modelgen/gltf_writer.hpp"
#include "tools/modelgen/mesh.hpp"
#include "tools/modelgen/shapes.hpp"

namespace {

using namespace modelgen;

const Material grey{"grey", glm::vec4(0.5f), 0.0f, 0.8f, glm::vec3(0.0f)};

// The enclosed volume by the divergence theorem: positive only when every face points out,
// and off when a face is missing or turned in.
float volume(const Model& m) {
    double v = 0;
    for (const Part& p : m.parts) {
        for (std::size_t t = 0; t < p.indices.size(); t += 3) {
            const glm::dvec3 a = p.positions[p.indices[t]], b = p.positions[p.indices[t + 1]],
                             c = p.positions[p.indices[t + 2]];
            v += glm::dot(a, glm::cross(b, c)) / 6.0;
        }
    }
    return static_cast<float>(v);
}

// Triangles whose winding disagrees with their stored normal.
int misnamed_normals(const Model& m) {
    int bad = 0;
    for (const Part& p : m.parts) {
        for (std::size_t t = 0; t < p.indices.size(); t += 3) {
            const glm::vec3 a = p.positions[p.indices[t]], b = p.positions[p.indices[t + 1]],
                            c = p.positions[p.indices[t + 2]];
            if (glm::dot(glm::cross(b - a, c - a), p.normals[p.indices[t]]) <= 0) ++bad;
        }
    }
    return bad;
}

float ngon_area(int n, float r) {
    return 0.5f * static_cast<float>(n) * r * r *
           std::sin(glm::two_pi<float>() / static_cast<float>(n));
}

struct ShapeCase {
    const char* name;
    std::function<void(Builder&)> build;
    float expected_volume;
};

TEST(MeshBuilder, ShapesAreClosedWithOutwardFacesUnderAnyTransform) {
    const ShapeCase shapes[] = {
        {"box",
         [](Builder& b) {
             box(b, {1, 2, 3}, {1, 2, 3});
         },
         6.0f},
        // Bevelling cuts 12 edge prisms off (each b^2/2 by its edge's length, less the
        // corners) and adds back 8 corner pieces; near enough at 2%.
        {"bevelled box",
         [](Builder& b) {
             box(b, {0, 0, 0}, {2, 2, 2}, 0.1f);
         },
         8.0f - 4 * 0.01f * 3 * 1.8f},
        {"cylinder",
         [](Builder& b) {
             frustum(b, {0, 0, 0}, 0.5f, 0.5f, 2.0f, 12);
         },
         ngon_area(12, 0.5f) * 2.0f},
        {"cylinder along X",
         [](Builder& b) {
             cylinder_x(b, {0, 1, 0}, 0.5f, 2.0f, 12);
         },
         ngon_area(12, 0.5f) * 2.0f},
        {"prism",
         [](Builder& b) {
             prism_y(b, {{0, 0}, {2, 0}, {0, 1}}, 0.0f, 3.0f);
         },
         3.0f},
        {"extruded profile",
         [](Builder& b) {
             extrude_x(b, {{-1, 0}, {1, 0}, {1, 1}, {-1, 1}}, 2.0f);
         },
         4.0f},
        {"limb",
         [](Builder& b) {
             limb(b, {0, 0, 0}, {1, 1, 1}, {0.2f, 0.3f});
         },
         0.06f * std::sqrt(3.0f)},
    };
    const std::pair<const char*, glm::mat4> frames[] = {
        {"as built", glm::mat4(1.0f)},
        {"mirrored", scaled({-1, 1, 1})},
        {"squashed and turned", turn(37, {0.3f, 1, 0.2f}) * scaled({2, 0.5f, 1})},
    };
    for (const ShapeCase& s : shapes) {
        for (const auto& [frame, m] : frames) {
            SCOPED_TRACE(std::string(s.name) + ", " + frame);
            Builder b("test");
            b.use(grey);
            {
                Place place(b, m);
                s.build(b);
            }
            const Model model = b.finish();
            const float det = std::abs(glm::determinant(glm::mat3(m)));
            EXPECT_NEAR(volume(model), s.expected_volume * det, 0.02f * s.expected_volume * det);
            EXPECT_EQ(misnamed_normals(model), 0);
        }
    }
}

TEST(MeshBuilder, LatheOfAClosedRingLeavesItsHoleOpen) {
    // A washer: the profile goes round and back to its start, so the inner wall faces the axis.
    Builder b("ring");
    b.use(grey);
    lathe(b, {{1.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}}, 24);
    const Model m = b.finish();
    EXPECT_NEAR(volume(m), ngon_area(24, 2.0f) - ngon_area(24, 1.0f), 1e-3f);
    EXPECT_EQ(misnamed_normals(m), 0);
}

TEST(MeshBuilder, OneMaterialNameKeepsOnePartAndOneLook) {
    Builder b("parts");
    b.use(grey);
    box(b, {0, 0, 0}, {1, 1, 1});
    b.use(Material{"red", glm::vec4(1, 0, 0, 1), 0, 0.5f, glm::vec3(0)});
    box(b, {2, 0, 0}, {1, 1, 1});
    b.use(grey);  // back to the first part, not a third one
    box(b, {4, 0, 0}, {1, 1, 1});
    Material glowing = grey;
    glowing.emissive = glm::vec3(1);
    EXPECT_THROW(b.use(glowing), std::logic_error);
    const Model m = b.finish();
    ASSERT_EQ(m.parts.size(), 2u);
    EXPECT_EQ(m.parts[0].indices.size(), 2 * 36u);
    EXPECT_EQ(m.parts[1].indices.size(), 36u);
}

// Past 65,535 vertices in a part the indices must widen to 32 bits, or they wrap round.
TEST(GltfWriter, LargePartsGetWideIndicesAndLoadBack) {
    Builder b("big");
    b.use(grey);
    for (int i = 0; i < 3000; ++i) box(b, {static_cast<float>(i), 0, 0}, {0.5f, 0.5f, 0.5f});
    const Model model = b.finish();
    ASSERT_GT(model.parts[0].positions.size(), 65535u);
    const std::string bytes = write_glb(model);

    tinygltf::Model loaded;
    tinygltf::TinyGLTF loader;
    std::string err, warn;
    ASSERT_TRUE(loader.LoadBinaryFromMemory(&loaded, &err, &warn,
                                            reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<unsigned int>(bytes.size())))
        << err;
    const tinygltf::Primitive& p = loaded.meshes.at(0).primitives.at(0);
    const tinygltf::Accessor& idx = loaded.accessors.at(p.indices);
    EXPECT_EQ(idx.componentType, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
    EXPECT_EQ(idx.count, model.parts[0].indices.size());
    const tinygltf::Accessor& pos = loaded.accessors.at(p.attributes.at("POSITION"));
    EXPECT_NEAR(pos.maxValues.at(0), 2999.25, 1e-3);
    EXPECT_EQ(loaded.nodes.at(0).name, "big");
}

TEST(GltfWriter, AModelWithNothingInItIsRefused) {
    Builder b("empty");
    b.use(grey);
    EXPECT_THROW(write_glb(b.finish()), std::runtime_error);
}

}  // namespace
