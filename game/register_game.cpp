#include "game/register_game.hpp"

#include "engine/core/registry.hpp"
#include "engine/media/register_media.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/ui/register_ui.hpp"
#include "game/actors/chase/AIBikeController.hpp"
#include "game/actors/chase/Gate_Check.hpp"
#include "game/actors/chase/Police_Controller.hpp"
#include "game/actors/chase/Props_Collision.hpp"
#include "game/actors/chase/crash_handlers.hpp"
#include "game/actors/sniper/DamageManager.hpp"
#include "game/actors/sniper/Hit_Normal_Enemy.hpp"
#include "game/actors/sniper/heli_Controller.hpp"
#include "game/actors/sniper/heli_start_Cams.hpp"
#include "game/actors/sniper/soldierhi.hpp"
#include "game/actors/traffic/Path2.hpp"
#include "game/actors/traffic/Stop_Traffic_By_Police.hpp"
#include "game/actors/traffic/Traffic_Activation.hpp"
#include "game/actors/traffic/VehicleFollowing.hpp"
#include "game/actors/traffic/stoptraffic.hpp"
#include "game/autoplay/autoplay.hpp"
#include "game/camera/DirectionalAerrow.hpp"
#include "game/camera/Heli_Fans.hpp"
#include "game/camera/Heli_fans_back.hpp"
#include "game/camera/MyCamera.hpp"
#include "game/camera/My_Cam_Hori_Movement.hpp"
#include "game/camera/My_Cam_Vert_Movement.hpp"
#include "game/camera/My_Drag.hpp"
#include "game/camera/Rotationy.hpp"
#include "game/camera/TriggerScriptF.hpp"
#include "game/camera/rotatewheel.hpp"
#include "game/camera/spinsp.hpp"
#include "game/camera/wheelrotation.hpp"
#include "game/camera/zoom_in_out.hpp"
#include "game/frontend/Live_Env.hpp"
#include "game/frontend/MenuManager.hpp"
#include "game/frontend/MenuManager1.hpp"
#include "game/frontend/My_Game_Settings.hpp"
#include "game/frontend/NewMainMenuScriptF.hpp"
#include "game/frontend/ShareAppLink.hpp"
#include "game/frontend/Splash.hpp"
#include "game/frontend/Splash_New.hpp"
#include "game/frontend/TruckSelection.hpp"
#include "game/frontend/hintsMode.hpp"
#include "game/frontend/hints_rendom.hpp"
#include "game/frontend/store.hpp"
#include "game/mission/GameManager.hpp"
#include "game/mission/Game_Timer.hpp"
#include "game/monetisation/AllADsF.hpp"
#include "game/monetisation/AllAdsFunctions.hpp"
#include "game/monetisation/AllAdsInitialize.hpp"
#include "game/monetisation/AnalyticsInitializationProcess.hpp"
#include "kits/ads/simulation.hpp"
#include "kits/analytics/analytics.hpp"
#include "kits/minimap/register_minimap.hpp"
#include "kits/push/push.hpp"
#include "kits/share/share.hpp"
#include "kits/sniper/register_sniper.hpp"
#include "kits/spline/register_spline.hpp"
#include "kits/touch/register_touch.hpp"
#include "kits/vehicle/register_vehicle.hpp"
#include "kits/weapon/register_weapon.hpp"

namespace game {

void register_types() {
    // The engine's and the kits' own components first: the game's refer to them.
    engine::register_ui_types();
    engine::register_media_types();
    engine::register_physics_types();
    kits::register_spline_types();
    kits::register_touch_types();
    kits::register_minimap_types();
    kits::register_vehicle_types();
    kits::register_sniper_types();
    kits::register_weapon_types();
    kits::analytics::register_analytics();
    kits::share::register_share_kit();
    // Ads, analytics and push: the two ad networks, the push service, the ad unit manager
    // and the first scene's start-ups.
    kits::ads::register_ads_kit();
    kits::push::register_push_kit();
    engine::register_type<AllAdsFunctions>();
    engine::register_type<AllAdsInitialize>();
    engine::register_type<AnalyticsInitializationProcess>();
    engine::register_type<AllADsF>();
    engine::register_type<GameManager>();
    engine::register_type<AIBikeController>();
    // Path vehicles and scenery animators.
    engine::register_type<Path2>();
    engine::register_type<VehicleFollowing>();
    engine::register_type<Heli_Fans>();
    engine::register_type<Heli_fans_back>();
    engine::register_type<spinsp>();
    engine::register_type<Rotationy>();
    engine::register_type<rotatewheel>();
    engine::register_type<wheelrotation>();
    engine::register_type<DirectionalAerrow>();
    engine::register_type<Game_Timer>();
    // The police car, the bikers' crash handlers, the station gates, props and traffic stops.
    engine::register_type<Police_Controller>();
    engine::register_type<Gangster_Death>();
    engine::register_type<Gangster_Death1>();
    engine::register_type<Gangster_Death2>();
    engine::register_type<Gangster_Death3>();
    engine::register_type<Gangster_Death4>();
    engine::register_type<Gangster_DeathDemo>();
    engine::register_type<Gate_Check>();
    engine::register_type<Props_Collision>();
    engine::register_type<stoptraffic>();
    engine::register_type<Stop_Traffic_By_Police>();
    engine::register_type<Traffic_Activation>();
    // Sniper mode: the bikers' hit surface, the helicopter rig and intro, figures on foot and
    // the scope's zoom slider.
    engine::register_type<Hit_Normal_Enemy>();
    engine::register_type<heli_Controller>();
    engine::register_type<heli_start_Cams>();
    engine::register_type<soldierhi>();
    engine::register_type<DamageManager>();
    engine::register_type<zoom_in_out>();
    // The officer's hand-over from the briefing to play.
    engine::register_type<TriggerScriptF>();
    // The settings panel, in the menu and in play.
    engine::register_type<My_Game_Settings>();
    // The loading screens between scenes.
    engine::register_type<Splash>();
    engine::register_type<Splash_New>();
    // The garage: vehicle stores and the truck selection.
    engine::register_type<store>();
    engine::register_type<TruckSelection>();
    // The main menu, its variant, the mode tiles, hint panels and the live background.
    engine::register_type<MenuManager>();
    engine::register_type<MenuManager1>();
    engine::register_type<NewMainMenuScriptF>();
    engine::register_type<hintsMode>();
    engine::register_type<hints_rendom>();
    engine::register_type<Live_Env>();
    // The garage's showcase camera and its touch orbit controls.
    engine::register_type<MyCamera>();
    engine::register_type<My_Drag>();
    engine::register_type<My_Cam_Hori_Movement>();
    engine::register_type<My_Cam_Vert_Movement>();
    // The share button.
    engine::register_type<ShareAppLink>();
    // The built-in player: the console's `autoplay`.
    autoplay::register_autoplay();
}

}  // namespace game
