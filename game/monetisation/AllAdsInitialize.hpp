#pragma once
// The ad start-up of the first scene. When created it makes every ad unit on the unit
// manager (once per process), starts both ad networks and the push service, and schedules
// the extra interstitial at 4 s and the menu at 5 s. On its first frame it runs the
// analytics dependency check and subscribes the push token and message handlers.
//
// The identifiers are build settings: a field the scene leaves empty is read from
// content/settings.json ("ads"."primary"."appId", "ads"."primary"."units".<field>,
// "ads"."video"."gameId"); the push service's from "push"."appId".
//
// The one-line wrappers below let scene buttons reach the unit manager.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/describe.hpp"

class AllAdsInitialize : public engine::Component {
public:
    std::string appId, BannerId, RectangleID, RectangleQuitID, RectanglePauseID, RectangleWinLoseID,
        NativeID, NativeExtraID, cSmartBanner, cSmartBannerRight, InterstitialId,
        InterstitialExtraId, videoID, primaryRewardedVideo;

    // True when the process starts; the first start-up clears it.
    static bool initializeOnce;

    void on_create() override;
    void on_start() override;

    void showPrimaryBanner();
    void hidePrimaryBanner();
    void showRectangle();
    void hidePrimaryRectangle();
    void showPrimaryInterstitial();
    void hideInterstitial();
    void showNativeRect();
    void hideNativeRect();
    void showbaraywalabanner();
    void hidebaraywalabanner();
    void showbaraywalabannerRight();
    void hidebaraywalabannerRight();
    void primaryVideoShow();
    void showinterstitial();
    void LoadNextScene();

    static void reset_statics();
    static void describe(engine::Describe<AllAdsInitialize>& d);

private:
    void fill_from_settings();
    static bool push_handlers_attached;
};
