/*
 * Carries simulated ad units from request to answer to show. Each unit object shares a UnitState
 * record with its delayed callbacks: load() marks it pending and schedules answer(), which either
 * emits the failure or delivers the ad, and a full-screen show() then spends the loaded flag and
 * schedules its own end. Console calls find the same records by name and change the same flags, so
 * generation counters settle which answer still counts. Handlers run inside these calls and may
 * destroy the unit, so flags are set before events and a shared pointer holds the record
 * meanwhile. Overlays and listings work on copies made by units().
 */
#include "kits/ads/primary.hpp"

// Units keep their state in a shared record; the kit's table holds weak references to the
// live ones, and timed answers hold a weak reference plus the load's generation, so an
// answer to a unit that has been destroyed or asked again is dropped.
#include <algorithm>
#include <set>

#include "kits/ads/simulation.hpp"
#include "kits/ads/video.hpp"

namespace kits::ads {

// One record type serves all kinds, and fields a kind has no use for keep their defaults: an
// interstitial, for instance, stays at size {0, 0} and position center.
struct UnitState {
    UnitKind kind = UnitKind::banner;
    std::string name, unit_id;
    // `loaded` means an unspent ad is in hand; a native loader never sets it, because its ad goes
    // straight to the handlers. `destroyed` goes one way, and nothing sets it back.
    bool loaded = false, pending = false, visible = false, showing = false, destroyed = false;
    int generation = 0;  // of the latest load; older answers are stale
    // Counts shows so that the timer of an earlier show cannot end a later one. If show 1 is
    // closed by hand and show 2 opens before the first timer fires, that timer holds 1, finds 2
    // and does nothing.
    int show_generation = 0;
    int loads = 0;
    AdRequest request;
    AdSize size{0, 0};
    AdPosition position = AdPosition::center;
    UnitEvents events;
    Signal<> started;                                        // rewarded video only
    Signal<const Reward&> rewarded;                          // rewarded video only
    Signal<const std::shared_ptr<NativeAd>&> native_loaded;  // native loaders only
};

namespace {

// Leaves `loader` empty, since answer() writes the unit's name into the copy it hands out.
NativeAd sample_native() {
    NativeAd ad;
    ad.headline = "Police Academy";
    ad.body = "Train with the city's finest.";
    ad.call_to_action = "Install";
    ad.icon = "native_icon";
    ad.ad_choices_logo = "native_adchoices";
    ad.images = {"native_image"};
    return ad;
}

struct State {
    // In creation order, since new units are appended. The references do not keep a unit alive.
    std::vector<std::weak_ptr<UnitState>> table;
    int created = 0;
    bool initialized = false;
    std::string app_id;
    NativeAd native_content = sample_native();
    // The one unit the kit owns itself. As the last member it is destroyed first, and it has to
    // be: its destructor reaches back into `table`, which must still exist then.
    std::unique_ptr<RewardBasedVideoAd> rewarded;
};

State& state() {
    static State s;
    return s;
}

const char* kind_name(UnitKind kind) {
    switch (kind) {
        case UnitKind::banner:
            return "banner";
        case UnitKind::interstitial:
            return "interstitial";
        case UnitKind::rewarded_video:
            return "rewarded video";
        case UnitKind::native_loader:
            return "native ad loader";
    }
    // Reached only by a value outside the enum.
    return "unit";
}

// Returns a snapshot of owning pointers, since several live units may share a name. Callers emit
// events while looping over it, so a handler can create or destroy units and change the table
// without upsetting the loop.
std::vector<std::shared_ptr<UnitState>> live_named(const std::string& name) {
    std::vector<std::shared_ptr<UnitState>> out;
    for (const auto& weak : state().table)
        if (auto unit = weak.lock(); unit && !unit->destroyed && unit->name == name)
            out.push_back(unit);
    return out;
}

// A load is answered: with an ad, or with the network's message.
void answer(const std::shared_ptr<UnitState>& unit, bool filled, const std::string& message) {
    unit->pending = false;
    // For example, a load at generation 1 leaves a timer holding 1. When the console answers
    // first, the count becomes 2 and the timer gives up, so the load is not answered twice.
    ++unit->generation;  // whatever else was still due for this load is stale now
    if (!filled) {
        unit->events.failed.emit(message);
        return;
    }
    if (unit->kind == UnitKind::native_loader) {
        // A fresh copy for each answer: later calls to set_native_content() do not alter ads
        // already handed out, and destroying one ad leaves the others intact. It outlives the emit
        // only if a handler keeps the pointer.
        auto ad = std::make_shared<NativeAd>(state().native_content);
        ad->loader = unit->name;
        unit->native_loaded.emit(ad);
        return;
    }
    // Set before the event, so a handler of `loaded` can call show() at once.
    unit->loaded = true;
    unit->events.loaded.emit();
}

// A full-screen unit's time on screen ends by itself when the networks are not scripted.
void end_by_itself(const std::shared_ptr<UnitState>& unit) {
    const int shown = unit->show_generation;
    std::weak_ptr<UnitState> weak = unit;
    at(behaviour().show_seconds, [weak, shown] {
        auto u = weak.lock();
        // Covers a unit that is gone, one already closed by the player or the console, and one
        // that has since been shown again.
        if (!u || u->destroyed || !u->showing || u->show_generation != shown) return;
        // The reward comes before the close, while the unit still counts as showing. If a reward
        // handler destroys the unit, its signals are cleared and the closed event below reaches no
        // one.
        if (u->kind == UnitKind::rewarded_video) u->rewarded.emit(Reward{"coins", 1});
        u->showing = false;
        u->events.closed.emit();
    });
}

// Throws before changing anything when no ad is loaded. Otherwise all flags are settled before the
// first event, so handlers see is_showing() as true, and a nested show() throws unless a new ad
// has been loaded.
void open_full_screen(const std::shared_ptr<UnitState>& unit) {
    if (!unit->loaded)
        throw AdError(std::string(kind_name(unit->kind)) + " " + unit->name + " has not loaded");
    unit->loaded = false;  // an ad shows once
    unit->showing = true;
    ++unit->show_generation;
    record_show(unit->name);
    unit->events.opening.emit();
    if (unit->kind == UnitKind::rewarded_video) unit->started.emit();
    // Comes after the handlers. If one of them has already closed or destroyed the unit, the timer
    // finds that out when it fires.
    end_by_itself(unit);
}

}  // namespace

HandlerId next_handler_id() {
    // The first id is 1, so 0 is not handed out. reset_primary() does not rewind the counter.
    static HandlerId next = 0;
    return ++next;
}

// The flag and identifier are only recorded for reporting; load() does not consult them.
void initialize_primary(const std::string& app_id) {
    state().initialized = true;
    state().app_id = app_id;
}
bool primary_initialized() {
    return state().initialized;
}
const std::string& primary_app_id() {
    return state().app_id;
}

// ---- requests ---------------------------------------------------------------------------
AdRequest& AdRequest::add_test_device(std::string device) {
    test_devices_.push_back(std::move(device));
    return *this;
}
AdRequest& AdRequest::add_keyword(std::string keyword) {
    keywords_.push_back(std::move(keyword));
    return *this;
}
AdRequest& AdRequest::set_gender(Gender gender) {
    gender_ = gender;
    return *this;
}
AdRequest& AdRequest::set_birthday(Birthday birthday) {
    birthday_ = birthday;
    return *this;
}
AdRequest& AdRequest::tag_for_child_directed_treatment(bool tagged) {
    child_directed_ = tagged;
    return *this;
}
// A repeated key replaces the earlier value, whereas repeated keywords and test devices are all
// kept.
AdRequest& AdRequest::add_extra(std::string key, std::string value) {
    extras_[std::move(key)] = std::move(value);
    return *this;
}
// The birthday and the child tag count by being present, not by their value: tagging with false
// still makes the request targeted, while setting the gender to unknown does not.
bool AdRequest::targeted() const {
    return !test_devices_.empty() || !keywords_.empty() || gender_ != Gender::unknown ||
           birthday_ || child_directed_ || !extras_.empty();
}

const char* position_name(AdPosition position) {
    switch (position) {
        case AdPosition::top:
            return "top";
        case AdPosition::bottom:
            return "bottom";
        case AdPosition::top_left:
            return "top left";
        case AdPosition::top_right:
            return "top right";
        case AdPosition::bottom_left:
            return "bottom left";
        case AdPosition::bottom_right:
            return "bottom right";
        case AdPosition::center:
            return "center";
    }
    return "center";
}

// ---- units ------------------------------------------------------------------------------
Unit::Unit(UnitKind kind, std::string name, std::string unit_id)
    : state_(std::make_shared<UnitState>()) {
    state_->kind = kind;
    state_->name = std::move(name);
    state_->unit_id = std::move(unit_id);
    State& s = state();
    std::erase_if(s.table, [](const auto& weak) { return weak.expired(); });
    s.table.push_back(state_);
    // The rewarded video is left out of the count because the kit makes it on demand, even for a
    // mere look at its handlers.
    if (kind != UnitKind::rewarded_video) ++s.created;
}

Unit::~Unit() {
    destroy();
}

// Safe to repeat: the first call does the work, and the destructor's later call returns at once.
// The record may outlive this call through a shared pointer held further up the stack, so the
// flags are cleared as well as the table entry.
void Unit::destroy() {
    if (state_->destroyed) return;
    state_->destroyed = true;
    state_->visible = state_->showing = state_->loaded = state_->pending = false;
    // Its handlers may belong to a component that is going too: none may run from now on.
    state_->events.loaded.clear();
    state_->events.failed.clear();
    state_->events.opening.clear();
    state_->events.closed.clear();
    state_->events.left_application.clear();
    state_->started.clear();
    state_->rewarded.clear();
    state_->native_loaded.clear();
    const UnitState* me = state_.get();
    // Compares by address because names are not unique, and drops expired entries in the same
    // pass.
    std::erase_if(state().table, [me](const auto& weak) {
        auto unit = weak.lock();
        return !unit || unit.get() == me;
    });
}

bool Unit::destroyed() const {
    return state_->destroyed;
}
// Read without going through live(), so the name stays available after destroy(), as do the
// identifier, the last request and the load count.
const std::string& Unit::name() const {
    return state_->name;
}
const std::string& Unit::unit_id() const {
    return state_->unit_id;
}
bool Unit::is_loaded() const {
    return !state_->destroyed && state_->loaded;
}
bool Unit::load_pending() const {
    return !state_->destroyed && state_->pending;
}
const AdRequest& Unit::last_request() const {
    return state_->request;
}
int Unit::loads_requested() const {
    return state_->loads;
}
UnitEvents& Unit::events() {
    return state_->events;
}

// The gate for calls that need a working unit. `what` opens the message, as in "show: interstitial
// interstitialExtra has been destroyed".
UnitState& Unit::live(const char* what) const {
    if (state_->destroyed)
        throw AdError(std::string(what) + ": " + kind_name(state_->kind) + " " + state_->name +
                      " has been destroyed");
    return *state_;
}

void Unit::load(const AdRequest& request) {
    UnitState& u = live("load");
    u.request = request;
    ++u.loads;
    // Asking again gives up an ad already in hand, so a unit cannot be shown between the request
    // and its answer.
    u.loaded = false;
    u.pending = true;
    // Two quick loads take generations 1 and 2. The first timer then finds 2 and stops, and only
    // the second one answers.
    const int generation = ++u.generation;
    // The callback holds no `this` and no owning pointer, so a waiting load neither keeps a unit
    // alive nor touches a dead one.
    std::weak_ptr<UnitState> weak = state_;
    at(behaviour().load_delay, [weak, generation] {
        auto unit = weak.lock();
        if (!unit || unit->destroyed || unit->generation != generation) return;
        // The fill is drawn only once the answer is known to be current, so stale timers use up no
        // draws.
        answer(unit, draw_fill(), "No fill");
    });
}

BannerView::BannerView(std::string name, std::string unit_id, AdSize size, AdPosition position)
    : Unit(UnitKind::banner, std::move(name), std::move(unit_id)) {
    state_->size = size;
    state_->position = position;
}
void BannerView::load_ad(const AdRequest& request) {
    load(request);
}
void BannerView::show() {
    live("show").visible = true;
}
void BannerView::hide() {
    live("hide").visible = false;
}
bool BannerView::is_visible() const {
    return !state_->destroyed && state_->visible;
}
AdSize BannerView::size() const {
    return state_->size;
}
AdPosition BannerView::position() const {
    return state_->position;
}

InterstitialAd::InterstitialAd(std::string name, std::string unit_id)
    : Unit(UnitKind::interstitial, std::move(name), std::move(unit_id)) {}
void InterstitialAd::load_ad(const AdRequest& request) {
    load(request);
}
void InterstitialAd::show() {
    // Called only for its throw on a destroyed unit; the returned record is not needed.
    live("show");
    // A handler may delete this very object, and state_ with it. The local copy keeps the record
    // alive until open_full_screen() returns.
    auto keep = state_;
    open_full_screen(keep);
}
bool InterstitialAd::is_showing() const {
    return !state_->destroyed && state_->showing;
}
void InterstitialAd::close() {
    // Closing an ad that is not on screen, or a destroyed unit, is a quiet no-op that raises no
    // event.
    if (state_->destroyed || !state_->showing) return;
    auto keep = state_;
    // Cleared before the event, so a handler that calls close() again, or the show's own timer
    // later, does not raise a second closed event.
    keep->showing = false;
    keep->events.closed.emit();
}

RewardBasedVideoAd::RewardBasedVideoAd() : Unit(UnitKind::rewarded_video, "rewardBasedVideo", "") {}
void RewardBasedVideoAd::load_ad(const AdRequest& request, const std::string& unit_id) {
    // The identifier is unknown until a load, so it is replaced each time. A destroyed unit throws
    // here, before the identifier changes.
    live("load").unit_id = unit_id;
    load(request);
}
void RewardBasedVideoAd::show() {
    live("show");
    auto keep = state_;
    open_full_screen(keep);
}
bool RewardBasedVideoAd::is_showing() const {
    // Needs no destroyed check, because destroy() clears `showing`.
    return state_->showing;
}
Signal<>& RewardBasedVideoAd::started() {
    return state_->started;
}
Signal<const Reward&>& RewardBasedVideoAd::rewarded() {
    return state_->rewarded;
}
std::size_t RewardBasedVideoAd::handler_count() const {
    // native_loaded is left out, as only native loaders emit it.
    const UnitEvents& e = state_->events;
    return e.loaded.size() + e.failed.size() + e.opening.size() + e.closed.size() +
           e.left_application.size() + state_->started.size() + state_->rewarded.size();
}

// Made on first use. reset_primary() destroys the object, so a reference kept across a reset
// dangles; call this again instead.
RewardBasedVideoAd& rewarded_video() {
    State& s = state();
    if (!s.rewarded) s.rewarded = std::make_unique<RewardBasedVideoAd>();
    return *s.rewarded;
}

// ---- native ads -------------------------------------------------------------------------
void NativeAd::destroy() {
    destroyed = true;
    // The pointers do not own the scene objects, which are left as they are. The texts and picture
    // names stay readable.
    icon_object = ad_choices_object = call_to_action_object = nullptr;
}

void set_native_content(const NativeAd& content) {
    state().native_content = content;
}

NativeAdLoader::NativeAdLoader(std::string name, std::string unit_id)
    : Unit(UnitKind::native_loader, std::move(name), std::move(unit_id)) {}
void NativeAdLoader::load_ad(const AdRequest& request) {
    load(request);
}
Signal<const std::shared_ptr<NativeAd>&>& NativeAdLoader::native_loaded() {
    return state_->native_loaded;
}

// ---- the table --------------------------------------------------------------------------
std::vector<UnitView> units() {
    std::vector<UnitView> out;
    for (const auto& weak : state().table)
        if (auto u = weak.lock(); u && !u->destroyed)
            out.push_back({u->kind, u->name, u->unit_id, u->loaded, u->pending, u->visible,
                           u->showing, u->size, u->position});
    return out;
}

std::string visible_banners() {
    // The set both sorts and merges: visible banners b, a and another a give "a,b".
    std::set<std::string> names;
    for (const UnitView& u : units())
        if (u.kind == UnitKind::banner && u.visible) names.insert(u.name);
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ",") + n;
    return out;
}

std::vector<Overlay> overlays() {
    const std::string tag = behaviour().test_mode ? "Test ad: " : "Ad: ";
    std::vector<UnitView> all = units();
    // Only names are compared, so units sharing a name may come out in either order.
    std::sort(all.begin(), all.end(),
              [](const UnitView& a, const UnitView& b) { return a.name < b.name; });
    std::vector<Overlay> out;
    for (const UnitView& u : all)
        if (u.kind == UnitKind::banner && u.visible)
            out.push_back({tag + u.name + " " + std::to_string(u.size.width) + "x" +
                               std::to_string(u.size.height),
                           u.size, u.position, false});
    // A second pass puts full-screen ads after all banners, and so on top of them. Their size is
    // {0, 0} instead of the unit's own.
    for (const UnitView& u : all)
        if (u.showing) out.push_back({tag + u.name, {0, 0}, AdPosition::center, true});
    if (video::showing()) {
        const std::string& p = video::showing_placement();
        out.push_back({tag + (p == video::default_placement ? std::string("video") : "video:" + p),
                       {0, 0},
                       AdPosition::center,
                       true});
    }
    return out;
}

int units_created() {
    return state().created;
}

// Works without a prior load for kinds other than native loaders: an idle interstitial told true
// becomes loaded and raises its event.
bool set_loaded(const std::string& name, bool loaded) {
    const auto found = live_named(name);
    for (const auto& unit : found) {
        // A native loader answers each load once; one already answered stays quiet.
        if (unit->kind == UnitKind::native_loader && !unit->pending) continue;
        if (loaded) {
            answer(unit, true, "");
        } else {
            // Withdraws the ad silently. The pending flag and generation stay as they are, so a
            // load still waiting can be answered later.
            unit->loaded = false;
        }
    }
    return !found.empty();
}

// An unknown name is reported before an unknown event, because events are checked inside the loop
// over the units found.
std::string raise_event(const std::string& name, const std::string& event,
                        const std::string& message) {
    const auto found = live_named(name);
    if (found.empty()) return "no primary unit named " + name + " has been made";
    const bool rewarded_only = event == "started" || event == "rewarded";
    for (const auto& unit : found) {
        if (rewarded_only && unit->kind != UnitKind::rewarded_video)
            return "only the rewarded video reports " + event;
        if (unit->destroyed) continue;  // an earlier handler may have destroyed it
        if (event == "closed") {
            // Raised whether or not the unit was showing, unlike InterstitialAd::close().
            unit->showing = false;
            unit->events.closed.emit();
        } else if (event == "failed") {
            unit->pending = false;
            // Makes a timed answer still due for this load stale, so the failure is not followed
            // by a fill. An ad already loaded stays loaded.
            ++unit->generation;
            unit->events.failed.emit(message.empty() ? "No fill" : message);
        } else if (event == "opening") {
            // Only the event: it neither marks the unit as showing nor spends its ad, which show()
            // does.
            unit->events.opening.emit();
        } else if (event == "left") {
            unit->events.left_application.emit();
        } else if (event == "started") {
            unit->started.emit();
        } else if (event == "rewarded") {
            unit->rewarded.emit(Reward{"coins", 1});
        } else {
            return "unknown event " + event + " (closed, failed, opening, left, started, rewarded)";
        }
    }
    return "";
}

void reset_primary() {
    State& s = state();
    // Goes through the unit's destroy(), which clears its handlers and edits the table, so it runs
    // while the table is still filled.
    s.rewarded.reset();
    // Units held elsewhere survive this and can still load and show, but they can no longer be
    // found by name or listed.
    s.table.clear();
    s.created = 0;
    s.initialized = false;
    s.app_id.clear();
    s.native_content = sample_native();
}

}  // namespace kits::ads
