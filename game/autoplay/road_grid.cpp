/*
 * Models the roads as a square grid of crossings joined by edges and finds the cheapest drive
 * between two ground points. Static colliders are probed once per survey to learn how far each
 * edge is clear from either end, and single blockages can be added afterwards. A search from the
 * car's place then gives a cost for every crossing and direction of arrival, so that many targets
 * can be priced or routed from that one result. Points inside a block with a way in are replaced
 * by the road point in front of it before the grid is used. In the 2D vectors, y holds the world's
 * z.
 */
#include "game/autoplay/road_grid.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <queue>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"

namespace game::autoplay {

namespace {

constexpr int kNodes = RoadGrid::roads * RoadGrid::roads;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kRayHeight = 0.7f;  // above the road: kerbs and the ground stay out of it
// An edge is probed along three parallel lines, and the shortest result counts, so something that
// shuts one lane shuts the edge for the car.
constexpr float kLanes[] = {-4.0f, 0.0f, 4.0f};

// Directions of travel: 0 +x, 1 -x, 2 +z, 3 -z.
constexpr glm::vec2 kDirs[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
int up_dir(bool along_x) {
    return along_x ? 0 : 2;
}
int down_dir(bool along_x) {
    return along_x ? 1 : 3;
}
// Directions are numbered in pairs that differ in the lowest bit, so flipping it turns round: 0
// and 1 swap, 2 and 3 swap. Reordering kDirs would break this.
bool opposite(int a, int b) {
    return (a ^ 1) == b;
}

float turn_price(int from, int to) {
    if (from == to) return 0.0f;
    return opposite(from, to) ? RoadGrid::turn_round_cost : RoadGrid::turn_cost;
}

// What setting off along `dir` costs a car facing `heading`.
float heading_price(glm::vec2 heading, int dir) {
    const float n = glm::length(heading);
    if (n < 1e-4f) return 0.0f;
    // The limit of 0.7 lies just below the cosine of 45 degrees, so a car facing exactly
    // diagonally (0.707) sets off free along either of the two roads. More than about 134 degrees
    // off counts as turning round.
    const float c = glm::dot(heading / n, kDirs[dir]);
    if (c > 0.7f) return 0.0f;
    return c < -0.7f ? RoadGrid::turn_round_cost : RoadGrid::turn_cost;
}

// Crossings are numbered row by row, with a along x and b along z; node_point undoes this with
// remainder and quotient.
int node(int a, int b) {
    return b * RoadGrid::roads + a;
}
glm::vec2 node_point(int n) {
    return {RoadGrid::road(n % RoadGrid::roads), RoadGrid::road(n / RoadGrid::roads)};
}

// The crossings at the two ends of an edge.
int low_node(bool along_x, int road, int edge) {
    return along_x ? node(edge, road) : node(road, edge);
}
int high_node(bool along_x, int road, int edge) {
    return along_x ? node(edge + 1, road) : node(road, edge + 1);
}

// Distance along the ray to the nearest static, solid collider, or infinity.
float clear_distance(engine::PhysicsWorld& physics, glm::vec2 from, glm::vec2 dir, float across,
                     float length) {
    const glm::vec2 side{-dir.y, dir.x};
    const glm::vec2 start = from + side * across;
    for (const engine::RayHit& hit :
         physics.raycast_all({start.x, kRayHeight, start.y}, {dir.x, 0.0f, dir.y}, length,
                             engine::PhysicsWorld::all_layers, engine::TriggerMode::ignore)) {
        // Bodies that can move are skipped because they may be gone by the time the car arrives.
        // The first hit left over is returned, which is the nearest one as long as the hits come
        // in order of distance.
        if (hit.collider && hit.collider->attached_rigidbody()) continue;  // cars, bikers, props
        return hit.distance;
    }
    return kInf;
}

// Blocks a car may drive into, entered from the road point in front of their way in: the
// police station's yard (block 3, 2), whose gate opens south in the middle of the block's side.
struct WayIn {
    int i, j;
};
constexpr WayIn kWaysIn[] = {{3, 2}};

// The way in of the block `p` lies in, or -1.
int way_in_of(glm::vec2 p) {
    for (std::size_t k = 0; k < std::size(kWaysIn); ++k) {
        const WayIn& w = kWaysIn[k];
        // The bordering road strips are left out on each side, so a car on the road beside the
        // yard is not taken to be inside it.
        if (p.x > RoadGrid::road(w.i) + RoadGrid::half_width &&
            p.x < RoadGrid::road(w.i + 1) - RoadGrid::half_width &&
            p.y > RoadGrid::road(w.j) + RoadGrid::half_width &&
            p.y < RoadGrid::road(w.j + 1) - RoadGrid::half_width)
            return static_cast<int>(k);
    }
    return -1;
}

glm::vec2 way_in_point(int k) {
    const WayIn& w = kWaysIn[static_cast<std::size_t>(k)];
    // The middle of the block's low-z side, on the centre line of the road there rather than at
    // the kerb, so that it is a valid start or end for the grid search.
    return {(RoadGrid::road(w.i) + RoadGrid::road(w.i + 1)) / 2.0f, RoadGrid::road(w.j)};
}

}  // namespace

RoadGrid::RoadGrid() = default;

// Snaps a point to the closer of its nearest x road and nearest z road; a tie, as at the centre of
// a crossing, goes to the road along x. Indices and offset are clamped, so a point outside the
// grid still gets a valid edge, and on_the_road tells whether it really lay on the tarmac.
RoadGrid::Place RoadGrid::locate(glm::vec2 p) {
    const auto nearest = [](float v) {
        return std::clamp(static_cast<int>(std::lround((v - first_road) / pitch)), 0, roads - 1);
    };
    const int kx = nearest(p.x), kz = nearest(p.y);
    const float dx = std::abs(p.x - road(kx)), dz = std::abs(p.y - road(kz));
    Place place;
    place.along_x = dz <= dx;
    place.road = place.along_x ? kz : kx;
    const float along = place.along_x ? p.x : p.y;
    place.edge = std::clamp(static_cast<int>(std::floor((along - first_road) / pitch)), 0,
                            edges_per_road - 1);
    place.offset = std::clamp(along - road(place.edge), 0.0f, pitch);
    const float at = road(place.edge) + place.offset;
    place.on_road = place.along_x ? glm::vec2(at, road(kz)) : glm::vec2(road(kx), at);
    const float lo = road(0) - half_width, hi = road(roads - 1) + half_width;
    place.on_the_road =
        std::min(dx, dz) <= half_width && p.x >= lo && p.x <= hi && p.y >= lo && p.y <= hi;
    return place;
}

RoadGrid::Clear& RoadGrid::clear(bool along_x, int road, int edge) {
    return (along_x ? along_x_ : along_z_)[static_cast<std::size_t>(road * edges_per_road + edge)];
}
const RoadGrid::Clear& RoadGrid::clear(bool along_x, int road, int edge) const {
    return (along_x ? along_x_ : along_z_)[static_cast<std::size_t>(road * edges_per_road + edge)];
}

// Records an obstacle from_low metres up the edge, seen from both ends. With a pitch of 100, a
// block at 30 leaves at most 30 clear from the low end and 70 from the high end. Values only
// shrink here; survey overwrites them, so blocks must be added after it.
void RoadGrid::block(bool along_x, int road, int edge, float from_low) {
    Clear& c = clear(along_x, road, edge);
    c.from_low = std::min(c.from_low, from_low);
    c.from_high = std::min(c.from_high, pitch - from_low);
}

bool RoadGrid::edge_open(bool along_x, int road, int edge) const {
    return clear(along_x, road, edge).from_low >= pitch;
}

void RoadGrid::survey(engine::PhysicsWorld& physics) {
    for (const bool along_x : {true, false}) {
        for (int r = 0; r < roads; ++r) {
            for (int e = 0; e < edges_per_road; ++e) {
                const glm::vec2 lo = node_point(low_node(along_x, r, e));
                const glm::vec2 hi = node_point(high_node(along_x, r, e));
                const glm::vec2 dir = kDirs[up_dir(along_x)];
                Clear c;
                for (const float lane : kLanes) {
                    c.from_low =
                        std::min(c.from_low, clear_distance(physics, lo, dir, lane, pitch));
                    // Reversing the ray also flips its sideways direction, so the lane is negated
                    // to probe the same line from the other end.
                    c.from_high =
                        std::min(c.from_high, clear_distance(physics, hi, -dir, -lane, pitch));
                }
                clear(along_x, r, e) = c;
            }
        }
    }
}

// Dijkstra's search over states of crossing * 4 + direction of arrival. The direction is part of
// the state because the price of the next leg depends on the turn it needs. The result keeps a
// pointer to this grid and reads its clear distances later, so the grid must outlive it.
RoadGrid::Spread RoadGrid::spread(glm::vec2 from, glm::vec2 heading) const {
    Spread out;
    out.grid_ = this;
    out.from_ = from;
    // A car inside a block (the station yard) leaves by its way in.
    out.start_way_ = way_in_of(from);
    const glm::vec2 road_from = out.start_way_ >= 0 ? way_in_point(out.start_way_) : from;
    out.road_from_ = road_from;
    const float lead = glm::length(road_from - from);
    // The car will leave the yard facing the road, so the first turn is priced from that direction
    // and not from the way it faces now.
    if (out.start_way_ >= 0) heading = road_from - from;
    out.heading_ = heading;
    out.start_ = locate(road_from);
    const Place& start = out.start_;
    const Clear& start_clear = clear(start.along_x, start.road, start.edge);
    auto& cost = out.cost_;
    auto& previous = out.previous_;
    cost.fill(kInf);
    previous.fill(-1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const auto reach = [&](int state, float c, int from_state) {
        if (c >= cost[static_cast<std::size_t>(state)]) return;
        cost[static_cast<std::size_t>(state)] = c;
        previous[static_cast<std::size_t>(state)] = from_state;
        open.push({c, state});
    };

    // The first leg, to either end of the car's edge. A car shut in on both sides still tries.
    const float to_high = pitch - start.offset;
    const bool high_ok = start_clear.from_high >= to_high;
    const bool low_ok = start_clear.from_low >= start.offset;
    // With both ends shut, both conditions below hold and each leg is tried at the same extra
    // cost. The choice between them is unchanged, and the costs stay finite so that a route still
    // comes out.
    const float penalty = (high_ok || low_ok) ? 0.0f : 1000.0f;
    const int up = up_dir(start.along_x), down = down_dir(start.along_x);
    if (high_ok || !low_ok)
        reach(high_node(start.along_x, start.road, start.edge) * 4 + up,
              lead + to_high + heading_price(heading, up) + penalty, -1);
    if (low_ok || !high_ok)
        reach(low_node(start.along_x, start.road, start.edge) * 4 + down,
              lead + start.offset + heading_price(heading, down) + penalty, -1);

    while (!open.empty()) {
        const auto [c, state] = open.top();
        open.pop();
        // A state may be queued again when a cheaper way to it is found; the older, dearer entry
        // is dropped here.
        if (c > cost[static_cast<std::size_t>(state)]) continue;
        const int n = state / 4, dir_in = state % 4;
        const int a = n % roads, b = n / roads;
        for (int d = 0; d < 4; ++d) {
            const bool along_x = d < 2;
            const bool up_way = d == 0 || d == 2;
            const int along = along_x ? a : b;
            // Going up, the edge ahead has the crossing's own index; going down, it is one less.
            // At the grid's rim this gives -1 or one past the last edge, which the next check
            // rejects.
            const int edge = up_way ? along : along - 1;
            if (edge < 0 || edge >= edges_per_road) continue;
            const int road_index = along_x ? b : a;
            if (!edge_open(along_x, road_index, edge)) continue;
            const int next =
                up_way ? high_node(along_x, road_index, edge) : low_node(along_x, road_index, edge);
            reach(next * 4 + d, c + pitch + turn_price(dir_in, d), state);
        }
    }
    return out;
}

// Finds the cheapest last leg to the goal from either end of its edge, over the four arrival
// directions. `state` receives the search state to trace back from, -2 for driving straight there
// along the shared edge, or -1 with an infinite cost when there is no way.
float RoadGrid::Spread::best_way(const Place& goal, int& state) const {
    const Clear& goal_clear = grid_->clear(goal.along_x, goal.road, goal.edge);
    float best = kInf;
    state = -1;
    const int gup = up_dir(goal.along_x), gdown = down_dir(goal.along_x);
    const int goal_low = low_node(goal.along_x, goal.road, goal.edge);
    const int goal_high = high_node(goal.along_x, goal.road, goal.edge);
    const bool from_low = goal_clear.from_low >= goal.offset;
    const bool from_high = goal_clear.from_high >= pitch - goal.offset;
    for (int d = 0; d < 4; ++d) {
        if (from_low) {
            const float c = cost_[static_cast<std::size_t>(goal_low * 4 + d)] + turn_price(d, gup) +
                            goal.offset;
            if (c < best) best = c, state = goal_low * 4 + d;
        }
        if (from_high) {
            const float c = cost_[static_cast<std::size_t>(goal_high * 4 + d)] +
                            turn_price(d, gdown) + (pitch - goal.offset);
            if (c < best) best = c, state = goal_high * 4 + d;
        }
    }
    const Place& start = start_;
    if (start.along_x == goal.along_x && start.road == goal.road && start.edge == goal.edge) {
        const Clear& c = goal_clear;
        const float lo = std::min(start.offset, goal.offset);
        const float hi = std::max(start.offset, goal.offset);
        // The shut stretch runs from the first obstacle met from the low end to the first met from
        // the high end. With a pitch of 100, from_low 40 and from_high 50 it is 40 to 50: offsets
        // 10 and 30 are clear of it, as are 55 and 80, but 10 and 60 are not.
        const float shut_from = c.from_low, shut_to = pitch - c.from_high;
        const bool clear_between = shut_from >= pitch || hi <= shut_from || lo >= shut_to;
        const int dir = goal.offset >= start.offset ? up_dir(goal.along_x) : down_dir(goal.along_x);
        const float direct =
            glm::length(road_from_ - from_) + (hi - lo) + heading_price(heading_, dir);
        if (clear_between && direct <= best) {
            best = direct;
            state = -2;
        }
    }
    return best;
}

// Where a target is reached from the road: the way into its block, its nearest road point
// when it lies off the road elsewhere, or the target itself.
RoadGrid::Place RoadGrid::Spread::goal_for(glm::vec2 to, glm::vec2& road_to) const {
    const int way = way_in_of(to);
    const Place nearest = locate(to);
    road_to = way >= 0 ? way_in_point(way) : nearest.on_the_road ? to : nearest.on_road;
    return way >= 0 ? locate(road_to) : nearest;
}

float RoadGrid::Spread::cost_to(glm::vec2 to) const {
    // Start and target in the same yard: straight across, without going out to the road. Checking
    // start_way_ first matters, since two points outside any yard both give -1.
    if (start_way_ >= 0 && way_in_of(to) == start_way_) return glm::length(to - from_);
    glm::vec2 road_to;
    const Place goal = goal_for(to, road_to);
    int state = -1;
    return best_way(goal, state) + glm::length(to - road_to);
}

RoadGrid::Route RoadGrid::Spread::route_to(glm::vec2 to) const {
    Route out;
    if (start_way_ >= 0 && way_in_of(to) == start_way_) {
        out.points = {from_, to};
        out.length = glm::length(to - from_);
        return out;
    }
    glm::vec2 road_to;
    const Place goal = goal_for(to, road_to);
    int state = -1;
    const float best = best_way(goal, state);
    // No way there: the route goes back without points.
    if (state == -1) return out;
    out.length = best + glm::length(to - road_to);
    std::vector<glm::vec2> crossings;
    // Walks back from the goal to the first leg, whose previous state is -1, so the crossings come
    // out last first and are inserted in reverse below. A direct drive (-2) skips the loop and has
    // no crossings.
    for (int s = state; s >= 0; s = previous_[static_cast<std::size_t>(s)])
        crossings.push_back(node_point(s / 4));
    out.points.push_back(from_);
    if (start_way_ >= 0) out.points.push_back(road_from_);
    out.points.insert(out.points.end(), crossings.rbegin(), crossings.rend());
    const bool off_road = road_to != to;
    if (!off_road) {
        // A target in a lane (a biker): the car moves over to that lane soon after the last
        // crossing (or at once, on the car's own road), so that it meets the target square on
        // rather than crossing its lane on a slant.
        const glm::vec2 lane = to - goal.on_road;
        if (glm::length(lane) > 0.5f) {
            const glm::vec2 last = crossings.empty() ? start_.on_road : out.points.back();
            const glm::vec2 along = goal.on_road - last;
            const float length = glm::length(along);
            // The change of lane ends 12 m along, or halfway if that is sooner: 40 m of road gives
            // 12 m, 16 m gives 8 m. At 4 m or less there is no room for it and the car heads
            // straight for the target.
            if (length > 4.0f)
                out.points.push_back(last + along * (std::min(12.0f, length / 2.0f) / length) +
                                     lane);
        }
    } else {
        // Off the road (the station yard): to the road point in front of it, then in.
        out.points.push_back(road_to);
    }
    out.points.push_back(to);
    return out;
}

}  // namespace game::autoplay
