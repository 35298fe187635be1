/*
 * Plays one named clip at a time against the engine's clock and fires its events. Elapsed time
 * gathers in clock_, with last_read_ marking the engine time already counted and running_ keeping
 * disabled time out. play rewinds the clock and the event cursor; on_frame then advances the
 * clock, fires the events that are due and clears playing_ when the clip ends.
 */
#include "engine/media/animation.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
double now_of(const Component& c) {
    return c.engine() ? c.engine()->time() : 0.0;
}
}  // namespace

const AnimationClip* Animation::find_clip(const std::string& name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::play(const std::string& name) {
    // Checked before anything changes, so an unknown name leaves the current clip playing.
    if (!find_clip(name)) {
        log_warning("Animation on " + object_path(object()) + ": no clip named " +
                    quote_string(name));
        return false;
    }
    playing_ = name;
    last_played = name;
    next_event_ = 0;
    clock_ = 0.0;
    last_read_ = now_of(*this);
    return true;
}

void Animation::stop() {
    playing_.clear();
}

float Animation::clip_time() const {
    const double pending = running_ ? now_of(*this) - last_read_ : 0.0;
    return static_cast<float>(clock_ + pending);
}

bool Animation::is_playing() const {
    const AnimationClip* c = playing_.empty() ? nullptr : find_clip(playing_);
    return c && clip_time() < c->length;
}

void Animation::catch_up() {
    const double now = now_of(*this);
    if (running_) clock_ += now - last_read_;
    last_read_ = now;
}

void Animation::on_enable() {
    last_read_ = now_of(*this);
    running_ = true;
    if (play_automatically && !clip.empty()) play(clip);
}

void Animation::on_disable() {
    // Counts the time since the last reading while running_ is still true. A clip disabled 0.5 s
    // in resumes at 0.5 s however long the gap, unless play_automatically restarts it.
    catch_up();
    running_ = false;
}

void Animation::on_frame() {
    catch_up();
    if (playing_.empty()) return;
    // Copied: an event may play another clip or change the clip list.
    const AnimationClip* found = find_clip(playing_);
    if (!found) {
        playing_.clear();
        return;
    }
    const AnimationClip current = *found;
    std::vector<AnimationEvent> events = current.events;
    // next_event_ indexes this sorted copy, not the clip's own list. The sort is stable so that
    // events with equal times run in their listed order.
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    const std::string name = playing_;
    // Capped at the clip's length: in a 1 s clip, a frame at 1.3 s fires an event set at 1.0 but
    // not one set at 1.2.
    const float t = std::min(clip_time(), current.length);
    while (next_event_ < events.size() && events[next_event_].time <= t) {
        events[next_event_++].call.invoke();
        // The cursor was advanced before the call, so 0 here means play ran again, even if for the
        // same clip; the name test catches a stop or a different clip.
        if (playing_ != name || next_event_ == 0)
            return;  // the event restarted or changed the clip
    }
    if (clip_time() >= current.length) playing_.clear();
}

// play and is_playing are overloaded, so the cast picks one form of is_playing, and play_by_name
// gives "Play" an unambiguous member to bind.
void Animation::describe(Describe<Animation>& d) {
    d.field("clips", &Animation::clips)
        .field("play_automatically", &Animation::play_automatically)
        .field("clip", &Animation::clip)
        .field("lastPlayed", &Animation::last_played)
        .property("playing", static_cast<bool (Animation::*)() const>(&Animation::is_playing))
        .operation("Play", &Animation::play_by_name)
        .operation("Stop", &Animation::stop);
}

}  // namespace engine
