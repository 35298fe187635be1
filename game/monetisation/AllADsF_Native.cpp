// The ad director's native-ad panels, and the names its callers bind to.
//
// Three slots share one rule: a loaded ad waits in its slot (flag set) and closes the other
// slots' panels (destroying the ads they show); the per-frame pass draws a waiting slot only while
// no panel is up, so of two ads that arrive before a frame the later one wins, and an ad for a
// panel that is showing waits until that panel closes.
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "game/core/Settings.hpp"
#include "game/monetisation/AllADsF.hpp"

namespace {

// One slot's fields, gathered so the three slots run the same code.
struct SlotView {
    // These are pointers to the component's own fields, so writing through them changes the
    // component. A view owns nothing and is built afresh wherever it is needed.
    std::shared_ptr<kits::ads::NativeAd>* ad;
    // Set by native_loaded and cleared when the ad is drawn or another slot's ad arrives.
    bool* waiting;
    engine::ObjectRef* panel;
    engine::ComponentRef<engine::Text>*headline, *body, *call_to_action;
    engine::ComponentRef<engine::Image>*main_image, *icon_image, *ad_choices_image;
    engine::ObjectRef *icon, *call_to_action_object, *ad_choices_object;
};

// Maps a slot number to its fields. The initialisers must follow the member order of SlotView:
// several neighbours share a type, so swapping headline and body, for example, would still compile
// and put the texts in the wrong places.
SlotView slot_of(AllADsF& f, int n) {
    switch (n) {
        case 0:
            return {&f.nativeAd,
                    &f.unifiedNativeAdLoaded,
                    &f.NativePanelgo,
                    &f.headlinetxt,
                    &f.bodytxt,
                    &f.CallToActionText,
                    &f.imagemainbody,
                    &f.imageicon,
                    &f.imageadchoice,
                    &f.icon,
                    &f.calltoactionbtnobjectgo,
                    &f.adchoicebtnobjectgo};
        case 1:
            return {&f.nativeAd1,
                    &f.unifiedNativeAdLoaded1,
                    &f.NativePanelgo1,
                    &f.headlinetxt1,
                    &f.bodytxt1,
                    &f.CallToActionText1,
                    &f.imagemainbody1,
                    &f.imageicon1,
                    &f.imageadchoice1,
                    &f.icon1,
                    &f.calltoactionbtnobjectgo1,
                    &f.adchoicebtnobjectgo1};
        // Any number other than 0 or 1 lands on the third slot. Callers here pass 0 to 2 only.
        default:
            return {&f.nativeAd2,
                    &f.unifiedNativeAdLoaded2,
                    &f.NativePanelgo2,
                    &f.headlinetxt2,
                    &f.bodytxt2,
                    &f.CallToActionText2,
                    &f.imagemainbody2,
                    &f.imageicon2,
                    &f.imageadchoice2,
                    &f.icon2,
                    &f.calltoactionbtnobjectgo2,
                    &f.adchoicebtnobjectgo2};
    }
}

// Indexes the table without a range check, so n must be 0, 1 or 2.
const char* loader_name(int n) {
    static constexpr const char* names[] = {"nativeAd", "nativeAd1", "nativeAd2"};
    return names[n];
}

// Checks the panel's own active flag. An unset panel counts as closed, so it neither blocks
// drawing nor gets closed.
bool panel_active(const engine::ObjectRef& panel) {
    return panel && panel->active_self();
}

// Text and picture references are optional. A scene that leaves one unset loses that part of the
// ad, and the rest is still drawn.
void set_text(engine::ComponentRef<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}
void set_picture(engine::ComponentRef<engine::Image>& image, const std::string& picture) {
    if (image) image->picture = picture;
}

}  // namespace

// Starts a load for slot n and returns; the panel opens later, from on_frame. The three slots
// share one unit identifier and differ only in the loader's name and in where the answer goes.
void AllADsF::load_native(int n) {
    const std::string unit = game::setting_text({"ads", "director", "units", "native"});
    auto loader = std::make_unique<kits::ads::NativeAdLoader>(loader_name(n), unit);
    kits::ads::NativeAdLoader* raw = loader.get();
    // A loader answers once; it goes after that (at the next load, not inside its own event).
    raw->native_loaded().connect(
        [this, n](const std::shared_ptr<kits::ads::NativeAd>& ad) { native_loaded(n, ad); });
    // Called after the handler is connected, so an answer given during the call would still reach
    // native_loaded.
    raw->load_ad(createAdRequest());
    // Drops loaders that have finished and keeps those still pending. If slot 0 is asked for twice
    // before any answer, both loaders stay and the later answer replaces the earlier ad; the next
    // request after both have answered removes the two and leaves only its own.
    std::erase_if(native_loaders_, [](const auto& l) { return !l->load_pending(); });
    // Added after the sweep, so the new loader is not tested by it. The list keeps it alive until
    // its answer has come.
    native_loaders_.push_back(std::move(loader));
}

// Makes slot n the only one waiting. Say slot 0's panel is open and an ad arrives for slot 2: slot
// 0's shown ad is destroyed and its panel closed, slot 1's flag is cleared, and slot 2 stores its
// ad and waits. The next on_frame finds no panel open and draws slot 2.
void AllADsF::native_loaded(int n, const std::shared_ptr<kits::ads::NativeAd>& ad) {
    engine::log_info("Unified Native ad loaded.");
    for (int k = 0; k < 3; ++k) {
        SlotView s = slot_of(*this, k);
        if (k == n) {
            *s.ad = ad;
            *s.waiting = true;
            // The slot's own panel is left as it is. If it is open it goes on showing the ad held
            // in shown_, while the new one waits in the slot's field.
            continue;
        }
        *s.waiting = false;
        if (panel_active(*s.panel)) {
            // A panel may be open without an ad of ours, for instance if the scene starts with it
            // active; it is then closed with nothing to destroy.
            if (shown_[k]) shown_[k]->destroy();
            shown_[k].reset();
            (*s.panel)->set_active(false);
        }
    }
}

// Looks at the panels themselves rather than at shown_, so a panel opened by other code holds back
// drawing as well.
bool AllADsF::any_native_panel_active() const {
    return panel_active(NativePanelgo) || panel_active(NativePanelgo1) ||
           panel_active(NativePanelgo2);
}

// Draws a slot only if it is the sole one waiting and no panel is open. native_loaded leaves one
// flag set at most, but the flags are also registered fields that can be written from outside;
// with two of them set, neither slot is drawn.
void AllADsF::on_frame() {
    for (int n = 0; n < 3; ++n) {
        SlotView s = slot_of(*this, n);
        if (!*s.waiting) continue;
        bool others_clear = true;
        for (int k = 0; k < 3; ++k)
            if (k != n && *slot_of(*this, k).waiting) others_clear = false;
        // Drawing opens the panel, so the remaining slots of this pass are held back by the same
        // test. While it stays open a newly loaded ad for the same slot keeps its flag, and it is
        // drawn on the first frame after the panel closes.
        if (others_clear && !any_native_panel_active()) draw_native(n);
    }
}

// Moves an ad from waiting to shown: clears the flag, remembers the ad, opens the panel and fills
// it.
void AllADsF::draw_native(int n) {
    SlotView s = slot_of(*this, n);
    // Takes a shared copy, so the ad stays alive for the whole method whatever happens to the
    // slot's field.
    const std::shared_ptr<kits::ads::NativeAd> ad = *s.ad;
    *s.waiting = false;
    // The flag is already cleared here, so a flag set without an ad is dropped once instead of
    // being tried again each frame.
    if (!ad) return;
    // Records which ad is on screen, so closing the panel destroys this one even if the slot's
    // field has been given a newer ad by then.
    shown_[n] = ad;
    if (*s.panel) (*s.panel)->set_active(true);
    // An ad without an image leaves the main picture empty rather than showing a stale one.
    set_picture(*s.main_image, ad->images.empty() ? std::string() : ad->images.front());
    // These are assigned even when empty, because the panel is reused and would otherwise keep
    // parts of the ad before it.
    set_picture(*s.icon_image, ad->icon);
    set_picture(*s.ad_choices_image, ad->ad_choices_logo);
    set_text(*s.call_to_action, ad->call_to_action);
    set_text(*s.body, ad->body);
    set_text(*s.headline, ad->headline);
    // The panel's objects serve one ad after another, so each drawn ad has to be given them again.
    ad->register_icon(s.icon->get());
    ad->register_ad_choices(s.ad_choices_object->get());
    ad->register_call_to_action(s.call_to_action_object->get());
}

// Closes whichever panels are open and destroys the ads they show. Waiting flags are left alone:
// if slot 0 shows one ad while a second waits in it, this destroys the first and the next on_frame
// opens the panel again with the second.
void AllADsF::close_native_panels() {
    for (int k = 0; k < 3; ++k) {
        SlotView s = slot_of(*this, k);
        if (!panel_active(*s.panel)) continue;
        if (shown_[k]) shown_[k]->destroy();
        // Releases the reference, so a later close cannot destroy the same ad a second time.
        shown_[k].reset();
        (*s.panel)->set_active(false);
    }
}

// Slot 0 is the quit screen, 1 the mode screen and 2 the level screen. Each show operation loads a
// new ad, even when its panel is already open.
void AllADsF::showquitnativeadvance() {
    load_native(0);
}
void AllADsF::showmodenativeadvance() {
    load_native(1);
}
void AllADsF::showlevelnativeadvance() {
    load_native(2);
}
// The three hide operations are the same: each closes every open panel, not just the one it is
// named after.
void AllADsF::quitnativehide() {
    close_native_panels();
}
void AllADsF::modenativehide() {
    close_native_panels();
}
void AllADsF::levelnativehide() {
    close_native_panels();
}

// Only the static handle is reset; ads and handlers belong to the component and go with it.
void AllADsF::reset_statics() {
    instance = nullptr;
}

// Registers the fields and operations under the names other code looks them up by. The strings are
// separate from the C++ names, so renaming a member leaves callers working, while changing a
// string makes lookups by the old name find nothing.
void AllADsF::describe(engine::Describe<AllADsF>& d) {
    using A = AllADsF;
    // Of the two RequestRewardBasedVideo overloads only the one taking a string is registered, and
    // the cast is needed to pick it. Since it takes an argument, game::late_bound::call will not
    // run it.
    d.static_field("instance", &A::instance)
        .field("videoid", &A::videoid)
        .field("zoneId", &A::zoneId)
        .field("primaryRewardedVideo", &A::primaryRewardedVideo)
        .field("rewardedVideoID", &A::rewardedVideoID)
        .field("unifiedNativeAdLoaded", &A::unifiedNativeAdLoaded)
        .field("unifiedNativeAdLoaded1", &A::unifiedNativeAdLoaded1)
        .field("unifiedNativeAdLoaded2", &A::unifiedNativeAdLoaded2)
        .field("NativePanelgo", &A::NativePanelgo)
        .field("NativePanelgo1", &A::NativePanelgo1)
        .field("NativePanelgo2", &A::NativePanelgo2)
        .field("headlinetxt", &A::headlinetxt)
        .field("bodytxt", &A::bodytxt)
        .field("CallToActionText", &A::CallToActionText)
        .field("headlinetxt1", &A::headlinetxt1)
        .field("bodytxt1", &A::bodytxt1)
        .field("CallToActionText1", &A::CallToActionText1)
        .field("headlinetxt2", &A::headlinetxt2)
        .field("bodytxt2", &A::bodytxt2)
        .field("CallToActionText2", &A::CallToActionText2)
        .field("imagemainbody", &A::imagemainbody)
        .field("imageicon", &A::imageicon)
        .field("imageadchoice", &A::imageadchoice)
        .field("imagemainbody1", &A::imagemainbody1)
        .field("imageicon1", &A::imageicon1)
        .field("imageadchoice1", &A::imageadchoice1)
        .field("imagemainbody2", &A::imagemainbody2)
        .field("imageicon2", &A::imageicon2)
        .field("imageadchoice2", &A::imageadchoice2)
        .field("icon", &A::icon)
        .field("calltoactionbtnobjectgo", &A::calltoactionbtnobjectgo)
        .field("adchoicebtnobjectgo", &A::adchoicebtnobjectgo)
        .field("icon1", &A::icon1)
        .field("calltoactionbtnobjectgo1", &A::calltoactionbtnobjectgo1)
        .field("adchoicebtnobjectgo1", &A::adchoicebtnobjectgo1)
        .field("icon2", &A::icon2)
        .field("calltoactionbtnobjectgo2", &A::calltoactionbtnobjectgo2)
        .field("adchoicebtnobjectgo2", &A::adchoicebtnobjectgo2)
        .operation("RequestInterstitialSplash", &A::RequestInterstitialSplash)
        .operation("RequestInterstitialLevelsPause", &A::RequestInterstitialLevelsPause)
        .operation("RequestInterstitialLevelsExit", &A::RequestInterstitialLevelsExit)
        .operation("RequestInterstitialLevelsWin", &A::RequestInterstitialLevelsWin)
        .operation("RequestInterstitialLevelsLose", &A::RequestInterstitialLevelsLose)
        .operation("showenvselectbannerRequest", &A::showenvselectbannerRequest)
        .operation("showmainmenubannerRequest", &A::showmainmenubannerRequest)
        .operation("ShowModeSelectionBannerRequest", &A::ShowModeSelectionBannerRequest)
        .operation("OnShowBannerRectanaglePauseWinLoseRequest",
                   &A::OnShowBannerRectanaglePauseWinLoseRequest)
        .operation("showmainmenubanner", &A::showmainmenubanner)
        .operation("hidemainmenubanner", &A::hidemainmenubanner)
        .operation("showenvselectbanner", &A::showenvselectbanner)
        .operation("hideenvselectbanner", &A::hideenvselectbanner)
        .operation("ShowModeSelectionBanner", &A::ShowModeSelectionBanner)
        .operation("hidemodeselectionbanner", &A::hidemodeselectionbanner)
        .operation("OnShowBannerRectanaglePauseWinLose", &A::OnShowBannerRectanaglePauseWinLose)
        .operation("Onbannerrectanglehidepausewinlose", &A::Onbannerrectanglehidepausewinlose)
        .operation("showpausenativeadvance", &A::showpausenativeadvance)
        .operation("pausenativehide", &A::pausenativehide)
        .operation("showsplashinterstitial", &A::showsplashinterstitial)
        .operation("showPauseinterstitial", &A::showPauseinterstitial)
        .operation("showexitinterstitial", &A::showexitinterstitial)
        .operation("showWininterstitial", &A::showWininterstitial)
        .operation("showLoseinterstitial", &A::showLoseinterstitial)
        .operation("showinterstitialSplashff", &A::showinterstitialSplashff)
        .operation("exitvideoprimaryinterstitial", &A::exitvideoprimaryinterstitial)
        .operation("pausevideoprimaryinterstitial", &A::pausevideoprimaryinterstitial)
        .operation("winvideoprimaryinterstitial", &A::winvideoprimaryinterstitial)
        .operation("losevideoprimaryinterstitial", &A::losevideoprimaryinterstitial)
        .operation("OnlevelFail", &A::OnlevelFail)
        .operation("Onloadinggame", &A::Onloadinggame)
        .operation("Onlevelquit", &A::Onlevelquit)
        .operation("Onlevelcomplete", &A::Onlevelcomplete)
        .operation("Onlevelpause", &A::Onlevelpause)
        .operation("Onloadingsplash", &A::Onloadingsplash)
        .operation("OnShowVideoads", &A::OnShowVideoads)
        .operation("OnShowVideoRewardedvideo", &A::OnShowVideoRewardedvideo)
        .operation("videoprimaryvideorewardLast_forCash2", &A::videoprimaryvideorewardLast_forCash2)
        .operation("videoprimaryvideoreward_forCash", &A::videoprimaryvideoreward_forCash)
        .operation("videoprimaryvideoreward", &A::videoprimaryvideoreward)
        .operation("ONShowPrimaryRewardBasedVideo", &A::ONShowPrimaryRewardBasedVideo)
        .operation("showprimaryrewardedvideo", &A::showprimaryrewardedvideo)
        .operation("RequestRewardBasedVideo",
                   static_cast<void (A::*)(const std::string&)>(&A::RequestRewardBasedVideo))
        .operation("showquitnativeadvance", &A::showquitnativeadvance)
        .operation("showmodenativeadvance", &A::showmodenativeadvance)
        .operation("showlevelnativeadvance", &A::showlevelnativeadvance)
        .operation("quitnativehide", &A::quitnativehide)
        .operation("modenativehide", &A::modenativehide)
        .operation("levelnativehide", &A::levelnativehide)
        .reset(&A::reset_statics);
}
