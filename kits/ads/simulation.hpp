#pragma once
// Who drives the two simulated ad networks, and their shared clock.
//
// Scripted (police-sim's console): no load is answered and no video becomes ready until a
// console command says so; a shown full-screen ad stays up until a command ends it.
// Otherwise the networks behave as configured (content/settings.json in the game): a load
// is answered load_delay seconds after it was asked, filled with the chance fill_rate; the
// video network is ready load_delay seconds after it starts (and again after each video)
// with the same chance; a full-screen ad ends by itself show_seconds after it opened, a
// video as finished. Time passes through advance(), which the engine's AdsPump calls with
// each frame's real length, so pausing the game does not hold the ads.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"

namespace kits::ads {

struct Behaviour {
    double fill_rate = 1.0;     // 0..1: share of loads that get an ad
    double load_delay = 1.0;    // seconds from a request to its answer
    double show_seconds = 5.0;  // how long a full-screen ad or video stays up by itself
    bool test_mode = true;      // test ads, labelled as such on screen
};
void configure(const Behaviour& behaviour);
const Behaviour& behaviour();

// The console's choice; it belongs to the program, so reset() keeps it.
void set_scripted(bool on);
bool scripted();

// Seconds of the networks' clock since the process started.
double now();
// Moves the clock on: answers due loads, ends full-screen ads that have run their time.
void advance(double seconds);
// Runs `action` when the clock reaches now() + delay (only when not scripted).
void at(double delay, std::function<void()> action);
// The chance fill_rate, drawn from the kit's own sequence (fixed per process).
bool draw_fill();

// Full-screen ads and videos shown since the last take: a primary unit by its name, a video
// as "video" (default placement) or "video:PLACEMENT".
void record_show(std::string name);
std::vector<std::string> take_shows();

// Lets the engine advance the networks' clock at the end of each frame. Added once per
// engine by the ad components that need it.
class AdsPump : public engine::System {
public:
    explicit AdsPump(engine::Engine& world) : world_(world), last_(world.real_time()) {}
    void end_of_frame() override;

private:
    engine::Engine& world_;
    double last_;
};
void ensure_pump(engine::Engine& world);

// A fresh process's networks: no units, nothing initialised or showing, the clock at 0,
// default behaviour, a new rewarded-video object. The scripted choice is kept.
void reset();

// Hooks reset into engine::reset_process and installs the console part: the `ad` command,
// `expect-ads` and the ads.PROP root (visible, showing, videoReady, videoInitialized,
// primaryInitialized, unitsCreated, rewardedHandlers). A console makes the networks
// scripted.
void register_ads_kit();

}  // namespace kits::ads
