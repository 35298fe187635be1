// The query tree's box tree against a plain scan of its items: for boxes scattered, piled on one
// spot and of every size, a ray walk must reach the nearest box a scan finds (it opens nearer
// boxes first and skips those beyond the nearest so far), a walk that never shortens its reach
// must reach every box the ray enters, and a box walk must find exactly the overlapping boxes.
// Dead items (a collider that left) are never handed over.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "engine/physics/query_tree.hpp"

namespace {

using engine::physics_detail::BoxTree;
using engine::physics_detail::ColliderEntry;
using engine::physics_detail::enters_box;
using engine::physics_detail::inverse;
using engine::physics_detail::overlaps;
using engine::physics_detail::TreeItem;

struct Layout {
    const char* name;
    int count;
    float spread;   // boxes' centres lie within this of the origin
    float largest;  // and their sides reach this
};

class BoxTrees : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override {
        const Layout& layout = GetParam();
        entries_ = std::vector<ColliderEntry>(static_cast<std::size_t>(layout.count));
        std::uniform_real_distribution<float> centre(-layout.spread, layout.spread);
        std::uniform_real_distribution<float> side(0.05f, layout.largest);
        for (ColliderEntry& e : entries_) {
            TreeItem item{};
            for (int k = 0; k < 3; ++k) {
                const float c = centre(random_), half = side(random_) * 0.5f;
                item.lo[k] = c - half;
                item.hi[k] = c + half;
            }
            item.entry = &e;
            tree_.items().push_back(item);
        }
        tree_.build();
        for (std::size_t i = 0; i < tree_.items().size(); i += 7)
            tree_.items()[i].entry = nullptr;  // every seventh collider has left
    }

    glm::vec3 random_direction() {
        std::normal_distribution<float> n;
        glm::vec3 d(n(random_), n(random_), n(random_));
        return d / std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }

    std::mt19937 random_{11};
    std::vector<ColliderEntry> entries_;
    BoxTree tree_;
};

TEST_P(BoxTrees, RayWalksFindWhatAScanFinds) {
    const float reach = GetParam().spread * 3.0f;
    std::uniform_real_distribution<float> at(-GetParam().spread, GetParam().spread);
    for (int ray = 0; ray < 300; ++ray) {
        const glm::vec3 origin(at(random_), at(random_), at(random_));
        const glm::vec3 inv = inverse(random_direction());

        float nearest = reach;
        std::set<const ColliderEntry*> entered;
        for (const TreeItem& item : tree_.items()) {
            float enter = 0.0f;
            if (!item.entry || !enters_box(item.lo, item.hi, origin, inv, reach, enter)) continue;
            entered.insert(item.entry);
            nearest = std::min(nearest, enter);
        }

        std::set<const ColliderEntry*> reached;
        tree_.walk_ray(
            origin, inv, [reach] { return reach; },
            [&](const TreeItem& item) {
                ASSERT_NE(item.entry, nullptr);
                EXPECT_TRUE(reached.insert(item.entry).second) << "handed over twice";
            });
        ASSERT_EQ(reached, entered) << "ray " << ray;

        float shortened = reach;
        tree_.walk_ray(
            origin, inv, [&shortened] { return shortened; },
            [&](const TreeItem& item) {
                float enter = 0.0f;
                if (enters_box(item.lo, item.hi, origin, inv, shortened, enter))
                    shortened = std::min(shortened, enter);
            });
        EXPECT_EQ(shortened, nearest) << "ray " << ray;
    }
}

TEST_P(BoxTrees, BoxWalksFindExactlyTheOverlappingBoxes) {
    std::uniform_real_distribution<float> at(-GetParam().spread, GetParam().spread);
    std::uniform_real_distribution<float> size(0.0f, GetParam().spread);
    for (int query = 0; query < 200; ++query) {
        float lo[3], hi[3];
        for (int k = 0; k < 3; ++k) {
            lo[k] = at(random_);
            hi[k] = lo[k] + size(random_);
        }
        std::multiset<const ColliderEntry*> want, got;
        for (const TreeItem& item : tree_.items())
            if (item.entry && overlaps(item.lo, item.hi, lo, hi)) want.insert(item.entry);
        tree_.walk_box(lo, hi, [&](const TreeItem& item) { got.insert(item.entry); });
        ASSERT_EQ(got, want) << "query " << query;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BoxTrees,
                         ::testing::Values(Layout{"empty", 0, 10.0f, 1.0f},
                                           Layout{"one", 1, 10.0f, 1.0f},
                                           Layout{"just_past_a_leaf", 5, 10.0f, 2.0f},
                                           Layout{"city", 2000, 500.0f, 12.0f},
                                           Layout{"piled_on_one_spot", 300, 0.01f, 0.02f},
                                           Layout{"sizes_of_every_kind", 400, 50.0f, 80.0f}),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             return info.param.name;
                         });

}  // namespace
