// The only file that compiles the glTF library's (and its image codecs') implementation.
#define TINYGLTF_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "tools/modelgen/gltf_writer.hpp"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace modelgen {

namespace {

// Packs a Model into an in-memory .glb by filling a tinygltf model and letting the library
// serialise it. For each part with triangles, write_glb adds a material, then the positions,
// normals and indices; the helpers append the bytes to buffer 0 and describe them with a view and
// an accessor. Everything is linked by position in the output's vectors, so an index is taken
// right after its push and entries must not be reordered or removed later.
float snap(float v, float grid) {
    return std::round(v * grid) / grid;
}

// Appends raw bytes to the buffer, 4-byte aligned, and returns the view's index.
int add_view(tinygltf::Model& out, const void* data, std::size_t bytes, int target) {
    // Buffer 0 must already exist. The padding matters after 16-bit indices: three of them take 6
    // bytes, so two zeros follow before the next floats, which glTF requires to start on a
    // multiple of 4.
    std::vector<unsigned char>& buffer = out.buffers[0].data;
    while (buffer.size() % 4 != 0) buffer.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = buffer.size();
    // Counts the data alone; padding belongs to no view.
    view.byteLength = bytes;
    view.target = target;
    const auto* p = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), p, p + bytes);
    out.bufferViews.push_back(view);
    return static_cast<int>(out.bufferViews.size() - 1);
}

int add_vec3s(tinygltf::Model& out, const std::vector<glm::vec3>& values, float grid, bool bounds) {
    std::vector<float> flat;
    flat.reserve(values.size() * 3);
    std::vector<double> lo(3, 1e30), hi(3, -1e30);
    for (const glm::vec3& v : values) {
        for (int k = 0; k < 3; ++k) {
            const float s = snap(v[k], grid);
            flat.push_back(s);
            // Bounds come from the rounded value, not the input, so they match the stored floats
            // exactly, as glTF demands.
            lo[k] = std::min(lo[k], static_cast<double>(s));
            hi[k] = std::max(hi[k], static_cast<double>(s));
        }
    }
    tinygltf::Accessor a;
    a.bufferView =
        add_view(out, flat.data(), flat.size() * sizeof(float), TINYGLTF_TARGET_ARRAY_BUFFER);
    a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    a.type = TINYGLTF_TYPE_VEC3;
    a.count = values.size();
    // glTF requires bounds on POSITION; the normals go without.
    if (bounds) {
        a.minValues = lo;
        a.maxValues = hi;
    }
    out.accessors.push_back(a);
    return static_cast<int>(out.accessors.size() - 1);
}

int add_indices(tinygltf::Model& out, const std::vector<std::uint32_t>& indices,
                std::size_t vertex_count) {
    tinygltf::Accessor a;
    a.type = TINYGLTF_TYPE_SCALAR;
    a.count = indices.size();
    // The vertex count decides, not the number of indices. With 65535 vertices the highest index
    // is 65534, so 16 bits suffice and 65535, which glTF reserves as the restart value, is never
    // used.
    if (vertex_count <= 0xffff) {
        const std::vector<std::uint16_t> small(indices.begin(), indices.end());
        a.bufferView =
            add_view(out, small.data(), small.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
    } else {
        a.bufferView =
            add_view(out, indices.data(), indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
    }
    out.accessors.push_back(a);
    return static_cast<int>(out.accessors.size() - 1);
}

}  // namespace

std::string write_glb(const Model& model) {
    tinygltf::Model out;
    out.asset.version = "2.0";
    out.asset.generator = "police-chase modelgen";
    out.buffers.emplace_back();

    tinygltf::Mesh mesh;
    mesh.name = model.name;
    for (const Part& part : model.parts) {
        // Skipped before its material is added, so no unused material or empty accessor is
        // written.
        if (part.indices.empty()) continue;
        tinygltf::Material m;
        m.name = part.material.name;
        const glm::vec4 c = part.material.colour;
        m.pbrMetallicRoughness.baseColorFactor = {c.r, c.g, c.b, c.a};
        m.pbrMetallicRoughness.metallicFactor = part.material.metallic;
        m.pbrMetallicRoughness.roughnessFactor = part.material.roughness;
        const glm::vec3 e = part.material.emissive;
        m.emissiveFactor = {e.r, e.g, e.b};
        out.materials.push_back(m);

        tinygltf::Primitive prim;
        prim.mode = TINYGLTF_MODE_TRIANGLES;
        prim.material = static_cast<int>(out.materials.size() - 1);
        // A grid of 4096 gives steps of about a quarter of a millimetre: 0.1 becomes 409.6, rounds
        // to 410 and is stored as 0.10009765625. Normals get a grid eight times finer.
        prim.attributes["POSITION"] = add_vec3s(out, part.positions, 4096.0f, true);
        prim.attributes["NORMAL"] = add_vec3s(out, part.normals, 32768.0f, false);
        prim.indices = add_indices(out, part.indices, part.positions.size());
        mesh.primitives.push_back(prim);
    }
    // glTF does not allow a mesh without primitives.
    if (mesh.primitives.empty()) throw std::runtime_error("modelgen: " + model.name + " is empty");
    out.meshes.push_back(mesh);

    tinygltf::Node root;
    root.name = model.name;
    root.mesh = 0;
    out.nodes.push_back(root);
    tinygltf::Scene scene;
    scene.name = model.name;
    scene.nodes = {0};
    out.scenes.push_back(scene);
    out.defaultScene = 0;

    std::ostringstream bytes;
    tinygltf::TinyGLTF writer;
    // The flags turn off pretty-printed JSON and turn on the binary container.
    if (!writer.WriteGltfSceneToStream(&out, bytes, false, true))
        throw std::runtime_error("modelgen: cannot write " + model.name);
    return bytes.str();
}

}  // namespace modelgen
