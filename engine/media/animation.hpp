#pragma once
// Clips played by name. A clip plays for its length of scaled game time (held while the
// component is disabled); its events call their bindings once each when the clip's clock
// reaches their time, checked every frame, so an event at 0 runs on the next frame.
// Playing a clip, even the one playing, restarts it; `lastPlayed` keeps the name.
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

struct AnimationEvent {
    float time = 0.0f;
    Binding call;
    static void describe(Describe<AnimationEvent>& d) {
        d.field("time", &AnimationEvent::time).field("call", &AnimationEvent::call);
    }
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    std::vector<AnimationEvent> events;
    static void describe(Describe<AnimationClip>& d) {
        d.field("name", &AnimationClip::name)
            .field("length", &AnimationClip::length)
            .field("events", &AnimationClip::events);
    }
};

class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    bool play_automatically = false;  // plays `clip` whenever the component is enabled
    std::string clip;                 // the default clip
    std::string last_played;          // "lastPlayed"

    bool play(const std::string& name);  // false, with a warning, for a clip it does not have
    bool play() { return play(clip); }
    void stop();
    bool is_playing() const;
    bool is_playing(const std::string& name) const { return is_playing() && playing_ == name; }
    float clip_time() const;  // seconds into the clip playing (or last played)
    const AnimationClip* find_clip(const std::string& name) const;

    void on_enable() override;
    void on_disable() override;
    void on_frame() override;

    static void describe(Describe<Animation>& d);

private:
    void play_by_name(const std::string& name) { play(name); }  // "Play", for bindings and events
    void catch_up();
    std::string playing_;  // empty when stopped or finished
    std::size_t next_event_ = 0;
    double clock_ = 0.0;
    double last_read_ = 0.0;
    bool running_ = false;
};

}  // namespace engine
