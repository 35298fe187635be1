// The shipped models are a contract between the model generator, the scene and the renderer:
// every name below is a file under content/models that loads as binary glTF with one mesh of
// outward-wound triangles with positions and normals, sits in the size box the scene's
// colliders give it (metres, Y up, +Z forward), names its glowing parts as the renderer looks
// for them, and, unless an artist replaced it (authored.txt), is what the generator writes today.
#include <gtest/gtest.h>
#include <tiny_gltf.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/modelgen/catalogue.hpp"

namespace {

namespace fs = std::filesystem;

// A table of names and size boxes drives these tests: the load test walks it to check each file's
// structure, winding and extent, and the generator test compares its names with what
// generate_all() returns and with the .glb files on disk. Small helpers load a file through
// tinygltf and copy accessor data out of its buffers, so the checks work on plain vectors instead
// of byte offsets. The tests share no state, and each loads the models it needs afresh. The fill
// check scales with the box, so loosening a box also raises the smallest size it accepts.
struct Expected {
    std::string name;
    glm::vec3 lo, hi;  // the model must lie inside, and fill at least 40% of each side
};

// A model added to or dropped from the generator must change here too, because the two sets of
// names are compared for equality.
std::vector<Expected> expected_models() {
    std::vector<Expected> out;
    auto add = [&](std::string n, glm::vec3 lo, glm::vec3 hi) { out.push_back({n, lo, hi}); };
    for (int i = 1; i <= 14; ++i) {
        // The number is padded to two digits by hand: 9 gives police_car_09 and 10 gives
        // police_car_10. The siren test builds its names the same way.
        add((i < 10 ? "police_car_0" : "police_car_") + std::to_string(i), {-1.0f, 0, -2.45f},
            {1.0f, 2.1f, 2.45f});
    }
    for (int i = 1; i <= 4; ++i)
        add("traffic_car_0" + std::to_string(i), {-1.0f, 0, -2.45f}, {1.0f, 1.6f, 2.45f});
    add("bus", {-1.35f, 0, -5.2f}, {1.35f, 3.4f, 5.2f});
    add("truck_01", {-1.4f, 0, -3.7f}, {1.4f, 3.2f, 3.7f});
    add("truck_02", {-1.4f, 0, -3.7f}, {1.4f, 3.2f, 3.7f});
    // The box is centred on the origin and thin along X, 0.3 against 0.72 on the other two axes,
    // so the wheel has to stand with its axle along X.
    add("wheel", {-0.15f, -0.36f, -0.36f}, {0.15f, 0.36f, 0.36f});
    add("bike", {-0.45f, 0, -1.1f}, {0.45f, 1.3f, 1.1f});
    // This box reaches 0.55 below the origin, whereas boxes that start at y = 0 allow nothing
    // under it beyond the tolerance.
    add("bike_rider", {-0.45f, -0.55f, -0.3f}, {0.45f, 0.95f, 0.9f});
    add("heli_body", {-1.2f, 0, -7.3f}, {1.2f, 2.6f, 2.6f});
    add("heli_main_rotor", {-5.4f, -0.1f, -5.4f}, {5.4f, 0.2f, 5.4f});
    add("heli_tail_rotor", {-0.1f, -0.15f, -0.9f}, {0.1f, 0.15f, 0.9f});  // blades along Z
    for (int i = 1; i <= 6; ++i)
        add("building_0" + std::to_string(i), {-5.0f, 0, -5.0f}, {5.0f, 11.5f, 5.0f});
    // The fill rule holds for thin sides as well: a box 0.2 high asks for at least 0.08 of height,
    // so a flat sheet would fail.
    add("road_straight", {-6, -0.15f, -6}, {6, 0.05f, 6});
    add("road_crossing", {-6, -0.15f, -6}, {6, 0.05f, 6});
    add("sidewalk", {-6, 0, -6}, {6, 0.2f, 6});
    add("station", {-24.5f, 0, -11.5f}, {24.5f, 12.5f, 13.5f});
    // The box runs from -0.1 to 8.1 along X, so the origin lies near one end of the gate's box and
    // not in its middle.
    add("station_gate", {-0.1f, 0, -0.16f}, {8.1f, 2.1f, 0.16f});
    add("cone", {-0.3f, 0, -0.3f}, {0.3f, 1.0f, 0.3f});
    add("barrel", {-0.36f, 0, -0.36f}, {0.36f, 1.0f, 0.36f});
    add("bin", {-0.36f, 0, -0.36f}, {0.36f, 1.0f, 0.36f});
    add("bench", {-1.0f, 0, -0.45f}, {1.0f, 1.0f, 0.45f});
    for (const char* n : {"soldier", "officer", "pedestrian_01", "pedestrian_02", "pedestrian_03"})
        add(n, {-0.45f, 0, -0.35f}, {0.45f, 1.95f, 0.35f});
    add("tree_01", {-3, 0, -3}, {3, 7, 3});
    add("tree_02", {-2.5f, 0, -2.5f}, {2.5f, 7, 2.5f});
    add("street_lamp", {-0.4f, 0, -0.4f}, {0.4f, 6.5f, 2.0f});
    add("garage_stage", {-7.5f, 0, -4.2f}, {7.5f, 5.2f, 7.5f});
    add("arrow", {-0.8f, 0, -1.1f}, {0.8f, 0.4f, 1.1f});
    add("ground", {-0.5f, -0.1f, -0.5f}, {0.5f, 0.01f, 0.5f});
    return out;
}

// Binary mode keeps the bytes as stored, which the comparison with the generator's output needs. A
// file that cannot be opened gives an empty string and no error, so it shows up as a mismatch with
// any non-empty model.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path content() {
    return POLICE_TEST_CONTENT_DIR;
}

// A vec3 float attribute's values, read through its view (tightly packed or strided).
std::vector<glm::vec3> vec3s(const tinygltf::Model& m, int accessor) {
    const tinygltf::Accessor& a = m.accessors[accessor];
    const tinygltf::BufferView& v = m.bufferViews[a.bufferView];
    // Both offsets count: the view's within the buffer and the accessor's within the view.
    // Dropping either would read another attribute's data whenever several share a buffer.
    const unsigned char* base = m.buffers[v.buffer].data.data() + v.byteOffset + a.byteOffset;
    // A stride of 0 means packed data, so the step is one vec3 of 12 bytes. With positions and
    // normals interleaved the stride is 24, and element 2 starts 48 bytes after base.
    const std::size_t stride = v.byteStride ? v.byteStride : 12;
    std::vector<glm::vec3> out(a.count);
    for (std::size_t i = 0; i < a.count; ++i) std::memcpy(&out[i], base + i * stride, 12);
    return out;
}

// Widens 16-bit indices to 32 bits so that the caller handles one type. The steps are fixed at the
// index size because glTF keeps index data packed, without a stride.
std::vector<std::uint32_t> indices(const tinygltf::Model& m, int accessor) {
    const tinygltf::Accessor& a = m.accessors[accessor];
    const tinygltf::BufferView& v = m.bufferViews[a.bufferView];
    const unsigned char* base = m.buffers[v.buffer].data.data() + v.byteOffset + a.byteOffset;
    std::vector<std::uint32_t> out(a.count);
    for (std::size_t i = 0; i < a.count; ++i) {
        if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            std::uint16_t s;
            std::memcpy(&s, base + i * 2, 2);
            out[i] = s;
        } else {
            std::memcpy(&out[i], base + i * 4, 4);
        }
    }
    return out;
}

// Returns false with the reason in why when the file does not parse. Warnings are collected but
// dropped, so a file that loads with warnings still passes.
bool load(const fs::path& file, tinygltf::Model& model, std::string& why) {
    tinygltf::TinyGLTF loader;
    std::string warn;
    return loader.LoadBinaryFromFile(&model, &why, &warn, file.string());
}

// The materials of a model by name, with whether each glows.
std::map<std::string, bool> materials(const tinygltf::Model& m) {
    std::map<std::string, bool> out;
    for (const tinygltf::Material& mat : m.materials) {
        bool glows = false;
        // One channel above zero is enough: a factor of (1, 0, 0) glows, while glTF's default of
        // all zeros does not.
        for (double e : mat.emissiveFactor) glows = glows || e > 0.0;
        // Materials that share a name fall into one entry, and the last of them decides whether it
        // glows.
        out[mat.name] = glows;
    }
    return out;
}

// ASSERT guards what later lines index into and leaves the whole test, so models after the first
// broken one go unchecked. EXPECT records the failure and lets the loop go on.
TEST(ShippedModels, EachLoadsAsOneMeshOfOutwardTrianglesInsideItsBox) {
    for (const Expected& e : expected_models()) {
        SCOPED_TRACE(e.name);
        const fs::path file = modelgen::model_path(content(), e.name);
        ASSERT_TRUE(fs::exists(file)) << file << " is missing";
        tinygltf::Model m;
        std::string why;
        ASSERT_TRUE(load(file, m, why)) << why;
        ASSERT_EQ(m.scenes.size(), 1u);
        ASSERT_EQ(m.scenes[0].nodes.size(), 1u) << "one root node";
        ASSERT_EQ(m.meshes.size(), 1u);
        EXPECT_EQ(m.nodes[m.scenes[0].nodes[0]].mesh, 0);

        // The corners start inverted so that the first vertex replaces both. They gather over all
        // primitives, since the box is meant for the whole model and not for one material's part.
        glm::vec3 lo(1e9f), hi(-1e9f);
        std::size_t triangles = 0, inward = 0;
        for (const tinygltf::Primitive& p : m.meshes[0].primitives) {
            EXPECT_EQ(p.mode, TINYGLTF_MODE_TRIANGLES);
            ASSERT_TRUE(p.attributes.count("POSITION") && p.attributes.count("NORMAL"));
            // tinygltf leaves these at -1 when the file does not give them, so this refuses a
            // primitive without indices before they are looked up.
            ASSERT_GE(p.indices, 0);
            ASSERT_GE(p.material, 0);
            const auto pos = vec3s(m, p.attributes.at("POSITION"));
            const auto nor = vec3s(m, p.attributes.at("NORMAL"));
            const auto idx = indices(m, p.indices);
            ASSERT_EQ(pos.size(), nor.size());
            ASSERT_EQ(idx.size() % 3, 0u);
            for (const glm::vec3& v : pos) lo = glm::min(lo, v), hi = glm::max(hi, v);
            for (const glm::vec3& n : nor) EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f);
            for (std::size_t t = 0; t < idx.size(); t += 3) {
                // This must come before the lookups below, where an index past the last vertex
                // would read outside pos and nor.
                ASSERT_LT(std::max({idx[t], idx[t + 1], idx[t + 2]}), pos.size());
                // For a = (0,0,0), b = (1,0,0), c = (0,0,-1) the cross product is (0,1,0), which
                // agrees with an upward normal. Swapping b and c flips it and counts as inward,
                // and so does a triangle of zero area, whose product is 0.
                const glm::vec3 a = pos[idx[t]], b = pos[idx[t + 1]], c = pos[idx[t + 2]];
                // Counter-clockwise seen from where the normal points, as culling expects.
                if (glm::dot(glm::cross(b - a, c - a), nor[idx[t]]) <= 0.0f) ++inward;
            }
            triangles += idx.size() / 3;
        }
        EXPECT_EQ(inward, 0u) << "triangles wound against their normals";
        EXPECT_GT(triangles, 0u);
        EXPECT_LE(triangles, 5000u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(lo[k], e.lo[k] - 1e-3f) << "axis " << k;
            EXPECT_LE(hi[k], e.hi[k] + 1e-3f) << "axis " << k;
            // Catches a model exported in too small a unit, which would fit the box easily: the
            // bus, in a box 10.4 long, must measure at least 4.16.
            EXPECT_GE(hi[k] - lo[k], 0.4f * (e.hi[k] - e.lo[k])) << "axis " << k << " too small";
        }
    }
}

TEST(ShippedModels, GlowingPartsCarryTheNamesTheRendererLightsUp) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> glowing = {
        {"police_car_01", {"siren_red", "siren_blue"}},
        {"police_car_14", {"siren_red", "siren_blue"}},
        {"building_01", {"emissive"}},
        {"building_06", {"emissive"}},
        {"station", {"emissive"}},
        {"street_lamp", {"emissive"}},
        {"traffic_car_01", {"emissive"}}};
    // Every police car is checked for both sirens; the table above adds samples of the other
    // glowing models.
    for (int i = 1; i <= 14; ++i) {
        const std::string n = (i < 10 ? "police_car_0" : "police_car_") + std::to_string(i);
        tinygltf::Model m;
        std::string why;
        ASSERT_TRUE(load(modelgen::model_path(content(), n), m, why)) << n << ": " << why;
        const auto mats = materials(m);
        // The count() test comes first because at() throws on a missing name; this way a missing
        // material is an ordinary failed expectation.
        EXPECT_TRUE(mats.count("siren_red") && mats.at("siren_red")) << n;
        EXPECT_TRUE(mats.count("siren_blue") && mats.at("siren_blue")) << n;
    }
    for (const auto& [name, wanted] : glowing) {
        tinygltf::Model m;
        std::string why;
        ASSERT_TRUE(load(modelgen::model_path(content(), name), m, why)) << name << ": " << why;
        const auto mats = materials(m);
        for (const std::string& w : wanted)
            EXPECT_TRUE(mats.count(w) && mats.at(w)) << name << " has no glowing " << w;
    }
    // Traffic has no light bar, so nothing in it flashes.
    tinygltf::Model traffic;
    std::string why;
    ASSERT_TRUE(load(modelgen::model_path(content(), "traffic_car_02"), traffic, why));
    EXPECT_FALSE(materials(traffic).count("siren_red"));
}

TEST(ShippedModels, CommittedFilesAreWhatTheGeneratorWrites) {
    const std::set<std::string> authored = modelgen::authored_models(content());
    std::set<std::string> expected, generated;
    for (const Expected& e : expected_models()) expected.insert(e.name);
    for (const modelgen::Generated& g : modelgen::generate_all()) {
        // Recorded before the authored check, so a model an artist replaced still counts as
        // generated and the two sets of names can match.
        generated.insert(g.name);
        if (authored.count(g.name)) continue;
        // Not EXPECT_EQ on the bytes: a binary diff helps nobody.
        EXPECT_TRUE(read_file(modelgen::model_path(content(), g.name)) == g.bytes)
            << "content/models/" << g.name
            << ".glb is out of date; regenerate the models with "
               "`cmake --build <build> --target regenerate_models`";
    }
    EXPECT_EQ(generated, expected) << "the generator's list is not the contract's";
    for (const auto& entry : fs::directory_iterator(content() / "models")) {
        // Passes over authored.txt, which lies in the same directory, and anything else that is
        // not a model.
        if (entry.path().extension() != ".glb") continue;
        EXPECT_TRUE(expected.count(entry.path().stem().string()))
            << entry.path().filename() << " is no model the game knows";
    }
}

// Comparing shipped files byte by byte only works if the output is repeatable. The size check has
// to stop the test first, since the loop indexes both lists with one counter.
TEST(ShippedModels, GeneratingTwiceGivesTheSameBytes) {
    const auto first = modelgen::generate_all(), second = modelgen::generate_all();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE(first[i].bytes == second[i].bytes) << first[i].name;
}

// An artist's export named in authored.txt is left alone; a name no model has is refused with
// its line, so a typo cannot silently keep a generated file in place.
TEST(ShippedModels, AuthoredListNamesModelsByLine) {
    // Per process, so a release and a sanitizer run side by side do not share it.
    const fs::path dir =
        fs::temp_directory_path() / ("modelgen_authored_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "models");
    {
        // The temporary stream closes at the end of this statement, so the list is complete on
        // disk before it is read. It tries a comment line, padding, a blank line and a trailing
        // comment.
        std::ofstream(dir / "models" / "authored.txt") << "# made in a 3D tool\n"
                                                       << "  bus  \n\nwheel # new rims\n";
    }
    EXPECT_EQ(modelgen::authored_models(dir), (std::set<std::string>{"bus", "wheel"}));
    { std::ofstream(dir / "models" / "authored.txt") << "bus\npolice_car_1\n"; }
    try {
        modelgen::authored_models(dir);
        ADD_FAILURE() << "an unknown name was accepted";
    } catch (const std::exception& e) {
        // The bad name stands on the second line, and differs from the real police_car_01 only by
        // its missing zero.
        EXPECT_NE(std::string(e.what()).find("authored.txt:2"), std::string::npos) << e.what();
    }
    // Removing the directory cleans up and also sets up the last check, which needs the list to be
    // absent.
    fs::remove_all(dir);
    EXPECT_TRUE(modelgen::authored_models(dir).empty()) << "no list means no authored models";
}

}  // namespace
