#include "game/monetisation/AllAdsFunctions.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

bool AllAdsFunctions::BannerAtLeft = false;
engine::ComponentRef<AllAdsFunctions> AllAdsFunctions::instance_;

namespace {
// Until the ad networks exist, a call only leaves its trace in the log.
void trace(const char* op) {
    engine::log_info(std::string("AllAdsFunctions.") + op);
}
void trace(const char* op, const std::string& argument) {
    engine::log_info(std::string("AllAdsFunctions.") + op + " " + argument);
}
}  // namespace

AllAdsFunctions* AllAdsFunctions::Instance() {
    if (AllAdsFunctions* stored = instance_.get()) return stored;
    engine::Engine* world = engine::Engine::current();
    if (!world) return nullptr;
    AllAdsFunctions* found = world->find_component<AllAdsFunctions>();
    if (!found) return nullptr;
    instance_ = engine::ComponentRef<AllAdsFunctions>(found);
    found->object()->keep_across_scene_loads();
    return found;
}

void AllAdsFunctions::on_create() {
    // One manager per process: a second one, brought by reloading the first scene, goes.
    if (!instance_) {
        instance_ = engine::ComponentRef<AllAdsFunctions>(this);
        object()->keep_across_scene_loads();
    } else if (instance_.get() != this) {
        engine::world().destroy(object());
    }
}

void AllAdsFunctions::initPrimaryBanner(const std::string& id) {
    trace("initPrimaryBanner", id);
}
void AllAdsFunctions::initPrimaryRectangle(const std::string& id) {
    trace("initPrimaryRectangle", id);
}
void AllAdsFunctions::initPrimaryRectangleQuit(const std::string& id) {
    trace("initPrimaryRectangleQuit", id);
}
void AllAdsFunctions::initPrimaryRectanglePause(const std::string& id) {
    trace("initPrimaryRectanglePause", id);
}
void AllAdsFunctions::initPrimaryRectangleWinLose(const std::string& id) {
    trace("initPrimaryRectangleWinLose", id);
}
void AllAdsFunctions::initPrimaryBannerNative(const std::string& id) {
    trace("initPrimaryBannerNative", id);
}
void AllAdsFunctions::initPrimaryBannerNativeExtra(const std::string& id) {
    trace("initPrimaryBannerNativeExtra", id);
}
void AllAdsFunctions::initPrimaryBannerCustom(const std::string& id) {
    trace("initPrimaryBannerCustom", id);
}
void AllAdsFunctions::initPrimaryBannerCustomRight(const std::string& id) {
    trace("initPrimaryBannerCustomRight", id);
}

void AllAdsFunctions::showBanner() {
    trace("showBanner");
}
void AllAdsFunctions::hideBanner() {
    trace("hideBanner");
}
void AllAdsFunctions::showRectangle() {
    trace("showRectangle");
}
void AllAdsFunctions::hideRectangle() {
    trace("hideRectangle");
}
void AllAdsFunctions::showRectangleQuit() {
    trace("showRectangleQuit");
}
void AllAdsFunctions::hideRectangleQuit() {
    trace("hideRectangleQuit");
}
void AllAdsFunctions::showRectanglePause() {
    trace("showRectanglePause");
}
void AllAdsFunctions::hideRectanglePause() {
    trace("hideRectanglePause");
}
void AllAdsFunctions::showRectangleWinLose() {
    trace("showRectangleWinLose");
}
void AllAdsFunctions::hideRectangleWinLose() {
    trace("hideRectangleWinLose");
}
void AllAdsFunctions::showNative() {
    trace("showNative");
}
void AllAdsFunctions::hideNative() {
    trace("hideNative");
}
void AllAdsFunctions::showNativeExtra() {
    trace("showNativeExtra");
}
void AllAdsFunctions::hideNativeExtra() {
    trace("hideNativeExtra");
}
void AllAdsFunctions::showbaraBanner() {
    trace("showbaraBanner");
}
void AllAdsFunctions::hidebaraBanner() {
    trace("hidebaraBanner");
}
void AllAdsFunctions::showbaraBannerRight() {
    trace("showbaraBannerRight");
}
void AllAdsFunctions::hidebaraBannerRight() {
    trace("hidebaraBannerRight");
}

void AllAdsFunctions::initPrimaryInterstitial(const std::string& interstitialID) {
    trace("initPrimaryInterstitial", interstitialID);
}
void AllAdsFunctions::initPrimaryInterstitialExtra(const std::string& interstitialID) {
    trace("initPrimaryInterstitialExtra", interstitialID);
}
void AllAdsFunctions::ShowInterstitail() {
    trace("ShowInterstitail");
}
void AllAdsFunctions::ShowInterstitailExtra() {
    trace("ShowInterstitailExtra");
}
void AllAdsFunctions::HidePrimaryInterstitial() {
    showPrimaryInsterstitial = false;  // a pending show is dropped
    trace("HidePrimaryInterstitial");
}
void AllAdsFunctions::HidePrimaryInterstitialExtra() {
    showPrimaryInsterstitialExtra = false;
    trace("HidePrimaryInterstitialExtra");
}
void AllAdsFunctions::requestInterstitial() {
    trace("requestInterstitial");
}
void AllAdsFunctions::requestInterstitialExtra() {
    trace("requestInterstitialExtra");
}
void AllAdsFunctions::primaryClosed() {
    trace("primaryClosed");
}
void AllAdsFunctions::RequestRewardBasedVideo(const std::string& rewardedID) {
    rewardedVideoID = rewardedID;
    trace("RequestRewardBasedVideo", rewardedID);
}
void AllAdsFunctions::ShowPrimaryVideo() {
    trace("ShowPrimaryVideo");
}
void AllAdsFunctions::InitVideoadd(const std::string& videoID) {
    trace("InitVideoadd", videoID);
}

void AllAdsFunctions::showInterstitalVideo() {
    trace("showInterstitalVideo");
}
void AllAdsFunctions::showVideoInterstital() {
    trace("showVideoInterstital");
}
void AllAdsFunctions::showVideoPrimaryInterstital() {
    trace("showVideoPrimaryInterstital");
}
void AllAdsFunctions::showPrimaryVideoInterstital() {
    trace("showPrimaryVideoInterstital");
}
void AllAdsFunctions::ShowRewardedVideoADS() {
    trace("ShowRewardedVideoADS");
}
void AllAdsFunctions::ShowRewardedVideoPrimaryADS() {
    trace("ShowRewardedVideoPrimaryADS");
}

void AllAdsFunctions::reset_statics() {
    instance_ = {};
    BannerAtLeft = false;
}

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

void call_ads(void (AllAdsFunctions::*op)()) {
    if (AllAdsFunctions* ads = AllAdsFunctions::Instance()) (ads->*op)();
}

void call_ads(void (AllAdsFunctions::*op)(const std::string&), const std::string& argument) {
    if (AllAdsFunctions* ads = AllAdsFunctions::Instance()) (ads->*op)(argument);
}
