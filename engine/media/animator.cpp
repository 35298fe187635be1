/*
 * Poses an object from the keyed track whose state matches current_state, and stores named
 * parameters and triggers beside it. Each frame catch_up adds the elapsed engine time to clock_,
 * then apply_pose samples the track at state_time and writes the local position and rotation. play
 * switches state and rewinds the clock. Setting a parameter or trigger here only stores it; it
 * does not change the state. Sampling relies on time-ordered keys, which on_create establishes.
 */
#include "engine/media/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {

bool AnimatorTrack::sample(float time, glm::vec3& position, glm::vec3& rotation) const {
    if (keys.empty()) return false;
    const float end = keys.back().time;
    // With the last key at 2, time 5 wraps to 1. A time exactly equal to the end is not wrapped,
    // so the last key's pose is still reached.
    if (loop && end > 0.0f && time > end) time = std::fmod(time, end);
    // The first key after `time`: the pose lies between it and the one before.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimatorKey& k) { return t < k.time; });
    // Before the first key its pose is held, and likewise after the last key for a track that does
    // not loop.
    if (next == keys.begin()) {
        position = keys.front().position;
        rotation = keys.front().rotation;
    } else if (next == keys.end()) {
        position = keys.back().position;
        rotation = keys.back().rotation;
    } else {
        const AnimatorKey& a = *(next - 1);
        const AnimatorKey& b = *next;
        const float span = b.time - a.time;
        // Here a.time <= time < b.time, so f runs from 0 up to but not including 1: between keys
        // at 1 and 3, time 2.5 gives 0.75.
        const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
        position = a.position + (b.position - a.position) * f;
        // Each angle is blended as a plain number, so 350 to 10 passes through 180 halfway.
        rotation = a.rotation + (b.rotation - a.rotation) * f;
    }
    return true;
}

namespace {
// Returns the first match, or nullptr. The pointer leads into the vector, so it must not be kept
// across a push_back to that list.
template <class P>
P* find_parameter(std::vector<P>& list, const std::string& name) {
    for (P& p : list)
        if (p.name == name) return &p;
    return nullptr;
}
template <class P>
const P* find_parameter(const std::vector<P>& list, const std::string& name) {
    for (const P& p : list)
        if (p.name == name) return &p;
    return nullptr;
}
template <class P>
std::vector<std::string> names_of(const std::vector<P>& list) {
    std::vector<std::string> out;
    for (const P& p : list) out.push_back(p.name);
    return out;
}
double now_of(const Component& c) {
    return c.engine() ? c.engine()->time() : 0.0;
}
}  // namespace

void Animator::set_bool(const std::string& name, bool value) {
    if (AnimatorBool* p = find_parameter(bools, name)) {
        p->value = value;
    } else {
        // An unknown name creates the parameter, so a caller need not declare it first.
        bools.push_back({name, value});
    }
}

bool Animator::get_bool(const std::string& name) const {
    const AnimatorBool* p = find_parameter(bools, name);
    // An unknown name reads as false, the same as one set to false; has_bool tells them apart.
    return p && p->value;
}

void Animator::set_integer(const std::string& name, int value) {
    if (AnimatorInt* p = find_parameter(ints, name)) {
        p->value = value;
    } else {
        ints.push_back({name, value});
    }
}

int Animator::get_integer(const std::string& name) const {
    const AnimatorInt* p = find_parameter(ints, name);
    return p ? p->value : 0;
}

bool Animator::has_bool(const std::string& name) const {
    return find_parameter(bools, name) != nullptr;
}
bool Animator::has_integer(const std::string& name) const {
    return find_parameter(ints, name) != nullptr;
}
std::vector<std::string> Animator::bool_parameter_names() const {
    return names_of(bools);
}
std::vector<std::string> Animator::int_parameter_names() const {
    return names_of(ints);
}

void Animator::set_trigger(const std::string& name) {
    // Setting a trigger twice stores it once, so the list works as a set.
    if (!is_trigger_set(name)) triggers.push_back(name);
}

void Animator::reset_trigger(const std::string& name) {
    // Removes each occurrence, as `triggers` is also a described field and may have been filled
    // without set_trigger's duplicate check.
    triggers.erase(std::remove(triggers.begin(), triggers.end(), name), triggers.end());
}

bool Animator::is_trigger_set(const std::string& name) const {
    return std::find(triggers.begin(), triggers.end(), name) != triggers.end();
}

// Restarts even the state already current, and accepts a name that has no track, in which case the
// object keeps the pose it had.
void Animator::play(const std::string& state) {
    current_state = state;
    clock_ = 0.0;
    // Reset together with clock_; otherwise time spent in the previous state would be counted
    // towards the new one.
    last_read_ = now_of(*this);
    // Shows the first pose at once instead of a frame later. While disabled the object is left
    // alone, and on_frame poses it once enabled.
    if (running_) apply_pose();
}

float Animator::state_time() const {
    // Adds the time since the last catch_up, so a reading taken between frames is current; while
    // disabled the value stands still.
    const double pending = running_ ? now_of(*this) - last_read_ : 0.0;
    return static_cast<float>(clock_ + pending);
}

const AnimatorTrack* Animator::current_track() const {
    for (const AnimatorTrack& t : tracks)
        if (t.state == current_state) return &t;
    return nullptr;
}

void Animator::catch_up() {
    const double now = now_of(*this);
    if (running_) clock_ += now - last_read_;
    last_read_ = now;
}

void Animator::apply_pose() const {
    const AnimatorTrack* track = current_track();
    glm::vec3 position, rotation;
    // sample fills both vectors whenever it returns true and neither when it returns false, so
    // they must not be used after a failure.
    if (!track || !track->sample(state_time(), position, rotation)) return;
    object()->set_local_position(position);
    object()->set_local_euler_angles(rotation);
}

void Animator::on_create() {
    for (AnimatorTrack& t : tracks) {
        auto by_time = [](const AnimatorKey& a, const AnimatorKey& b) { return a.time < b.time; };
        // sample finds its key by binary search, which needs ascending times. Tracks already in
        // order are skipped, so the error is logged only for those that had to be sorted.
        if (std::is_sorted(t.keys.begin(), t.keys.end(), by_time)) continue;
        log_error("Animator on " + object_path(object()) + ": the keys of track \"" + t.state +
                  "\" are not in time order; sorted them");
        // Stable, so keys sharing a time keep their listed order and the last of them starts the
        // next blend.
        std::stable_sort(t.keys.begin(), t.keys.end(), by_time);
    }
}

void Animator::on_enable() {
    // Takes a new reading so the time spent disabled is not added to the state's clock; the state
    // itself carries on where it stopped.
    last_read_ = now_of(*this);
    running_ = true;
}

void Animator::on_disable() {
    // Must run before running_ is cleared, or the time since the last frame would be lost.
    catch_up();
    running_ = false;
}

void Animator::on_frame() {
    catch_up();
    apply_pose();
}

void Animator::describe(Describe<Animator>& d) {
    d.field("controller", &Animator::controller)
        .field("current_state", &Animator::current_state)
        .field("bools", &Animator::bools)
        .field("ints", &Animator::ints)
        .field("tracks", &Animator::tracks)
        .field("triggers", &Animator::triggers)
        .property("state_time", &Animator::state_time)
        .operation("Play", &Animator::play);
}

}  // namespace engine
