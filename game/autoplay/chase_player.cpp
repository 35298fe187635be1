#include "game/autoplay/chase_player.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/button.hpp"
#include "game/actors/chase/Police_Controller.hpp"
#include "game/autoplay/taps.hpp"
#include "game/core/Keys.hpp"
#include "game/core/Modes.hpp"
#include "game/mission/GameManager.hpp"
#include "kits/spline/spline_mover.hpp"
#include "kits/touch/touch_input.hpp"
#include "kits/vehicle/car_controller.hpp"
#include "kits/vehicle/gas_pedal.hpp"
#include "kits/vehicle/vehicle_state.hpp"

namespace game::autoplay {

namespace {

using kits::vehicle::Button;

constexpr double kSurveyEvery = 30.0;   // s: road blocks stand still
constexpr double kLookEvery = 0.5;      // s between looks for bikers and the delivery point
constexpr double kPlanEvery = 0.1;      // s between routes
constexpr double kSkipAfter = 0.5;      // s the officer's walk is watched before skipping it
constexpr float kHorizon = 20.0f;       // s of a biker's way ahead that are considered
constexpr float kEarly = 0.8f;          // s the car means to be at a meeting point before the biker
constexpr float kDeliverySpeed = 7.0f;  // m/s on reaching the station's trigger
// Traffic: how far it is watched, how far ahead in time run-ins are looked for, the room
// kept, and how long the car waits behind a vehicle standing in its way.
constexpr float kTrafficRange = 45.0f;
constexpr float kTrafficHorizon = 2.0f;
constexpr float kTrafficGap = 0.6f;
constexpr double kLongestWait = 4.0;
constexpr glm::vec2 kCarHalf{0.9f, 2.1f};  // the police car's half width and length
constexpr float kBrakeShare = 0.55f;       // of the car's brake force, planned for

constexpr std::array<std::string_view, 6> kBikerTags{tags::bike1, tags::bike2, tags::bike3,
                                                     tags::bike4, tags::bike5, tags::demobike};

// Steps through a biker's way ahead: fine while it is near, coarser further on.
float horizon_step(float t) {
    return t < 4.0f ? 0.25f : t < 10.0f ? 0.5f : 1.0f;
}

bool biker_tag(const std::string& tag) {
    return std::find(kBikerTags.begin(), kBikerTags.end(), tag) != kBikerTags.end();
}

glm::vec2 ground(glm::vec3 p) {
    return {p.x, p.z};
}

// Seconds to cover `distance` metres of road from `speed`, speeding up at a steady share of
// the car's acceleration (the drive tapers off near top speed) and then holding top speed.
float travel_time(float distance, float speed, float top, float acceleration) {
    if (!std::isfinite(distance)) return distance;
    const float a = std::max(0.5f, 0.6f * acceleration);
    const float v0 = std::clamp(speed, 0.0f, top);
    const float t_up = (top - v0) / a;
    const float d_up = (v0 + top) / 2.0f * t_up;
    if (distance <= d_up) return (-v0 + std::sqrt(v0 * v0 + 2.0f * a * distance)) / a;
    return t_up + (distance - d_up) / top;
}

// Moves the route's crossings and turns onto the biker's own lanes where the route runs
// along a side of the loop the biker rides, so that the car meets it square on: a car on
// the road's centre line would pass a biker in its lane a few metres to the side.
void keep_to_lanes(std::vector<glm::vec2>& route, const std::vector<glm::vec3>& loop) {
    if (loop.size() < 4 || route.size() < 3) return;
    glm::vec2 lo{std::numeric_limits<float>::infinity()}, hi{-lo.x};
    for (const glm::vec3& p : loop) {
        lo = glm::min(lo, ground(p));
        hi = glm::max(hi, ground(p));
    }
    const float near = RoadGrid::half_width;
    for (std::size_t k = 1; k + 1 < route.size(); ++k) {
        glm::vec2& p = route[k];
        if (p.x >= lo.x - near && p.x <= hi.x + near) {
            if (std::abs(p.y - lo.y) < near)
                p.y = lo.y;
            else if (std::abs(p.y - hi.y) < near)
                p.y = hi.y;
        }
        if (p.y >= lo.y - near && p.y <= hi.y + near) {
            if (std::abs(p.x - lo.x) < near)
                p.x = lo.x;
            else if (std::abs(p.x - hi.x) < near)
                p.x = hi.x;
        }
    }
}

// Route seconds from `from` to `to` on a loop of `loop` seconds, the short way round.
float loop_difference(float from, float to, float loop) {
    float d = to - from;
    if (loop > 0.0f) {
        d = std::fmod(d, loop);
        if (d > loop / 2.0f) d -= loop;
        if (d < -loop / 2.0f) d += loop;
    }
    return d;
}

}  // namespace

std::string ChasePlayer::notice(engine::Engine&) {
    GameManager* director = GameManager::instance.get();
    if (!director || director->object()->destroying()) return {};
    if (mission_.get() != director) {
        mission_ = director;
        new_mission();
    }
    return {};
}

void ChasePlayer::new_mission() {
    release();
    driving_ = false;
    skip_seen_at_ = -1.0;
    surveyed_at_ = looked_at_ = planned_at_ = -1.0;
    bikers_.clear();
    traffic_.clear();
    held_since_ = -1.0;
    finish_ = nullptr;
    aim_ = Aim::nothing;
    target_ = nullptr;
    driver_.clear();
    gear_wanted_ = 0;
}

void ChasePlayer::stop() {
    release();
    driving_ = false;
    mission_ = nullptr;
}

std::string ChasePlayer::frame(engine::Engine& world) {
    std::string note = notice(world);
    GameManager* director = GameManager::instance.get();
    if (!director || director->object()->destroying() ||
        !game::is_chase(engine::store().get_int(keys::mode))) {
        driving_ = false;
        release();
        return note;
    }
    tap_buttons(world);
    driving_ = may_drive(world);
    kits::CarController* car = kits::vehicle::player();
    if (!driving_ || !car) {
        driving_ = false;
        aim_ = Aim::nothing;
        target_ = nullptr;
        release();
        return note;
    }
    const double now = world.time();
    if (surveyed_at_ < 0.0 || now - surveyed_at_ >= kSurveyEvery) {
        if (engine::PhysicsWorld* physics = engine::PhysicsWorld::of(&world))
            grid_.survey(*physics);
        surveyed_at_ = now;
    }
    if (looked_at_ < 0.0 || now - looked_at_ >= kLookEvery) {
        look_around(world);
        looked_at_ = now;
    }
    if (planned_at_ < 0.0 || now - planned_at_ >= kPlanEvery) {
        plan(world, *car);
        planned_at_ = now;
    }
    return note;
}

void ChasePlayer::tap_buttons(engine::Engine& world) {
    GameManager& director = *GameManager::instance.get();
    if (shown(director.instruction)) tap(button_for(director.instruction.get(), "Ok"));

    // The officer's walk to the car: watched for a moment, then skipped.
    if (shown(director.instructionoffPanel)) {
        if (skip_seen_at_ < 0.0) skip_seen_at_ = world.time();
        if (world.time() - skip_seen_at_ >= kSkipAfter)
            tap(button_for(director.instructionoffPanel.get(), "hideInstructionPanel"));
    } else {
        skip_seen_at_ = -1.0;
    }

    if (shown(director.After_Arrest_Instructions)) tap(director.after_Arrest_Inst_OK);

    // Gears worked by hand: the heads-up display's reverse and drive buttons.
    if (gear_wanted_ < 0) {
        tap(director.reverse);
    } else if (gear_wanted_ > 0) {
        if (shown(director.drive))
            tap(director.drive);
        else
            tap(director.reverse);  // neutral with no drive button: through reverse
    }
    gear_wanted_ = 0;
}

bool ChasePlayer::may_drive(engine::Engine& world) const {
    const GameManager& director = *GameManager::instance.get();
    if (!shown(director.gameplay_simulation) || GameManager::levelisComplete) return false;
    if (Police_Controller::bike_hit || world.time_scale() <= 0.0) return false;
    kits::CarController* car = kits::vehicle::player();
    if (!car) return false;
    const auto* body = car->get_component<engine::Rigidbody>();
    return body && !body->is_kinematic();
}

// One walk over the scene for the bikers still loose and the delivery point.
void ChasePlayer::look_around(engine::Engine& world) {
    std::vector<Biker> seen;
    std::vector<Vehicle> vehicles;
    finish_ = nullptr;
    std::vector<engine::SceneObject*> stack(world.roots().rbegin(), world.roots().rend());
    while (!stack.empty()) {
        engine::SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->active_in_hierarchy() || o->destroying()) continue;
        if (o->tag() == tags::finish && !finish_) {
            finish_ = o;
        } else if (o->tag() == tags::trafic || o->tag() == tags::public_) {
            auto known = std::find_if(traffic_.begin(), traffic_.end(),
                                      [&](const Vehicle& v) { return v.object.get() == o; });
            if (known != traffic_.end()) {
                vehicles.push_back(*known);
            } else {
                Vehicle v{o};
                if (auto* box = o->get_component<engine::BoxCollider>())
                    v.half = glm::vec2(box->size().x, box->size().z) * 0.5f;
                vehicles.push_back(v);
            }
        } else if (biker_tag(o->tag())) {
            auto known = std::find_if(bikers_.begin(), bikers_.end(),
                                      [&](const Biker& b) { return b.object.get() == o; });
            seen.push_back(known != bikers_.end() ? *known : Biker{o});
        }
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(*it);
    }
    bikers_ = std::move(seen);
    traffic_ = std::move(vehicles);
}

std::optional<glm::vec2> ChasePlayer::intercept(Biker& biker, const RoadGrid::Spread& ways,
                                                const kits::CarController& car, float& eta) {
    const float car_speed = car.speed();
    engine::SceneObject* o = biker.object.get();
    const double now = o->engine()->time();
    auto* mover = o->get_component<kits::SplineMover>();
    const auto arrival = [&](glm::vec2 p) {
        return travel_time(ways.cost_to(p), car_speed, car.max_speed, car.acceleration);
    };

    if (!mover || mover->loop_duration <= 0.0f || mover->curve().empty()) {
        const glm::vec2 p = ground(o->position());
        eta = arrival(p);
        return std::isfinite(eta) ? std::optional<glm::vec2>(p) : std::nullopt;
    }
    const float loop = mover->loop_duration;
    const float at = std::fmod(mover->playback_position(), loop);
    if (biker.seen_at >= 0.0 && now > biker.seen_at)
        biker.rate = loop_difference(biker.seen_position, at, loop) /
                     static_cast<float>(now - biker.seen_at);
    biker.seen_at = now;
    biker.seen_position = at;

    const kits::SplineCurve& curve = mover->curve();
    const float length = curve.length();
    std::optional<glm::vec2> best;
    float best_late = std::numeric_limits<float>::infinity();
    for (float t = 0.0f; t <= kHorizon; t += horizon_step(t)) {
        float pos = std::fmod(at + biker.rate * t, loop);
        if (pos < 0.0f) pos += loop;
        const glm::vec2 p = ground(curve.point_at(pos / loop * length));
        const float reach = arrival(p);
        if (!std::isfinite(reach)) continue;
        if (reach + kEarly <= t) {
            eta = t;
            return p;
        }
        if (reach - t < best_late) {
            best_late = reach - t;
            best = p;
            eta = reach;
        }
    }
    return best;
}

// Traffic the car would run into soon if both went straight on: the speed at which the car
// still stops short of it. Only what is ahead counts; a vehicle coming from the side that
// the car cannot stop for is left to pass or to be pushed past. Standing still behind one
// for long, the car gives up waiting and lets the driver find a way round.
float ChasePlayer::traffic_cap(const kits::CarController& car, double now) {
    const engine::SceneObject* body = car.object();
    const glm::vec2 at = ground(body->position());
    const glm::vec2 facing = glm::normalize(ground(body->forward()));
    const glm::vec2 side{facing.y, -facing.x};
    const glm::vec2 velocity = facing * car.speed();
    const float brake = kBrakeShare * car.brake_force;
    float cap = -1.0f;
    for (Vehicle& v : traffic_) {
        engine::SceneObject* o = v.object.get();
        if (!o || !o->active_in_hierarchy()) continue;
        const glm::vec2 p = ground(o->position());
        if (v.seen_at >= 0.0 && now > v.seen_at)
            v.velocity = (p - v.seen) / static_cast<float>(now - v.seen_at);
        v.seen = p;
        v.seen_at = now;
        const glm::vec2 r = p - at;
        if (glm::dot(r, r) > kTrafficRange * kTrafficRange) continue;
        // Both boxes' reach along the car's axes, and where the other is at its nearest.
        const glm::vec2 f = glm::normalize(ground(o->forward()));
        const glm::vec2 s{f.y, -f.x};
        const float wide = kCarHalf.x + std::abs(glm::dot(s, side)) * v.half.x +
                           std::abs(glm::dot(f, side)) * v.half.y + kTrafficGap;
        const float deep = kCarHalf.y + std::abs(glm::dot(s, facing)) * v.half.x +
                           std::abs(glm::dot(f, facing)) * v.half.y + kTrafficGap;
        const glm::vec2 closing = v.velocity - velocity;
        const float c2 = glm::dot(closing, closing);
        const float t =
            c2 > 1e-4f ? std::clamp(-glm::dot(r, closing) / c2, 0.0f, kTrafficHorizon) : 0.0f;
        const glm::vec2 nearest = r + closing * t;
        if (std::abs(glm::dot(nearest, side)) > wide || std::abs(glm::dot(nearest, facing)) > deep)
            continue;
        const float ahead = glm::dot(r, facing);
        if (ahead < deep * 0.5f) continue;
        const float room = std::max(0.0f, ahead - deep);
        const float v_stop = std::sqrt(2.0f * brake * room);
        cap = cap < 0.0f ? v_stop : std::min(cap, v_stop);
    }
    if (cap >= 0.0f && cap < 1.0f && std::abs(car.speed()) < 1.0f) {
        if (held_since_ < 0.0) held_since_ = now;
        if (now - held_since_ > kLongestWait) return -1.0f;
    } else if (cap < 0.0f || cap > 1.0f) {
        held_since_ = -1.0;
    }
    return cap;
}

void ChasePlayer::plan(engine::Engine& world, kits::CarController& car) {
    driver_.set_speed_cap(traffic_cap(car, world.time()));
    engine::SceneObject* body = car.object();
    const glm::vec2 at = ground(body->position());
    const glm::vec2 facing = ground(body->forward());
    const RoadGrid::Spread ways = grid_.spread(at, facing);

    if (shown(finish_)) {
        aim_ = Aim::delivery;
        target_ = finish_;
        RoadGrid::Route r = ways.route_to(ground(finish_.get()->position()));
        if (r.found()) driver_.set_route(std::move(r.points), kDeliverySpeed);
        return;
    }

    Biker* chosen = nullptr;
    std::optional<glm::vec2> chosen_at;
    float chosen_eta = std::numeric_limits<float>::infinity();
    float current_eta = std::numeric_limits<float>::infinity();
    std::optional<glm::vec2> current_at;
    Biker* current = nullptr;
    for (Biker& b : bikers_) {
        if (!shown(b.object)) continue;
        float eta = 0.0f;
        const std::optional<glm::vec2> p = intercept(b, ways, car, eta);
        if (!p) continue;
        if (eta < chosen_eta) chosen = &b, chosen_at = p, chosen_eta = eta;
        if (b.object.get() == target_.get()) current = &b, current_at = p, current_eta = eta;
    }
    // Keep after the biker being chased unless another is clearly nearer.
    if (current && current_eta <= chosen_eta * 1.3f + 1.0f) {
        chosen = current;
        chosen_at = current_at;
    }
    if (!chosen) {
        aim_ = Aim::nothing;
        target_ = nullptr;
        driver_.clear();
        return;
    }
    aim_ = Aim::biker;
    target_ = chosen->object;
    if (std::optional<std::vector<glm::vec2>> line = pounce(*chosen, car)) {
        driver_.set_route(std::move(*line), -1.0f);
        return;
    }
    RoadGrid::Route r = ways.route_to(*chosen_at);
    if (!r.found()) return;
    if (const auto* mover = chosen->object.get()->get_component<kits::SplineMover>())
        keep_to_lanes(r.points, mover->points);
    driver_.set_route(std::move(r.points), -1.0f);
}

// Close behind a biker, or meeting it head on, on a straight it stays on until the car is
// there: straight at it at full speed, rather than slowing for the corner beyond it.
std::optional<std::vector<glm::vec2>> ChasePlayer::pounce(const Biker& biker,
                                                          const kits::CarController& car) const {
    engine::SceneObject* o = biker.object.get();
    auto* mover = o->get_component<kits::SplineMover>();
    if (!mover || mover->loop_duration <= 0.0f || mover->curve().empty()) return std::nullopt;
    const kits::SplineCurve& curve = mover->curve();
    const float loop = mover->loop_duration, length = curve.length();
    const float per_second = std::abs(biker.rate) * length / loop;  // the biker's speed
    const float way = biker.rate < 0.0f ? -1.0f : 1.0f;
    const float at = biker.seen_position / loop * length;
    const auto point = [&](float d) {
        float x = std::fmod(at + way * d, length);
        if (x < 0.0f) x += length;
        return ground(curve.point_at(x));
    };
    const glm::vec2 here = point(0.0f);
    const glm::vec2 heading = glm::normalize(point(2.0f) - here);
    // How far the biker rides on before its route turns.
    float straight = 0.0f;
    while (straight < 60.0f &&
           glm::dot(glm::normalize(point(straight + 2.0f) - point(straight)), heading) > 0.95f)
        straight += 2.0f;

    engine::SceneObject* body = car.object();
    const glm::vec2 from = ground(body->position());
    const glm::vec2 facing = glm::normalize(ground(body->forward()));
    const glm::vec2 to = here - from;
    const float ahead = glm::dot(to, facing);
    const float aside = std::abs(to.x * facing.y - to.y * facing.x);
    if (ahead <= 0.0f || aside > 2.5f || ahead > 40.0f) return std::nullopt;
    const float same_way = glm::dot(heading, facing);
    if (same_way > 0.9f) {
        // Fleeing ahead: caught before its turn at the speed the car will soon make?
        const float soon = std::min(car.max_speed, car.speed() + 0.6f * car.acceleration);
        const float catch_in = std::max(0.0f, ahead - 3.0f) / std::max(0.5f, soon - per_second);
        if (per_second * catch_in + 2.0f > straight) return std::nullopt;
        return std::vector<glm::vec2>{from, point(per_second * catch_in + 10.0f)};
    }
    if (same_way < -0.9f && straight > ahead) {
        // Coming at the car: on through it along its lane.
        return std::vector<glm::vec2>{from, here, here - heading * 10.0f};
    }
    return std::nullopt;
}

void ChasePlayer::physics_step(engine::Engine&) {
    if (!driving_) return;
    kits::CarController* car = kits::vehicle::player();
    const auto* body = car ? car->get_component<engine::Rigidbody>() : nullptr;
    if (!body || body->is_kinematic() || Police_Controller::bike_hit) {
        release();
        return;
    }
    engine::SceneObject* o = car->object();
    CarView view;
    view.position = ground(o->position());
    const glm::vec2 f = ground(o->forward());
    view.forward = glm::length(f) > 1e-4f ? glm::normalize(f) : glm::vec2(0.0f, 1.0f);
    view.speed = car->speed();
    view.steering = car->steering();
    view.max_speed = car->max_speed;
    view.steer_angle = car->steer_angle;
    view.high_speed_steer = car->high_speed_steer;
    view.wheelbase = car->wheelbase;
    view.steer_speed = car->steer_speed;
    view.brake_force = car->brake_force;
    apply(driver_.step(view, static_cast<float>(engine::Engine::fixed_step)), *car);
}

void ChasePlayer::apply(const Controls& c, kits::CarController& car) {
    using kits::vehicle::set_button;
    bool gas = c.gas, brake = c.brake;
    // The automatic box backs up on the brake from a standstill; it cannot while automatic
    // acceleration holds the gas, nor when the gears are worked by hand: then the gear buttons.
    const bool by_hand = car.semi_automatic() || kits::GasPedal::any_pressed();
    if (by_hand) {
        const bool backing = car.engaged_gear() < 0;
        const bool wrong = c.reverse != backing || (car.semi_automatic() && car.neutral());
        gear_wanted_ = wrong ? (c.reverse ? -1 : 1) : 0;
        gas = !wrong && (c.gas || c.reverse);
        brake = wrong ? std::abs(car.speed()) > 0.6f : c.brake;
    } else {
        brake = brake || c.reverse;
    }
    set_button(Button::gas, gas);
    set_button(Button::brake, brake);
    set_button(Button::handbrake, false);
    switch (kits::vehicle::control_mode()) {
        case kits::vehicle::mode_wheel:
            kits::vehicle::set_wheel(c.steer);
            break;
        case kits::vehicle::mode_tilt:
            kits::touch::set_tilt(c.steer);
            break;
        default:
            set_button(Button::left, c.left);
            set_button(Button::right, c.right);
    }
    holding_ = true;
}

void ChasePlayer::release() {
    if (!holding_) return;
    holding_ = false;
    for (const Button b :
         {Button::gas, Button::brake, Button::left, Button::right, Button::handbrake})
        kits::vehicle::set_button(b, false);
    if (kits::vehicle::control_mode() == kits::vehicle::mode_wheel) kits::vehicle::set_wheel(0.0f);
    if (kits::vehicle::control_mode() == kits::vehicle::mode_tilt) kits::touch::set_tilt(0.0f);
}

std::string ChasePlayer::status() const {
    std::string s = "autoplay: ";
    switch (aim_) {
        case Aim::nothing:
            s += driving_ ? "nothing to chase" : "waiting";
            break;
        case Aim::biker:
            s += "chasing " + engine::object_path(target_.get());
            break;
        case Aim::delivery:
            s += "delivering to " + engine::object_path(target_.get());
            break;
    }
    if (const engine::SceneObject* t = target_.get())
        s += " at " + engine::format_value(engine::Value(t->position()));
    if (driver_.has_route())
        s += ", " + std::to_string(static_cast<int>(driver_.remaining())) + " m to go";
    if (const kits::CarController* car = kits::vehicle::player()) {
        s += ", car at " + engine::format_value(engine::Value(car->object()->position())) +
             " doing " + engine::format_number(car->speed()) + " m/s";
    }
    s += ", " + std::to_string(driver_.recoveries()) + " backing-ups";
    return s;
}

}  // namespace game::autoplay
