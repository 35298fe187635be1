#pragma once
// The primary ad network stand-in: banners and rectangles, interstitials, the one
// rewarded-video object of the process and native ads, each loaded with a request.
//
// Every unit carries a name: the field name of the game component that made it
// ("bannerSmartCustom", "interstitialExtra"). The console and the desktop overlays know
// units by it. A unit's state lives in the kit's table of units as long as the unit object
// lives; destroying the object (or destroy()) removes it, so nothing answers into a unit
// that is gone.
//
// How a load is answered depends on who drives the network (simulation.hpp): scripted (the
// console) leaves every load waiting until `ad primary UNIT loaded true`; otherwise the
// answer comes load_delay seconds later, filled with the chance fill_rate or failed with
// "No fill". All events are raised on the main thread: from advance() or from a console
// command.
//
// Misuse the game must guard against (showing an interstitial or the rewarded video that has
// not loaded, using a unit after destroy()) throws AdError, as the real network would.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kits/ads/signal.hpp"

namespace engine {
class SceneObject;
}

namespace kits::ads {

struct AdError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The application identifier the network was started with; starting again replaces it.
void initialize_primary(const std::string& app_id);
bool primary_initialized();
const std::string& primary_app_id();

// ---- requests ---------------------------------------------------------------------------
enum class Gender { unknown, male, female };
struct Birthday {
    int year, month, day;
    bool operator==(const Birthday&) const = default;
};

// What a load asks the network for. A plain request carries nothing; a targeted one names
// test devices, keywords, the audience and extra parameters.
class AdRequest {
public:
    AdRequest& add_test_device(std::string device);
    AdRequest& add_keyword(std::string keyword);
    AdRequest& set_gender(Gender gender);
    AdRequest& set_birthday(Birthday birthday);
    AdRequest& tag_for_child_directed_treatment(bool tagged);
    AdRequest& add_extra(std::string key, std::string value);

    const std::vector<std::string>& test_devices() const { return test_devices_; }
    const std::vector<std::string>& keywords() const { return keywords_; }
    Gender gender() const { return gender_; }
    const std::optional<Birthday>& birthday() const { return birthday_; }
    const std::optional<bool>& child_directed() const { return child_directed_; }
    const std::map<std::string, std::string>& extras() const { return extras_; }
    bool targeted() const;  // anything set at all

private:
    std::vector<std::string> test_devices_, keywords_;
    Gender gender_ = Gender::unknown;
    std::optional<Birthday> birthday_;
    std::optional<bool> child_directed_;
    std::map<std::string, std::string> extras_;
};

// ---- units ------------------------------------------------------------------------------
struct AdSize {
    int width, height;  // density-independent pixels
    bool operator==(const AdSize&) const = default;
};
inline constexpr AdSize banner_468x60{468, 60};
inline constexpr AdSize banner_320x50{320, 50};
inline constexpr AdSize medium_rectangle{300, 250};

enum class AdPosition { top, bottom, top_left, top_right, bottom_left, bottom_right, center };
const char* position_name(AdPosition position);

enum class UnitKind { banner, interstitial, rewarded_video, native_loader };

struct UnitState;  // the kit's record of one unit

// The events every unit raises; which ones a kind raises is noted at its class.
struct UnitEvents {
    Signal<> loaded;
    Signal<const std::string&> failed;  // the network's message
    Signal<> opening;
    Signal<> closed;
    Signal<> left_application;
};

// What a unit shares: its name, identifier, load state and events.
class Unit {
public:
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;
    ~Unit();

    const std::string& name() const;
    const std::string& unit_id() const;
    bool is_loaded() const;
    bool load_pending() const;
    const AdRequest& last_request() const;
    int loads_requested() const;
    UnitEvents& events();
    // Gone for good: the unit leaves the table; any later call but destroy() throws.
    void destroy();
    bool destroyed() const;

protected:
    Unit(UnitKind kind, std::string name, std::string unit_id);
    void load(const AdRequest& request);
    UnitState& live(const char* what) const;  // throws AdError after destroy()
    std::shared_ptr<UnitState> state_;
};

// Banners and rectangles: loaded, failed, opening, closed and left_application.
// Visibility is the last of show() and hide(), whatever the load state; a new banner has
// had neither and is not visible.
class BannerView : public Unit {
public:
    BannerView(std::string name, std::string unit_id, AdSize size, AdPosition position);
    void load_ad(const AdRequest& request);
    void show();
    void hide();
    bool is_visible() const;
    AdSize size() const;
    AdPosition position() const;
};

// Interstitials: loaded, failed, opening, closed, left_application. show() needs a loaded
// ad and uses it up; the ad stays on screen until closed (close() or the console's `ad
// primary UNIT event closed`, or by itself after show_seconds when not scripted).
class InterstitialAd : public Unit {
public:
    InterstitialAd(std::string name, std::string unit_id);
    void load_ad(const AdRequest& request);
    void show();
    bool is_showing() const;
    void close();  // the player closes it
};

struct Reward {
    std::string type;
    double amount;
};

// The network's single rewarded-video object: loaded, failed, opening, closed (UnitEvents)
// plus started and rewarded. It is loaded for a unit identifier; show() needs a loaded video
// and uses it up. Events: opening and started at show, then rewarded and closed when the
// video ends (the console's events, or show_seconds later when not scripted).
class RewardBasedVideoAd : public Unit {
public:
    RewardBasedVideoAd();
    void load_ad(const AdRequest& request, const std::string& unit_id);
    void show();
    bool is_showing() const;
    Signal<>& started();
    Signal<const Reward&>& rewarded();
    // Handlers attached to all its events together (six per complete set).
    std::size_t handler_count() const;
};
// The one rewarded-video object (its name is "rewardBasedVideo"); reset() makes a new one
// with no handlers.
RewardBasedVideoAd& rewarded_video();

// ---- native ads -------------------------------------------------------------------------
// One loaded native ad: the parts the game draws itself, and the objects it registers as
// the ad's clickable parts. Pictures are names of pictures, as the Image component takes.
struct NativeAd {
    std::string headline, body, call_to_action;
    std::string icon, ad_choices_logo;
    std::vector<std::string> images;
    std::string loader;  // name of the loader it came from

    void register_icon(engine::SceneObject* object) { icon_object = object; }
    void register_ad_choices(engine::SceneObject* object) { ad_choices_object = object; }
    void register_call_to_action(engine::SceneObject* object) { call_to_action_object = object; }
    // The game is done with it: it forgets its clickable parts and counts as destroyed.
    void destroy();

    engine::SceneObject* icon_object = nullptr;
    engine::SceneObject* ad_choices_object = nullptr;
    engine::SceneObject* call_to_action_object = nullptr;
    bool destroyed = false;
};

// What the next native ads carry (the console's and tests' choice; a sample ad by default).
void set_native_content(const NativeAd& content);

// Builds native ads for a unit: each load answers once through native_loaded (a fresh ad)
// or events().failed.
class NativeAdLoader : public Unit {
public:
    NativeAdLoader(std::string name, std::string unit_id);
    void load_ad(const AdRequest& request);
    Signal<const std::shared_ptr<NativeAd>&>& native_loaded();
};

// ---- the kit's table, for the console and the desktop overlays --------------------------
struct UnitView {
    UnitKind kind;
    std::string name, unit_id;
    bool loaded, load_pending, visible, showing;
    AdSize size;
    AdPosition position;
};
std::vector<UnitView> units();
// Names of the visible banners, sorted and comma separated.
std::string visible_banners();
// What the desktop game draws over the scene: every visible banner in its place, and the
// full-screen ad or video on screen, each labelled with its name (and "Test ad" in test
// mode), in the order they should be drawn (banners sorted by name, the full-screen last).
struct Overlay {
    std::string label;
    AdSize size;  // {0, 0} for full screen
    AdPosition position;
    bool full_screen;
};
std::vector<Overlay> overlays();
// Units made since the process started (or reset), of every kind but the rewarded video.
int units_created();

// The console's `ad primary NAME ...`: false when no live unit has that name.
// loaded true answers every waiting or idle unit of that name with a fill.
bool set_loaded(const std::string& name, bool loaded);
// "closed", "failed", "opening", "left", and for the rewarded video "started", "rewarded".
// Returns "" on success, else what was wrong.
std::string raise_event(const std::string& name, const std::string& event,
                        const std::string& message);

}  // namespace kits::ads
