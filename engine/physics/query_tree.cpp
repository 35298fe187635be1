// The index behind ray queries. Statics sit in a flat bounding-volume tree of their own (few
// cache lines for a city block's worth of nodes); what the tree lacks (bodies, their triggers,
// statics added or moved since it was built, giants) sits in a short list scanned one by one.
// The tree is walked front to back: of two children the nearer box is opened first, and a box
// that begins beyond the nearest hit so far is skipped, so a ray in a city touches only the
// blocks near its path.
//
// Why not Bullet's own ray test: it walks its broadphase tree through callbacks, descends
// into the statics' batch compounds, and runs a general convex ray cast on every candidate. A
// 100 m ray in a city of 2,000 static boxes was measured at about 4.5 µs there against about
// 650 ns here, and every biker casts ten sensor rays a step.
//
// The tree is built top-down, splitting each node's items at the median of their centres along
// the longest side of their spread, down to four items a leaf. Giants (a ground slab, whose box
// holds the whole scene and would open every path down to it) stay in the list. It is rebuilt
// at the first query after a quarter of it (at least 64 items) went stale; statics that moved in
// the last second stay out of it, so an animated gate does not keep it rebuilding.
#include "engine/physics/query_tree.hpp"

#include <limits>

namespace engine::physics_detail {

std::int32_t BoxTree::build_node(std::int32_t begin, std::int32_t end) {
    const auto index = static_cast<std::int32_t>(nodes_.size());
    nodes_.emplace_back();
    TreeNode node{};
    float centre_lo[3], centre_hi[3];
    for (int k = 0; k < 3; ++k) {
        node.lo[k] = centre_lo[k] = std::numeric_limits<float>::max();
        node.hi[k] = centre_hi[k] = -std::numeric_limits<float>::max();
    }
    for (std::int32_t i = begin; i < end; ++i) {
        const TreeItem& item = items_[static_cast<std::size_t>(i)];
        for (int k = 0; k < 3; ++k) {
            node.lo[k] = std::min(node.lo[k], item.lo[k]);
            node.hi[k] = std::max(node.hi[k], item.hi[k]);
            const float centre = (item.lo[k] + item.hi[k]) * 0.5f;
            centre_lo[k] = std::min(centre_lo[k], centre);
            centre_hi[k] = std::max(centre_hi[k], centre);
        }
    }
    if (end - begin <= 4) {
        node.first = begin;
        node.count = end - begin;
        nodes_[static_cast<std::size_t>(index)] = node;
        return index;
    }
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (centre_hi[k] - centre_lo[k] > centre_hi[axis] - centre_lo[axis]) axis = k;
    const std::int32_t middle = begin + (end - begin) / 2;
    std::nth_element(items_.begin() + begin, items_.begin() + middle, items_.begin() + end,
                     [axis](const TreeItem& x, const TreeItem& y) {
                         return x.lo[axis] + x.hi[axis] < y.lo[axis] + y.hi[axis];
                     });
    build_node(begin, middle);  // the left child follows its parent
    node.first = build_node(middle, end);
    node.count = 0;
    nodes_[static_cast<std::size_t>(index)] = node;
    return index;
}

void BoxTree::build() {
    nodes_.clear();
    if (items_.empty()) return;
    nodes_.reserve(items_.size() / 2 + 1);
    build_node(0, static_cast<std::int32_t>(items_.size()));
}

namespace {

void bounds_of(const btCollisionObject& object, float* lo, float* hi) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    for (int i = 0; i < 3; ++i) {
        lo[i] = proxy->m_aabbMin[i];
        hi[i] = proxy->m_aabbMax[i];
    }
}

// A collider with an object of its own has the broadphase's box; a child of the statics' batch
// gets one from its shape as placed, grown as the broadphase grows its boxes.
void bounds_of(const ColliderEntry& e, float* lo, float* hi) {
    if (e.own.in_world) return bounds_of(*e.own.object, lo, hi);
    btVector3 min, max;
    e.shape->getAabb(e.own.object->getWorldTransform(), min, max);
    for (int i = 0; i < 3; ++i) {
        lo[i] = min[i] - gContactBreakingThreshold;
        hi[i] = max[i] + gContactBreakingThreshold;
    }
}

float area(const float* lo, const float* hi) {
    const float x = hi[0] - lo[0], y = hi[1] - lo[1], z = hi[2] - lo[2];
    return x * y + y * z + z * x;
}

}  // namespace

void QueryTree::static_built() {
    ++stale_items_;
    statics_stale_ = true;
}

void QueryTree::leave(ColliderEntry& e) {
    if (e.query.tree_item >= 0) {
        tree_.items()[static_cast<std::size_t>(e.query.tree_item)].entry = nullptr;
        e.query.tree_item = -1;
        ++stale_items_;
        statics_stale_ = true;  // the loose list takes it
    }
    if (e.query.loose_slot >= 0) {  // its item would point at a Bullet object about to change
        e.query.loose_slot = -1;
        statics_stale_ = true;
    }
    bodies_stale_ = true;
}

void QueryTree::static_moved(ColliderEntry& e) {
    // Queries find it in the loose list until it has rested a while.
    if (e.query.loose_slot >= 0 && !statics_stale_) {
        LooseItem& item = loose_[static_cast<std::size_t>(e.query.loose_slot)];
        bounds_of(e, item.lo, item.hi);
        if (gridded_) bodies_stale_ = true;  // filed anew in the grid
    } else {
        leave(e);
    }
}

void QueryTree::prepare(const std::vector<std::unique_ptr<ColliderEntry>>& colliders,
                        const std::vector<std::unique_ptr<BodyEntry>>& bodies,
                        std::uint64_t next_step) {
    constexpr std::uint64_t kRestSteps = 50;  // a second without moving puts a static back
    std::vector<TreeItem>& items = tree_.items();
    const std::size_t limit = std::max<std::size_t>(64, items.size() / 4);
    if (!built_ || stale_items_ > limit) {
        items.clear();
        for (auto& c : colliders) {
            ColliderEntry& e = *c;
            e.query.tree_item = -1;
            const bool resting = e.moved_at_step == 0 || next_step - e.moved_at_step >= kRestSteps;
            if (!e.placed() || e.owner || !resting) continue;
            TreeItem item{};
            bounds_of(e, item.lo, item.hi);
            item.entry = &e;
            items.push_back(item);
        }
        float lo[3], hi[3];
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::numeric_limits<float>::max();
            hi[k] = -std::numeric_limits<float>::max();
        }
        for (const TreeItem& item : items) {
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], item.lo[k]);
                hi[k] = std::max(hi[k], item.hi[k]);
            }
        }
        const float giant = area(lo, hi) / 8.0f;
        if (items.size() > 8)
            items.erase(std::remove_if(
                            items.begin(), items.end(),
                            [&](const TreeItem& item) { return area(item.lo, item.hi) > giant; }),
                        items.end());
        tree_.build();
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i].entry->query.tree_item = static_cast<int>(i);
        stale_items_ = 0;
        built_ = true;
        statics_stale_ = true;
    }
    if (statics_stale_) {
        loose_.clear();
        for (auto& c : colliders) {
            ColliderEntry& e = *c;
            e.query.loose_slot = -1;
            if (!e.placed() || e.owner || e.query.tree_item >= 0) continue;
            LooseItem item{};
            bounds_of(e, item.lo, item.hi);
            item.object = e.own.object.get();
            e.query.loose_slot = static_cast<int>(loose_.size());
            loose_.push_back(item);
        }
        loose_statics_ = loose_.size();
        statics_stale_ = false;
        bodies_stale_ = true;
    }
    if (!bodies_stale_) return;
    loose_.resize(loose_statics_);
    for (auto& b : bodies) {
        if (!b->in_world) continue;
        if (!b->solids.empty()) {
            LooseItem item{};
            bounds_of(*b->body, item.lo, item.hi);
            item.object = b->body.get();
            loose_.push_back(item);
        }
        for (const ColliderEntry* e : b->triggers) {
            if (!e->own.in_world) continue;
            LooseItem item{};
            bounds_of(*e, item.lo, item.hi);
            item.object = e->own.object.get();
            loose_.push_back(item);
        }
    }
    bodies_stale_ = false;
    file_loose();
}

void QueryTree::file_loose() {
    cells_.clear();
    wide_.clear();
    gridded_ = loose_.size() >= kGridFrom;
    if (!gridded_) return;
    for (std::size_t i = 0; i < loose_.size(); ++i) {
        const LooseItem& item = loose_[i];
        const auto index = static_cast<std::uint32_t>(i);
        if (!(std::isfinite(item.lo[0]) && std::isfinite(item.lo[2]) && std::isfinite(item.hi[0]) &&
              std::isfinite(item.hi[2]))) {
            wide_.push_back(index);
            continue;
        }
        const std::int64_t x0 = cell_of(item.lo[0]), x1 = cell_of(item.hi[0]);
        const std::int64_t z0 = cell_of(item.lo[2]), z1 = cell_of(item.hi[2]);
        if (x1 - x0 >= kWideCells || z1 - z0 >= kWideCells) {
            wide_.push_back(index);
            continue;
        }
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t z = z0; z <= z1; ++z) cells_.emplace_back(cell_key(x, z), index);
    }
    std::sort(cells_.begin(), cells_.end());
}

}  // namespace engine::physics_detail
