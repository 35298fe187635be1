#pragma once
// The video ad network stand-in: started once with a game identifier, ready or not (one
// readiness for every placement), and one video on screen at a time. Its end is reported
// with a result to every registered listener and to the show's own result handler.
//
// The default placement is "video" (a video interstitial); rewarded videos come from named
// placements such as "rewardedVideo". A show of a placement that is not ready reports
// failed at once, as the network does; a show before the network was started, or while
// another video is on, throws AdError.
#include <functional>
#include <string>

namespace kits::ads::video {

inline constexpr const char* default_placement = "video";

enum class ShowResult { failed, skipped, finished };
const char* result_name(ShowResult result);

// What the network tells its listeners. Register with add_listener; a listener must remove
// itself before it goes.
class Listener {
public:
    virtual ~Listener() = default;
    virtual void on_ready(const std::string& placement) = 0;
    virtual void on_start(const std::string& placement) = 0;
    virtual void on_error(const std::string& message) = 0;
    virtual void on_finish(const std::string& placement, ShowResult result) = 0;
};
void add_listener(Listener* listener);  // once each; adding again does nothing
void remove_listener(Listener* listener);
int listener_count();

void initialize(const std::string& game_id, bool test_mode);
bool is_initialized();
const std::string& game_id();
bool test_mode();

bool is_ready(const std::string& placement = default_placement);
// The console's `ad video ready`: all placements at once.
void set_ready(bool ready);

void show(const std::string& placement = default_placement,
          std::function<void(ShowResult)> on_result = {});
bool showing();
const std::string& showing_placement();
// The video on screen ends: listeners first, then the show's own handler. False when no
// video is on.
bool end_show(ShowResult result);

void reset();

}  // namespace kits::ads::video
