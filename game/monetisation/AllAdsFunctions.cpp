/*
 * Keeps one manager object alive for the process and runs its nine banner-type ad units. Game code
 * reaches it through call_ads, which finds the manager and runs the chosen operation on it. Each
 * unit has to be created by its init operation, which loads it and leaves it hidden; show and hide
 * then only switch that same object. BannerAtLeft is read at creation, so it must be set before
 * the init calls. A show on a unit not yet created ends as a logged error, while a hide on one
 * does nothing beyond its debug line.
 */
#include "game/monetisation/AllAdsFunctions.hpp"

#include <exception>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "game/monetisation/ad_calls.hpp"
#include "kits/ads/simulation.hpp"

// Changing this later moves no existing unit: the position is handed to the unit when it is built,
// so its init operation has to run again.
bool AllAdsFunctions::BannerAtLeft = false;
// Filled by whichever comes first, on_create or a call to Instance, and emptied by reset_statics.
engine::ComponentRef<AllAdsFunctions> AllAdsFunctions::instance_;

using kits::ads::AdPosition;
using kits::ads::AdRequest;
using kits::ads::AdSize;
using kits::ads::BannerView;

namespace {

void trace(const char* op) {
    engine::log_info(std::string("AllAdsFunctions.") + op);
}

// Banners sit bottom left while BannerAtLeft is set, top right otherwise.
AdPosition placed(AdPosition at_left) {
    // The argument counts only while the flag is set. initPrimaryBannerNative passes top, so its
    // unit sits at top with the flag set and at top_right with it clear.
    return AllAdsFunctions::BannerAtLeft ? at_left : AdPosition::top_right;
}

// Creating a unit again replaces it: the old one goes, so it can neither show nor answer.
void make_banner(std::unique_ptr<BannerView>& unit, AdRequest& request, const char* name,
                 const std::string& id, AdSize size, AdPosition position) {
    // make_unique builds the new unit before the assignment frees the old one, so the old one is
    // destroyed explicitly first; otherwise both would exist for a moment.
    if (unit) unit->destroy();
    unit = std::make_unique<BannerView>(name, id, size, position);
    // The request is the caller's own member, reset so that nothing left from an earlier creation
    // goes into this load.
    request = AdRequest{};
    unit->load_ad(request);
    unit->hide();  // units appear only through their show operation
}

// The field text serves only the error message: showNative before initPrimaryBannerNative raises
// "bannerNative has not been created".
void show_unit(const char* op, const std::unique_ptr<BannerView>& unit, const char* field) {
    trace(op);
    // The null check is inside the guarded lambda so that its AdError is caught here as well and
    // does not reach the game flow.
    ads_guarded("AllAdsFunctions", op, [&] {
        if (!unit) throw kits::ads::AdError(std::string(field) + " has not been created");
        unit->show();
    });
}

void hide_unit(const char* op, const std::unique_ptr<BannerView>& unit) {
    trace(op);
    // A unit never made is hidden already.
    if (unit) ads_guarded("AllAdsFunctions", op, [&] { unit->hide(); });
}

}  // namespace

// The listener_ member takes its reference to this object here but is registered only in
// on_create, so a manager that is merely constructed hears nothing from the video network.
AllAdsFunctions::AllAdsFunctions() = default;

// Repeats the clean-up of on_destroy, because the network would otherwise keep a pointer to
// listener_ and handlers that captured this object. After on_destroy the second detach finds an
// empty list and returns; remove_listener must likewise accept a listener that is already gone.
AllAdsFunctions::~AllAdsFunctions() {
    kits::ads::video::remove_listener(&listener_);
    detach_rewarded_handlers();
}

// A failed search stores nothing, so the next call searches again and can find a manager loaded in
// the meantime.
AllAdsFunctions* AllAdsFunctions::Instance() {
    if (AllAdsFunctions* stored = instance_.get()) return stored;
    engine::Engine* world = engine::Engine::current();
    if (!world) return nullptr;
    AllAdsFunctions* found = world->find_component<AllAdsFunctions>();
    if (!found) return nullptr;
    // This can happen before the manager's own on_create. That method then finds itself stored and
    // skips both of its branches, which is why the object has to be kept across scene loads here
    // too.
    instance_ = engine::ComponentRef<AllAdsFunctions>(found);
    found->object()->keep_across_scene_loads();
    return found;
}

// There are three cases: nothing stored, so this one becomes the manager; this one already stored
// by Instance, so nothing is left to do; another one stored, so this object is destroyed.
void AllAdsFunctions::on_create() {
    // Registration comes before the duplicate check, so the duplicate branch has to undo it.
    kits::ads::video::add_listener(&listener_);
    kits::ads::ensure_pump(engine::world());
    // One manager per process: a second one, brought by reloading the first scene, goes.
    if (!instance_) {
        instance_ = engine::ComponentRef<AllAdsFunctions>(this);
        object()->keep_across_scene_loads();
    } else if (instance_.get() != this) {
        // Done before the destroy request, so that a finished video cannot be handled, and paid,
        // by two managers while the duplicate is going away.
        kits::ads::video::remove_listener(&listener_);  // the kept manager hears the network
        // The whole object goes, not just this component, so anything else attached to it is lost
        // as well.
        engine::world().destroy(object());
    }
}

void AllAdsFunctions::on_destroy() {
    kits::ads::video::remove_listener(&listener_);
    detach_rewarded_handlers();
}

// ---- banner-type units ------------------------------------------------------------------
void AllAdsFunctions::initPrimaryBanner(const std::string& id) {
    make_banner(bannerView, request, "bannerView", id, kits::ads::banner_468x60,
                placed(AdPosition::bottom_left));
}
void AllAdsFunctions::initPrimaryRectangle(const std::string& id) {
    // The four rectangles share size and position but have separate units and requests, so each
    // can be loaded and shown for its own placement. Showing one does not hide another; the caller
    // has to do that.
    make_banner(bannerViewRectangle, requestRectangle, "bannerViewRectangle", id,
                kits::ads::medium_rectangle, placed(AdPosition::bottom_left));
}
void AllAdsFunctions::initPrimaryRectangleQuit(const std::string& id) {
    make_banner(bannerViewRectangleQuit, requestRectangleQuit, "bannerViewRectangleQuit", id,
                kits::ads::medium_rectangle, placed(AdPosition::bottom_left));
}
void AllAdsFunctions::initPrimaryRectanglePause(const std::string& id) {
    make_banner(bannerViewRectanglePause, requestRectanglePause, "bannerViewRectanglePause", id,
                kits::ads::medium_rectangle, placed(AdPosition::bottom_left));
}
void AllAdsFunctions::initPrimaryRectangleWinLose(const std::string& id) {
    make_banner(bannerViewRectangleWinLose, requestRectangleWinLose, "bannerViewRectangleWinLose",
                id, kits::ads::medium_rectangle, placed(AdPosition::bottom_left));
}
void AllAdsFunctions::initPrimaryBannerNative(const std::string& id) {
    make_banner(bannerNative, requestNative, "bannerNative", id, kits::ads::banner_320x50,
                placed(AdPosition::top));
}
void AllAdsFunctions::initPrimaryBannerNativeExtra(const std::string& id) {
    make_banner(bannerNativeExtra, requestNativeExtra, "bannerNativeExtra", id,
                kits::ads::banner_468x60, placed(AdPosition::bottom_left));
}
void AllAdsFunctions::initPrimaryBannerCustom(const std::string& id) {
    // The one unit that ignores BannerAtLeft. With the flag set it stays at top_right while
    // bannerSmartCustomRight goes to bottom_left; with the flag clear both take top_right.
    make_banner(bannerSmartCustom, requestSmartCustom, "bannerSmartCustom", id,
                kits::ads::banner_468x60, AdPosition::top_right);
}
void AllAdsFunctions::initPrimaryBannerCustomRight(const std::string& id) {
    make_banner(bannerSmartCustomRight, requestSmartCustomRight, "bannerSmartCustomRight", id,
                kits::ads::banner_468x60, placed(AdPosition::bottom_left));
}

void AllAdsFunctions::showBanner() {
    show_unit("showBanner", bannerView, "bannerView");
}
void AllAdsFunctions::hideBanner() {
    hide_unit("hideBanner", bannerView);
}
void AllAdsFunctions::showRectangle() {
    show_unit("showRectangle", bannerViewRectangle, "bannerViewRectangle");
}
void AllAdsFunctions::hideRectangle() {
    hide_unit("hideRectangle", bannerViewRectangle);
}
void AllAdsFunctions::showRectangleQuit() {
    show_unit("showRectangleQuit", bannerViewRectangleQuit, "bannerViewRectangleQuit");
}
void AllAdsFunctions::hideRectangleQuit() {
    hide_unit("hideRectangleQuit", bannerViewRectangleQuit);
}
void AllAdsFunctions::showRectanglePause() {
    show_unit("showRectanglePause", bannerViewRectanglePause, "bannerViewRectanglePause");
}
void AllAdsFunctions::hideRectanglePause() {
    hide_unit("hideRectanglePause", bannerViewRectanglePause);
}
void AllAdsFunctions::showRectangleWinLose() {
    show_unit("showRectangleWinLose", bannerViewRectangleWinLose, "bannerViewRectangleWinLose");
}
void AllAdsFunctions::hideRectangleWinLose() {
    hide_unit("hideRectangleWinLose", bannerViewRectangleWinLose);
}
void AllAdsFunctions::showNative() {
    show_unit("showNative", bannerNative, "bannerNative");
}
void AllAdsFunctions::hideNative() {
    hide_unit("hideNative", bannerNative);
}
void AllAdsFunctions::showNativeExtra() {
    show_unit("showNativeExtra", bannerNativeExtra, "bannerNativeExtra");
}
void AllAdsFunctions::hideNativeExtra() {
    hide_unit("hideNativeExtra", bannerNativeExtra);
}
// The names differ across the pair: this shows the unit made by initPrimaryBannerCustom.
void AllAdsFunctions::showbaraBanner() {
    show_unit("showbaraBanner", bannerSmartCustom, "bannerSmartCustom");
}
void AllAdsFunctions::hidebaraBanner() {
    hide_unit("hidebaraBanner", bannerSmartCustom);
}
// Works on the unit made by initPrimaryBannerCustomRight.
void AllAdsFunctions::showbaraBannerRight() {
    show_unit("showbaraBannerRight", bannerSmartCustomRight, "bannerSmartCustomRight");
}
void AllAdsFunctions::hidebaraBannerRight() {
    hide_unit("hidebaraBannerRight", bannerSmartCustomRight);
}

// Has to cover every static of the class, so a new one needs a line here. Afterwards Instance
// searches the loaded objects again and new units go to top_right until the flag is set.
void AllAdsFunctions::reset_statics() {
    instance_ = {};
    BannerAtLeft = false;
}

// An operation can be found by name through this description only if it is listed, so a new one
// must be added here. primaryClosedExtra and the OnVideoAds callbacks are not listed.
void AllAdsFunctions::describe(engine::Describe<AllAdsFunctions>& d) {
    using A = AllAdsFunctions;
    d.static_field("BannerAtLeft", &A::BannerAtLeft)
        .field("showPrimaryInsterstitial", &A::showPrimaryInsterstitial)
        .field("showPrimaryInsterstitialExtra", &A::showPrimaryInsterstitialExtra)
        .field("rewardedVideoID", &A::rewardedVideoID)
        .operation("initPrimaryBanner", &A::initPrimaryBanner)
        .operation("initPrimaryRectangle", &A::initPrimaryRectangle)
        .operation("initPrimaryRectangleQuit", &A::initPrimaryRectangleQuit)
        .operation("initPrimaryRectanglePause", &A::initPrimaryRectanglePause)
        .operation("initPrimaryRectangleWinLose", &A::initPrimaryRectangleWinLose)
        .operation("initPrimaryBannerNative", &A::initPrimaryBannerNative)
        .operation("initPrimaryBannerNativeExtra", &A::initPrimaryBannerNativeExtra)
        .operation("initPrimaryBannerCustom", &A::initPrimaryBannerCustom)
        .operation("initPrimaryBannerCustomRight", &A::initPrimaryBannerCustomRight)
        .operation("showBanner", &A::showBanner)
        .operation("hideBanner", &A::hideBanner)
        .operation("showRectangle", &A::showRectangle)
        .operation("hideRectangle", &A::hideRectangle)
        .operation("showRectangleQuit", &A::showRectangleQuit)
        .operation("hideRectangleQuit", &A::hideRectangleQuit)
        .operation("showRectanglePause", &A::showRectanglePause)
        .operation("hideRectanglePause", &A::hideRectanglePause)
        .operation("showRectangleWinLose", &A::showRectangleWinLose)
        .operation("hideRectangleWinLose", &A::hideRectangleWinLose)
        .operation("showNative", &A::showNative)
        .operation("hideNative", &A::hideNative)
        .operation("showNativeExtra", &A::showNativeExtra)
        .operation("hideNativeExtra", &A::hideNativeExtra)
        .operation("showbaraBanner", &A::showbaraBanner)
        .operation("hidebaraBanner", &A::hidebaraBanner)
        .operation("showbaraBannerRight", &A::showbaraBannerRight)
        .operation("hidebaraBannerRight", &A::hidebaraBannerRight)
        .operation("initPrimaryInterstitial", &A::initPrimaryInterstitial)
        .operation("initPrimaryInterstitialExtra", &A::initPrimaryInterstitialExtra)
        .operation("ShowInterstitail", &A::ShowInterstitail)
        .operation("ShowInterstitailExtra", &A::ShowInterstitailExtra)
        .operation("HidePrimaryInterstitial", &A::HidePrimaryInterstitial)
        .operation("HidePrimaryInterstitialExtra", &A::HidePrimaryInterstitialExtra)
        .operation("requestInterstitial", &A::requestInterstitial)
        .operation("requestInterstitialExtra", &A::requestInterstitialExtra)
        .operation("primaryClosed", &A::primaryClosed)
        .operation("RequestRewardBasedVideo", &A::RequestRewardBasedVideo)
        .operation("ShowPrimaryVideo", &A::ShowPrimaryVideo)
        .operation("InitVideoadd", &A::InitVideoadd)
        .operation("showInterstitalVideo", &A::showInterstitalVideo)
        .operation("showVideoInterstital", &A::showVideoInterstital)
        .operation("showVideoPrimaryInterstital", &A::showVideoPrimaryInterstital)
        .operation("showPrimaryVideoInterstital", &A::showPrimaryVideoInterstital)
        .operation("ShowRewardedVideoADS", &A::ShowRewardedVideoADS)
        .operation("ShowRewardedVideoPrimaryADS", &A::ShowRewardedVideoPrimaryADS)
        .instance_getter(&A::Instance)
        .reset(&A::reset_statics);
}

// Without a manager even the debug line is missing from the log, since the operation itself writes
// it.
void call_ads(void (AllAdsFunctions::*op)()) {
    if (AllAdsFunctions* ads = AllAdsFunctions::Instance()) (ads->*op)();
}

// Serves the operations that take an identifier, such as
// call_ads(&AllAdsFunctions::initPrimaryBanner, id).
void call_ads(void (AllAdsFunctions::*op)(const std::string&), const std::string& argument) {
    if (AllAdsFunctions* ads = AllAdsFunctions::Instance()) (ads->*op)(argument);
}
