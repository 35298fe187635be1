/*
 * Two trigger tags lead to two separate reactions: one starts the door animations, the other idles
 * the officer and starts the timed hand-over. The hand-over reaches the director through
 * GameManager::instance, switches its cameras and play objects while the black screen is up, and
 * applies the stored siren setting before it ends. A missing door, Animator, camera, canvas or
 * siren source is logged and its step skipped, while a missing director ends the routine.
 */
#include "game/camera/TriggerScriptF.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/camera.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/canvas.hpp"
#include "game/core/Keys.hpp"
#include "game/core/Modes.hpp"
#include "game/mission/GameManager.hpp"

engine::ComponentRef<TriggerScriptF> TriggerScriptF::instance;

namespace {

// Puts the object's path in each error line, so the faulty scene object can be found from the log
// alone.
std::string where(const engine::Component& c) {
    return "TriggerScriptF on " + engine::object_path(c.object());
}

// The chase camera sits two levels below the rig, on child 0 of its child 0.
engine::Camera* chase_camera(GameManager& director) {
    // Each level is tested before the next is read, so a rig with a missing child gives nullptr
    // and the caller logs it.
    engine::SceneObject* rig = director.Main_Camera ? director.Main_Camera->child(0) : nullptr;
    engine::SceneObject* holder = rig ? rig->child(0) : nullptr;
    return holder ? holder->get_component<engine::Camera>() : nullptr;
}

engine::Canvas* minimap_canvas(GameManager& director) {
    engine::SceneObject* display = director.Mini_Map ? director.Mini_Map->child(1) : nullptr;
    return display ? display->get_component<engine::Canvas>() : nullptr;
}

}  // namespace

void TriggerScriptF::on_create() {
    // The director's skip reaches the officer through here.
    instance = this;
}

void TriggerScriptF::on_trigger_enter(engine::SceneObject& other) {
    if (other.compare_tag(game::tags::policeofficertrig)) {
        // Enabling an already enabled door does not restart its animation.
        open_door(leftdoor, "leftdoor");
        open_door(rightdoor, "rightdoor");
    } else if (other.compare_tag(game::tags::disablePoliceman)) {
        if (auto* animator = get_component<engine::Animator>()) {
            animator->set_integer("idleChar", 1);
        } else {
            // Logged without returning: an officer with no Animator still starts the hand-over
            // below.
            engine::log_error(where(*this) + ": the officer has no Animator to stand idle");
        }
        start_routine(CinematicView());
    }
}

void TriggerScriptF::open_door(engine::ObjectRef& door, const char* which) {
    // An unset door and a door without an Animator both end as nullptr here, which is why one
    // message names both causes.
    auto* animator = door ? door->get_component<engine::Animator>() : nullptr;
    if (animator) {
        animator->set_enabled(true);
    } else {
        engine::log_error(where(*this) + ": " + which + " is not set or has no Animator");
    }
}

engine::Routine TriggerScriptF::CinematicView() {
    co_await engine::wait(kBlackScreenDelay);
    GameManager* director = GameManager::instance.get();
    if (!director) {
        engine::log_error(where(*this) + ": no GameManager to hand the view over to");
        co_return;
    }
    director->blackScreen->set_active(true);

    co_await engine::wait(kHandOverDelay);
    // Looked up again because the director may have gone during the 0.8 s wait, which would leave
    // the earlier pointer dangling.
    director = GameManager::instance.get();
    if (!director) {
        engine::log_error(where(*this) + ": the GameManager went before the hand-over");
        co_return;
    }
    // From here to the end there is no wait, so the whole switch happens in one resume, 1.3 s of
    // scaled time after the trigger (0.5 + 0.8).
    if (engine::Camera* camera = chase_camera(*director)) {
        camera->set_enabled(true);
    } else {
        engine::log_error(where(*this) +
                          ": GameManager.Main_Camera has no Camera on child 0 of its child 0");
    }
    // From here on this routine's object is inactive; no wait follows, so the rest still runs.
    object()->set_active(false);
    director->demo_cam()->set_active(false);
    director->gameplay_simulation->set_active(true);
    director->gameplay->set_active(true);
    if (engine::Canvas* canvas = minimap_canvas(*director)) {
        canvas->set_enabled(true);
    } else {
        engine::log_error(where(*this) + ": GameManager.Mini_Map has no Canvas on its child 1");
    }
    // Lifted only after the cameras and play objects have been switched, so the black screen
    // covers the change.
    director->blackScreen->set_active(false);
    set_siren_from_store();
    director->instructionoffPanel->set_active(false);
}

void TriggerScriptF::set_siren_from_store() {
    // "Siren" 0 is the siren on, 1 off; any other value leaves the sound as it is.
    const int setting = engine::store().get_int(game::keys::Siren);
    // Returns before the lookup, so another value logs no error even when the source is missing.
    // An absent key reads as 0 and so turns the siren on.
    if (setting != 0 && setting != 1) return;
    auto* sound = gamemanagerRef ? gamemanagerRef->get_component<engine::AudioSource>() : nullptr;
    if (!sound) {
        engine::log_error(where(*this) + ": gamemanagerRef is not set or has no AudioSource");
        return;
    }
    sound->set_enabled(setting == 0);
}

void TriggerScriptF::hidePoliceOfficer() {}
