// Reading a .glb into one MeshData: walk the default scene's nodes with their transforms, and
// for every triangle primitive take POSITION, NORMAL (flat normals worked out when missing),
// COLOR_0 (float, or normalised bytes or shorts; RGB or RGBA) times the material's base colour
// factor, and mark the vertices of the glowing materials: "emissive" glows with the object's
// emissive colour, "siren_red" and "siren_blue" with their own colour.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <stdexcept>

#include "render/mesh.hpp"

namespace render {

namespace {

// Reads component `c` of element `i` of an accessor as a float, normalising integers.
float read(const tinygltf::Model& model, const tinygltf::Accessor& a, std::size_t i, int c) {
    // The view index is not checked here: accessors must first pass through `at` in add_primitive.
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    const auto& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    const int count = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    // A stride of 0 means tightly packed: 12 bytes for three floats. In an interleaved view with
    // stride 24, component 1 of element 2 lies 2 * 24 + 4 = 52 bytes past the two offsets.
    const std::size_t stride =
        view.byteStride ? view.byteStride : static_cast<std::size_t>(size * count);
    const std::size_t at =
        view.byteOffset + a.byteOffset + i * stride + static_cast<std::size_t>(c * size);
    // Checked for each component, before its bytes are touched.
    if (at + static_cast<std::size_t>(size) > data.size())
        throw std::runtime_error("accessor runs past its buffer");
    const unsigned char* p = data.data() + at;
    switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            // Copied rather than cast, because the bytes need not be aligned for a float.
            std::memcpy(&f, p, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            // Maps 0..255 to 0..1, so 51 becomes 0.2.
            return *p / 255.0f;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t s;
            std::memcpy(&s, p, 2);
            return s / 65535.0f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            std::uint32_t u;
            std::memcpy(&u, p, 4);
            return static_cast<float>(u);
        }
        default:
            throw std::runtime_error("unsupported component type");
    }
}

// Kept apart from read() because indices must stay exact integers: they are neither normalised nor
// passed through a float, which cannot hold every value above 2^24. Elements are taken as tightly
// packed.
std::uint32_t read_index(const tinygltf::Model& model, const tinygltf::Accessor& a, std::size_t i) {
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    const auto& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    const std::size_t at = view.byteOffset + a.byteOffset + i * static_cast<std::size_t>(size);
    if (at + static_cast<std::size_t>(size) > data.size())
        throw std::runtime_error("indices run past their buffer");
    // One- and two-byte indices are widened into this.
    std::uint32_t v = 0;
    if (size == 1)
        v = data[at];
    else if (size == 2) {
        std::uint16_t s;
        std::memcpy(&s, &data[at], 2);
        v = s;
    } else
        std::memcpy(&v, &data[at], 4);
    return v;
}

// The node's transform relative to its parent. A full matrix wins over separate translation,
// rotation and scale; absent parts count as identity.
glm::mat4 local_matrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        glm::mat4 m;
        // glTF and glm both store columns first, so the order carries over: k = 13 goes to
        // m[3][1], the y of the translation.
        for (int k = 0; k < 16; ++k)
            m[k / 4][k % 4] = static_cast<float>(n.matrix[static_cast<std::size_t>(k)]);
        return m;
    }
    // Each step multiplies on the right, giving T * R * S: a point is scaled first, then turned,
    // then moved. Another order would shear or misplace children.
    glm::mat4 m(1.0f);
    if (n.translation.size() == 3)
        m = glm::translate(m, glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
    // glTF stores the quaternion as x, y, z, w, while glm's constructor takes w first.
    if (n.rotation.size() == 4)
        m *= glm::mat4_cast(
            glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                      static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3) m = glm::scale(m, glm::vec3(n.scale[0], n.scale[1], n.scale[2]));
    return m;
}

// Appends one primitive to `out` with the node's transform baked into its vertices. Bad references
// throw, possibly after some vertices were added, so the caller must drop `out` on an exception.
void add_primitive(const tinygltf::Model& model, const tinygltf::Primitive& prim,
                   const glm::mat4& world, MeshData& out) {
    // A mode of -1 counts as unset and is taken as triangles. Strips and fans are skipped as well.
    if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
        return;  // lines and points: not drawn
    const auto pos_it = prim.attributes.find("POSITION");
    if (pos_it == prim.attributes.end()) throw std::runtime_error("a primitive has no POSITION");
    // Checks the accessor index and its buffer view index before handing out the accessor; read()
    // and read_index() rely on that.
    const auto& at = [&](int index) -> const tinygltf::Accessor& {
        if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size())
            throw std::runtime_error("an accessor index is out of range");
        const auto& a = model.accessors[static_cast<std::size_t>(index)];
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model.bufferViews.size())
            throw std::runtime_error("an accessor has no buffer view");
        return a;
    };
    const tinygltf::Accessor& pos = at(pos_it->second);
    const tinygltf::Accessor* nor = nullptr;
    const tinygltf::Accessor* col = nullptr;
    if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end())
        nor = &at(it->second);
    if (auto it = prim.attributes.find("COLOR_0"); it != prim.attributes.end())
        col = &at(it->second);

    // Without a usable material the vertices keep their own colour and do not glow.
    glm::vec4 base(1.0f);
    glm::vec4 glow(0.0f);
    if (prim.material >= 0 && static_cast<std::size_t>(prim.material) < model.materials.size()) {
        const tinygltf::Material& m = model.materials[static_cast<std::size_t>(prim.material)];
        const auto& f = m.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4) base = glm::vec4(f[0], f[1], f[2], f[3]);
        // Names must match exactly. The fourth component is 1 just for "emissive"; a siren carries
        // its base colour with 0 there, and a plain material is zero throughout.
        if (m.name == "emissive") glow = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
        if (m.name == "siren_red" || m.name == "siren_blue")
            glow = glm::vec4(glm::vec3(base), 0.0f);
    }
    // The inverse transpose keeps normals perpendicular under uneven scaling. With scale (2,1,1)
    // the normal (1,1,0) becomes (0.5,1,0), still at right angles to the surface direction
    // (1,-1,0), which becomes (2,-1,0).
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(world)));
    // Indices in the file count from this primitive's first vertex; adding this makes them count
    // within the merged mesh.
    const auto first = static_cast<std::uint32_t>(out.vertices.size());
    const int col_count =
        col ? tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(col->type)) : 0;
    for (std::size_t i = 0; i < pos.count; ++i) {
        Vertex v{};
        const glm::vec3 p =
            glm::vec3(world * glm::vec4(read(model, pos, i, 0), read(model, pos, i, 1),
                                        read(model, pos, i, 2), 1.0f));
        // Straight up is a stand-by for vertices with no normal of their own; when the primitive
        // has no normals at all, the pass at the end replaces it for the vertices its triangles
        // use.
        glm::vec3 n(0, 1, 0);
        if (nor && i < nor->count)
            n = glm::normalize(normal_matrix * glm::vec3(read(model, *nor, i, 0),
                                                         read(model, *nor, i, 1),
                                                         read(model, *nor, i, 2)));
        glm::vec3 c(1.0f);
        // A fourth component, the alpha, is not read, and a type with fewer than three components
        // is ignored.
        if (col && i < col->count && col_count >= 3)
            c = glm::vec3(read(model, *col, i, 0), read(model, *col, i, 1),
                          read(model, *col, i, 2));
        c *= glm::vec3(base);
        for (int k = 0; k < 3; ++k) {
            v.position[k] = p[k];
            v.normal[k] = n[k];
            v.color[k] = c[k];
            v.glow[k] = glow[k];
        }
        v.glow[3] = glow[3];
        out.vertices.push_back(v);
    }
    // Marks where this primitive's triangles begin, so the flat-normal pass leaves earlier
    // primitives alone.
    const std::size_t before = out.indices.size();
    if (prim.indices >= 0) {
        const tinygltf::Accessor& ia = at(prim.indices);
        // An incomplete triple at the end is dropped: 8 indices give two triangles.
        for (std::size_t i = 0; i + 2 < ia.count; i += 3)
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t idx = read_index(model, ia, i + static_cast<std::size_t>(k));
                // Compared before the offset is added; afterwards a bad index could point
                // unnoticed at another primitive's vertex.
                if (idx >= pos.count) throw std::runtime_error("an index is out of range");
                out.indices.push_back(first + idx);
            }
    } else {
        for (std::uint32_t i = 0; i + 2 < pos.count; ++i) out.indices.push_back(first + i);
    }
    if (!nor) {  // flat normals from each triangle
        for (std::size_t t = before; t + 2 < out.indices.size(); t += 3) {
            // These pointers hold because the loop adds no vertices.
            Vertex* v[3] = {&out.vertices[out.indices[t]], &out.vertices[out.indices[t + 1]],
                            &out.vertices[out.indices[t + 2]]};
            const glm::vec3 a(v[0]->position[0], v[0]->position[1], v[0]->position[2]);
            const glm::vec3 b(v[1]->position[0], v[1]->position[1], v[1]->position[2]);
            const glm::vec3 c(v[2]->position[0], v[2]->position[1], v[2]->position[2]);
            // The positions are already transformed, so the result needs no normal matrix. Its
            // direction follows the winding.
            glm::vec3 n = glm::cross(b - a, c - a);
            // A triangle with no area has a zero cross product, and normalising that would give
            // NaN.
            n = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
            for (Vertex* x : v)
                for (int k = 0; k < 3; ++k) x->normal[k] = n[k];
        }
    }
}

// Walks the tree depth first, handing each child the product of the transforms above it. A mesh
// used by several nodes is added once per node, each copy with its own transform.
void add_node(const tinygltf::Model& model, int index, const glm::mat4& parent, MeshData& out,
              int depth) {
    // Roots start at depth 0, so 65 levels pass and a deeper chain is refused; that is what ends
    // the recursion when children refer back to an ancestor.
    if (index < 0 || static_cast<std::size_t>(index) >= model.nodes.size() || depth > 64)
        throw std::runtime_error("a node index is out of range or the nodes form a loop");
    const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(index)];
    // The parent stands on the left, so the node's own transform applies first.
    const glm::mat4 world = parent * local_matrix(node);
    if (node.mesh >= 0) {
        if (static_cast<std::size_t>(node.mesh) >= model.meshes.size())
            throw std::runtime_error("a mesh index is out of range");
        for (const auto& prim : model.meshes[static_cast<std::size_t>(node.mesh)].primitives)
            add_primitive(model, prim, world, out);
    }
    for (int child : node.children) add_node(model, child, world, out, depth + 1);
}

}  // namespace

// Reads into local objects and moves the mesh to `out` only at the end, so a failed load leaves
// the caller's mesh as it was and puts the reason in `error`.
bool load_glb(const std::string& path, MeshData& out, std::string& error) {
    tinygltf::TinyGLTF reader;
    // Accepts each image without decoding it, as only geometry and material factors are used. With
    // the built-in decoder compiled out, a file with embedded textures would otherwise not load.
    reader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int,
                             const unsigned char*, int, void*) { return true; },
                          nullptr);
    tinygltf::Model model;
    std::string err, warn;
    if (!reader.LoadBinaryFromFile(&model, &err, &warn, path)) {
        error = err.empty() ? "not a readable binary glTF file" : err;
        // Keeps the first line only, so the message fits on one line of output.
        if (auto nl = error.find('\n'); nl != std::string::npos) error.resize(nl);
        return false;
    }
    MeshData mesh;
    try {
        if (!model.scenes.empty()) {
            // A file that names no default scene gets its first one.
            const int s = model.defaultScene >= 0 ? model.defaultScene : 0;
            for (int n : model.scenes[static_cast<std::size_t>(s)].nodes)
                add_node(model, n, glm::mat4(1.0f), mesh, 0);
        } else {
            // With no scene there is nothing to walk, so each mesh is taken once, untransformed.
            for (std::size_t m = 0; m < model.meshes.size(); ++m)
                for (const auto& prim : model.meshes[m].primitives)
                    add_primitive(model, prim, glm::mat4(1.0f), mesh);
        }
    } catch (const std::exception& e) {
        // Turns what the helpers throw into the function's false-and-message result.
        error = e.what();
        return false;
    }
    // Reached, for example, when the file holds just lines or points, which add nothing.
    if (mesh.indices.empty()) {
        error = "it has no triangles";
        return false;
    }
    // Taken after the walk, so the bounds cover the transformed vertices of all nodes added.
    mesh.bounds = bounds_of(mesh.vertices);
    out = std::move(mesh);
    return true;
}

}  // namespace render
