// A .glb is a 12-byte header, a JSON chunk and a binary chunk, each padded to four bytes. All
// parts' data go into one buffer: per part its positions, normals and indices, one buffer view
// and accessor each.
#include "render/glb_writer.hpp"

#include <cstring>
#include <fstream>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

namespace render {

GlbPart box_part(glm::vec3 lo, glm::vec3 hi, std::string material, glm::vec4 color) {
    GlbPart p{std::move(material), color, {}, {}, {}};
    struct Face {
        glm::vec3 n, u, v;
    };
    // Each face has its outward normal n and two edge directions with u cross v equal to n; that
    // relation makes the corner order below counter-clockwise from outside. A changed row must
    // keep it.
    const Face faces[6] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                           {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                           {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    // Centre and half size: a unit-cube corner times h, plus c, lands on a corner of the box.
    const glm::vec3 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
    for (const Face& f : faces) {
        const auto base = static_cast<std::uint32_t>(p.positions.size());
        // Corners go round the face. For a box from (0,0,0) to (2,4,6), c and h are both (1,2,3);
        // the first face's first corner is (1,-1,1), which gives (2,0,6), and the next gives
        // (2,0,0). Corners are not shared between faces, since each face needs its own normal.
        for (const auto& [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
            p.positions.push_back(c + (f.n + f.u * float(a) + f.v * float(b)) * h);
            p.normals.push_back(f.n);
        }
        // Two triangles split the quad along its 0-2 diagonal, both keeping the winding.
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) p.indices.push_back(base + i);
    }
    return p;
}

bool write_glb(const std::string& path, const std::vector<GlbPart>& parts) {
    using nlohmann::json;
    std::vector<unsigned char> bin;
    json views = json::array(), accessors = json::array(), materials = json::array(),
         primitives = json::array();
    // Appends one block to the shared buffer and returns the index of the buffer view describing
    // it.
    auto add = [&](const void* data, std::size_t bytes, int target) {
        const std::size_t offset = bin.size();
        // Rounds the space up to four bytes (10 would take 12) so the next block starts aligned;
        // the view still records the unpadded length.
        bin.resize(offset + ((bytes + 3) & ~std::size_t{3}));
        std::memcpy(bin.data() + offset, data, bytes);
        views.push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}, {"target", target}});
        return static_cast<int>(views.size()) - 1;
    };
    for (const GlbPart& p : parts) {
        // Starts inverted so that the first position replaces both. glTF requires min and max on a
        // POSITION accessor.
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (const glm::vec3& v : p.positions) lo = glm::min(lo, v), hi = glm::max(hi, v);
        const int pv = add(p.positions.data(), p.positions.size() * 12, 34962);
        accessors.push_back({{"bufferView", pv},
                             {"componentType", 5126},
                             {"count", p.positions.size()},
                             {"type", "VEC3"},
                             {"min", {lo.x, lo.y, lo.z}},
                             {"max", {hi.x, hi.y, hi.z}}});
        const int nv = add(p.normals.data(), p.normals.size() * 12, 34962);
        accessors.push_back({{"bufferView", nv},
                             {"componentType", 5126},
                             {"count", p.normals.size()},
                             {"type", "VEC3"}});
        const int iv = add(p.indices.data(), p.indices.size() * 4, 34963);
        accessors.push_back({{"bufferView", iv},
                             {"componentType", 5125},
                             {"count", p.indices.size()},
                             {"type", "SCALAR"}});
        // Counted after this part's three accessors: the first part has a = 3, so positions are 0,
        // normals 1 and indices 2; the second has a = 6 and uses 3, 4 and 5. The order of the
        // pushes above must match.
        const int a = static_cast<int>(accessors.size());
        json material;
        material["name"] = p.material;
        material["pbrMetallicRoughness"]["baseColorFactor"] = {p.base_color.x, p.base_color.y,
                                                               p.base_color.z, p.base_color.w};
        // One material per part, even when names repeat, so the last index is this part's.
        materials.push_back(material);
        primitives.push_back({{"attributes", {{"POSITION", a - 3}, {"NORMAL", a - 2}}},
                              {"indices", a - 1},
                              {"material", static_cast<int>(materials.size()) - 1}});
    }
    // Built after the loop, since it needs the finished arrays and the final buffer size. One node
    // holds one mesh with all the primitives.
    const json doc = {{"asset", {{"version", "2.0"}}},
                      {"scene", 0},
                      {"scenes", {{{"nodes", {0}}}}},
                      {"nodes", {{{"mesh", 0}}}},
                      {"meshes", {{{"primitives", primitives}}}},
                      {"materials", materials},
                      {"accessors", accessors},
                      {"bufferViews", views},
                      {"buffers", {{{"byteLength", bin.size()}}}}};
    // JSON ignores trailing spaces, so they can pad the chunk; its length field below includes
    // them.
    std::string text = doc.dump();
    while (text.size() % 4) text.push_back(' ');
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes as they lie in memory; GLB is little-endian, so the machine must be too.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    u32(0x46546C67);  // "glTF"
    u32(2);
    // The whole file: the header, then 8 bytes of length and type ahead of each chunk. With 400
    // bytes of JSON and 840 of data that is 1268.
    u32(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    u32(static_cast<std::uint32_t>(text.size()));
    u32(0x4E4F534A);  // "JSON"
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Needs no padding here, as add() already rounded each block.
    u32(static_cast<std::uint32_t>(bin.size()));
    u32(0x004E4942);  // "BIN"
    out.write(reinterpret_cast<const char*>(bin.data()), static_cast<std::streamsize>(bin.size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers them
    // all.
    return static_cast<bool>(out);
}

}  // namespace render
