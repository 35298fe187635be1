#pragma once
// The index behind ray queries and ray fans: a flat tree of boxes for the statics, and a short
// loose list for what the tree lacks (query_tree.cpp says how and why).
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/world_entries.hpp"

namespace engine::physics_detail {

struct TreeItem {
    float lo[3], hi[3];
    ColliderEntry* entry;  // nullptr once the collider left or moved
};
struct TreeNode {
    float lo[3];
    std::int32_t first;  // leaf: first item; inner node: the right child
    float hi[3];
    std::int32_t count;  // leaf: number of items; inner node: 0
};
struct LooseItem {
    float lo[3], hi[3];
    const btCollisionObject* object;
};

// Where the ray enters the box (0 when it starts inside), if it does so within `reach`.
// Branch-free: rays come from every direction, so the slab order cannot be predicted.
inline bool enters_box(const float* lo, const float* hi, glm::vec3 o, glm::vec3 inv, float reach,
                       float& enter) {
    const float ax = (lo[0] - o.x) * inv.x, bx = (hi[0] - o.x) * inv.x;
    const float ay = (lo[1] - o.y) * inv.y, by = (hi[1] - o.y) * inv.y;
    const float az = (lo[2] - o.z) * inv.z, bz = (hi[2] - o.z) * inv.z;
    const float near =
        std::max(std::max(std::min(ax, bx), std::min(ay, by)), std::max(std::min(az, bz), 0.0f));
    const float far =
        std::min(std::min(std::max(ax, bx), std::max(ay, by)), std::min(std::max(az, bz), reach));
    enter = near;
    return near <= far;
}

// The ray's direction inverted for the slab tests.
inline glm::vec3 inverse(glm::vec3 direction) {
    glm::vec3 inv;
    for (int i = 0; i < 3; ++i) {  // a tiny stand-in for 0 keeps the slabs free of 0 * infinity
        const float d =
            std::fabs(direction[i]) < 1e-20f ? std::copysign(1e-20f, direction[i]) : direction[i];
        inv[i] = 1.0f / d;
    }
    return inv;
}

inline bool overlaps(const float* lo, const float* hi, const float* cube_lo, const float* cube_hi) {
    return lo[0] <= cube_hi[0] && hi[0] >= cube_lo[0] && lo[1] <= cube_hi[1] &&
           hi[1] >= cube_lo[1] && lo[2] <= cube_hi[2] && hi[2] >= cube_lo[2];
}

// A bounding-volume tree over boxes, stored depth first (a node's left child follows it).
// Items whose entry is null are skipped by the walks.
class BoxTree {
public:
    // The items to build over: filled by the caller, reordered by build().
    std::vector<TreeItem>& items() { return items_; }
    const std::vector<TreeItem>& items() const { return items_; }
    void build();

    // Hands each live item whose box the ray (origin, inverted direction) enters within reach()
    // to visit(item), nearer boxes first; reach() may shrink as items are visited.
    template <class Reach, class Visit>
    void walk_ray(glm::vec3 origin, glm::vec3 inv, const Reach& reach, const Visit& visit) const;
    // Hands each live item whose box overlaps the box (lo, hi) to visit(item).
    template <class Visit>
    void walk_box(const float* lo, const float* hi, const Visit& visit) const;

private:
    std::int32_t build_node(std::int32_t begin, std::int32_t end);

    std::vector<TreeItem> items_;
    std::vector<TreeNode> nodes_;
};

// What ray queries search: the statics that rest in the tree, and the loose list of the rest
// (statics new or moved since the tree was built, giants, bodies and their triggers). The world
// tells it what changed; prepare() brings both up to date before a query.
class QueryTree {
public:
    // A static got its place in Bullet: the next tree takes it, the loose list until then.
    void static_built();
    // The collider's Bullet object is about to change or go: its items go stale.
    void leave(ColliderEntry& e);
    // A static that has its own Bullet object moved.
    void static_moved(ColliderEntry& e);
    // Bodies moved, came or went: the list's share of them is made anew.
    void bodies_changed() { bodies_stale_ = true; }

    void prepare(const std::vector<std::unique_ptr<ColliderEntry>>& colliders,
                 const std::vector<std::unique_ptr<BodyEntry>>& bodies, std::uint64_t next_step);

    // Hands the collector every Bullet object of the list (collector.process(object)) and every
    // static of the tree (collector.process(entry)) that the ray reaches within
    // collector.reach(). Call prepare() first.
    template <class Collector>
    void walk_ray(glm::vec3 origin, glm::vec3 direction, Collector& collector) const;
    // Hands on_loose(item) every list item and on_static(item) every tree item whose box
    // overlaps the box (lo, hi).
    template <class OnLoose, class OnStatic>
    void walk_box(const float* lo, const float* hi, const OnLoose& on_loose,
                  const OnStatic& on_static) const;

private:
    // A long loose list (a crowd of bodies) is also filed in a grid of square cells on the
    // ground plane, so a query looks only at the cells it covers. The candidates are handed
    // over in list order, as the plain scan would, so results do not depend on the grid.
    static constexpr std::size_t kGridFrom = 64;  // shorter lists are scanned whole
    static constexpr float kCell = 16.0f;
    static constexpr int kWideCells = 4;  // wider items (per axis) stay out of the cells
    void file_loose();
    // visit(index) for each loose item that may overlap the box (lo, hi), in list order; false
    // when the box covers too many cells to be worth it (the caller scans the list instead).
    template <class Visit>
    bool near_loose(const float* lo, const float* hi, const Visit& visit) const;
    static std::int64_t cell_of(float v) {
        return static_cast<std::int64_t>(std::floor(v / kCell));
    }
    static std::uint64_t cell_key(std::int64_t x, std::int64_t z) {
        return (static_cast<std::uint64_t>(x) << 32) ^
               (static_cast<std::uint64_t>(z) & 0xffffffffu);
    }
    bool gridded_ = false;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> cells_;  // (cell, loose index), sorted
    std::vector<std::uint32_t> wide_;                             // items too wide for the cells
    mutable std::vector<std::uint32_t> found_;                    // scratch

    BoxTree tree_;
    std::size_t stale_items_ = 0;  // items that died, and statics added since the build
    bool built_ = false;
    std::vector<LooseItem> loose_;  // first the statics outside the tree, then the bodies'
    std::size_t loose_statics_ = 0;
    bool statics_stale_ = true;  // the list's statics are made anew before the next query
    bool bodies_stale_ = true;   // the list's bodies are made anew before the next query
};

template <class Reach, class Visit>
void BoxTree::walk_ray(glm::vec3 origin, glm::vec3 inv, const Reach& reach,
                       const Visit& visit) const {
    if (nodes_.empty()) return;
    struct Open {
        std::int32_t node;
        float enter;
    };
    // Median splits keep the depth near log2 of the leaf count: 64 levels are far beyond need.
    Open stack[128];
    int top = 0;
    float enter = 0.0f;
    if (enters_box(nodes_[0].lo, nodes_[0].hi, origin, inv, reach(), enter))
        stack[top++] = {0, enter};
    while (top > 0) {
        const Open open = stack[--top];
        if (open.enter > reach()) continue;
        const TreeNode& node = nodes_[static_cast<std::size_t>(open.node)];
        if (node.count > 0) {
            for (std::int32_t i = node.first; i < node.first + node.count; ++i) {
                const TreeItem& item = items_[static_cast<std::size_t>(i)];
                if (item.entry && enters_box(item.lo, item.hi, origin, inv, reach(), enter))
                    visit(item);
            }
            continue;
        }
        Open kids[2];
        int n = 0;
        for (std::int32_t child : {open.node + 1, node.first}) {
            const TreeNode& c = nodes_[static_cast<std::size_t>(child)];
            if (enters_box(c.lo, c.hi, origin, inv, reach(), enter)) kids[n++] = {child, enter};
        }
        if (n == 2 && kids[1].enter > kids[0].enter) std::swap(kids[0], kids[1]);
        for (int k = 0; k < n && top < 128; ++k)
            stack[top++] = kids[k];  // the nearer comes off first
    }
}

template <class Visit>
void BoxTree::walk_box(const float* lo, const float* hi, const Visit& visit) const {
    std::int32_t stack[128];
    int top = 0;
    if (!nodes_.empty()) stack[top++] = 0;
    while (top > 0) {
        const std::int32_t here = stack[--top];
        const TreeNode& node = nodes_[static_cast<std::size_t>(here)];
        if (!overlaps(node.lo, node.hi, lo, hi)) continue;
        if (node.count > 0) {
            for (std::int32_t i = node.first; i < node.first + node.count; ++i) {
                const TreeItem& item = items_[static_cast<std::size_t>(i)];
                if (item.entry && overlaps(item.lo, item.hi, lo, hi)) visit(item);
            }
            continue;
        }
        if (top + 2 <= 128) {
            stack[top++] = node.first;
            stack[top++] = here + 1;
        }
    }
}

template <class Visit>
bool QueryTree::near_loose(const float* lo, const float* hi, const Visit& visit) const {
    if (!gridded_) return false;
    if (!(std::isfinite(lo[0]) && std::isfinite(lo[2]) && std::isfinite(hi[0]) &&
          std::isfinite(hi[2])))
        return false;
    const std::int64_t x0 = cell_of(lo[0]), x1 = cell_of(hi[0]);
    const std::int64_t z0 = cell_of(lo[2]), z1 = cell_of(hi[2]);
    if ((x1 - x0 + 1) * (z1 - z0 + 1) > 64) return false;
    found_.assign(wide_.begin(), wide_.end());
    for (std::int64_t x = x0; x <= x1; ++x) {
        for (std::int64_t z = z0; z <= z1; ++z) {
            const std::uint64_t key = cell_key(x, z);
            auto it = std::lower_bound(cells_.begin(), cells_.end(),
                                       std::pair<std::uint64_t, std::uint32_t>(key, 0));
            for (; it != cells_.end() && it->first == key; ++it) found_.push_back(it->second);
        }
    }
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    for (const std::uint32_t i : found_) visit(loose_[i]);
    return true;
}

template <class Collector>
void QueryTree::walk_ray(glm::vec3 origin, glm::vec3 direction, Collector& collector) const {
    const glm::vec3 inv = inverse(direction);
    float enter = 0.0f;
    auto test = [&](const LooseItem& item) {
        if (enters_box(item.lo, item.hi, origin, inv, collector.reach(), enter))
            collector.process(item.object);
    };
    const glm::vec3 end = origin + direction * collector.reach();
    const float lo[3] = {std::min(origin.x, end.x), std::min(origin.y, end.y),
                         std::min(origin.z, end.z)};
    const float hi[3] = {std::max(origin.x, end.x), std::max(origin.y, end.y),
                         std::max(origin.z, end.z)};
    if (!near_loose(lo, hi, test))
        for (const LooseItem& item : loose_) test(item);
    tree_.walk_ray(
        origin, inv, [&collector] { return collector.reach(); },
        [&collector](const TreeItem& item) { collector.process(*item.entry); });
}

template <class OnLoose, class OnStatic>
void QueryTree::walk_box(const float* lo, const float* hi, const OnLoose& on_loose,
                         const OnStatic& on_static) const {
    auto test = [&](const LooseItem& item) {
        if (overlaps(item.lo, item.hi, lo, hi)) on_loose(item);
    };
    if (!near_loose(lo, hi, test))
        for (const LooseItem& item : loose_) test(item);
    tree_.walk_box(lo, hi, on_static);
}

}  // namespace engine::physics_detail
