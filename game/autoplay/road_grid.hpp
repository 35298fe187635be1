#pragma once
// The city's roads as the built-in player knows them, and routes along them.
//
// How it works
// - The roads are the grid the "Game Play" city is laid out on: seven roads each way, 72 m
//   apart from -216 to 216, 12 m wide. The 49 crossings are the nodes; an edge joins two
//   neighbouring crossings along one road.
// - An edge may be shut somewhere along it (a road block). `survey` casts rays along every
//   edge, from both ends, against static scenery only, and keeps for each end how far the
//   road is clear; a leg from a point on the edge to one of its ends is open when the point
//   lies inside that clear stretch.
// - A route from the car to a target: both points are snapped to their nearest road. A
//   Dijkstra search runs over (crossing, direction of travel) states, so that each turn costs
//   a little and turning round costs a lot; the car's own heading prices the first leg the
//   same way. The route is a polyline: the car, the crossings in order, the target's road
//   point, then the target itself when it lies off the road (the station yard).
// Points are (x, z) on the ground.
#include <array>
#include <glm/vec2.hpp>
#include <limits>
#include <vector>

namespace engine {
class PhysicsWorld;
}

namespace game::autoplay {

class RoadGrid {
public:
    static constexpr int roads = 7;
    static constexpr int edges_per_road = roads - 1;
    static constexpr float first_road = -216.0f;
    static constexpr float pitch = 72.0f;
    static constexpr float half_width = 6.0f;
    // Route costs in metres: a turn at a crossing, and turning round on the spot.
    // A turn costs about the road the car would cover at speed in the time it loses slowing
    // for it and speeding up again; turning round on a road takes a three-point turn.
    static constexpr float turn_cost = 30.0f;
    static constexpr float turn_round_cost = 100.0f;

    static float road(int k) { return first_road + pitch * static_cast<float>(k); }

    // Where a point lies on the grid: the road it is nearest to and its place along it.
    struct Place {
        bool along_x = true;  // on a road running along x (a road z = const)
        int road = 0;         // index of that road
        int edge = 0;         // index along the road of the edge it is on, 0..5
        float offset = 0.0f;  // metres from the edge's lower crossing
        glm::vec2 on_road{0.0f};
        bool on_the_road = false;  // within the road's width
    };
    static Place locate(glm::vec2 p);

    // Every edge clear from end to end.
    RoadGrid();
    // Looks along every edge for static scenery in the way (triggers and bodies do not count).
    void survey(engine::PhysicsWorld& physics);
    // Shuts edge `edge` of road `road` from `from_low` metres past its lower crossing on
    // (for tests and hand-made layouts; survey does this from what the rays meet).
    void block(bool along_x, int road, int edge, float from_low);
    bool edge_open(bool along_x, int road, int edge) const;

    struct Route {
        std::vector<glm::vec2> points;                          // the car's position first
        float length = std::numeric_limits<float>::infinity();  // with the turn costs
        bool found() const { return !points.empty(); }
    };

    // The cheapest ways from one start to every crossing, so that many targets can be priced
    // from one search (the player prices a biker's whole way ahead this way).
    class Spread {
    public:
        float cost_to(glm::vec2 to) const;  // infinity when no way is open
        Route route_to(glm::vec2 to) const;

    private:
        friend class RoadGrid;
        static constexpr int states = roads * roads * 4;  // (crossing, direction of travel)
        // The best way in: an end of the target's edge and how it was reached, or -2 when
        // straight along the car's own edge is cheaper.
        float best_way(const Place& goal, int& state) const;
        Place goal_for(glm::vec2 to, glm::vec2& road_to) const;

        const RoadGrid* grid_ = nullptr;
        glm::vec2 from_{0.0f}, heading_{0.0f};
        glm::vec2 road_from_{0.0f};  // where the car joins the road
        int start_way_ = -1;         // the way in of the block the car is in, or -1
        Place start_;
        std::array<float, states> cost_{};
        std::array<int, states> previous_{};
    };
    // `heading` is the car's facing on the ground (need not be unit).
    Spread spread(glm::vec2 from, glm::vec2 heading) const;
    Route route(glm::vec2 from, glm::vec2 heading, glm::vec2 to) const {
        return spread(from, heading).route_to(to);
    }

private:
    struct Clear {
        float from_low = std::numeric_limits<float>::infinity();   // clear stretch from the low end
        float from_high = std::numeric_limits<float>::infinity();  // and from the high end
    };
    Clear& clear(bool along_x, int road, int edge);
    const Clear& clear(bool along_x, int road, int edge) const;

    std::array<Clear, roads * edges_per_road> along_x_{};
    std::array<Clear, roads * edges_per_road> along_z_{};
};

}  // namespace game::autoplay
