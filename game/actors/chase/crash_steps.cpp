/*
 * Carries out the steps of a biker's crash as free functions that keep no state of their own: they
 * act on the handler's object, the mission director's counter and the police car's static flag. A
 * CrashHandler calls start and count_catch when its biker goes down, then remove_icon and
 * destroy_biker from a scheduled call, with release_police_car between those two only after a
 * ramming.
 */
#include "game/actors/chase/crash_steps.hpp"

#include "game/actors/chase/Police_Controller.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/media/animation.hpp"
#include "game/mission/GameManager.hpp"
#include "kits/minimap/minimap_item.hpp"

namespace game::chase::crash {

namespace {
void missing(engine::Component& handler, const char* part) {
    engine::log_error(handler.type().name + " on " + engine::object_path(handler.object()) +
                      ": the biker has no " + part);
}
}  // namespace

void start(engine::Component& handler, const std::string& clip) {
    engine::SceneObject* biker = handler.object();
    if (engine::SceneObject* body = biker->child(1)) {
        body->set_active(false);
    } else {
        missing(handler, "second child (the part that disappears)");
    }
    engine::SceneObject* rider = biker->child(0);
    // A missing rider and a rider without an Animation both end in the same error line.
    auto* animation = rider ? rider->get_component<engine::Animation>() : nullptr;
    if (animation) {
        animation->play(clip);
    } else {
        missing(handler, "Animation on its first child (the rider)");
    }
}

void count_catch() {
    GameManager* director = GameManager::instance.get();
    if (!director) {
        engine::log_error("a biker was caught with no GameManager in the scene");
        return;
    }
    // Raised first, so both calls below run with this catch counted. Nothing here stops a double
    // count; the handler's brought_down_ flag does.
    director->Arrested_Gangster += 1;
    director->Gangster_Arrested();
    director->Remaining_Gangster_Check();
}

void remove_icon(engine::Component& handler) {
    if (auto* icon = handler.object()->get_component<kits::MinimapItem>()) {
        icon->remove_icon();
    } else {
        missing(handler, "MinimapItem");
    }
}

// The handler sits on the object destroyed here, so callers make this their last step.
void destroy_biker(engine::Component& handler) {
    if (engine::Engine* world = handler.engine()) world->destroy(handler.object());
}

void release_police_car() {
    Police_Controller::bike_hit = false;
}

}  // namespace game::chase::crash
