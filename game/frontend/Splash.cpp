/*
 * Drives a loading screen with named timers chosen by the running scene. Ring and counter advance
 * separately, and only the counter leads on: past 100 it schedules loadscene, which leaves the
 * choice of scene to load_next. The first scene uses neither and goes through loadnextscene.
 */
#include "game/frontend/Splash.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "game/mission/GameManager.hpp"

using namespace splash_steps;

void Splash::on_enable() {
    lading->set_active(false);
    const std::string& scene = engine::world().scene_name();
    if (scene == menu_scene) {
        // With num starting at 0, the 101st count falls at 3.03 s and the load is asked for half a
        // second later, at about 3.53 s.
        schedule_repeating("loadingcircle", 0.03, 0.03);
        schedule_repeating("loadingnum", 0.03, 0.03);
    } else if (scene == splash_scene) {
        schedule("loadnextscene", 5.0);
    } else if (scene == play_scene) {
        schedule_repeating("loadingcircle", 0.06, 0.06);
        schedule_repeating("loadingnum", 0.06, 0.06);
    }
}

void Splash::loadingcircle() {
    // The slider's range is authored past 1.0 so the ring can complete.
    if (circle->value <= 1.0f) {
        circle->set_value(circle->value + 0.01f);
    } else {
        cancel("loadingcircle");
        engine::log_info("loading complete");
    }
}

void Splash::loadingnum() {
    count(*this, num, number);
}

void Splash::loadscene() {
    load_next();
}

void Splash::loadnextscene() {
    engine::world().request_load(menu_scene);
}

void Splash::loading_true() {
    lading->set_active(true);
}

namespace splash_steps {

// The screen must offer operations called loadingnum and loadscene, since both are reached by
// name. A call with num at 99 shows "100%"; the next makes it 101 and ends the count.
void count(engine::Component& screen, int& num, engine::ComponentRef<engine::Text>& number) {
    num = num + 1;
    if (num > 100) {
        screen.cancel("loadingnum");
        engine::log_info("loading complete");
        screen.schedule("loadscene", 0.5);
    } else {
        number->text = std::to_string(num) + "%";
    }
}

void load_next() {
    engine::Engine& world = engine::world();
    const std::string& scene = world.scene_name();
    if (scene == splash_scene) {
        world.request_load(1);
    } else if (scene == menu_scene) {
        world.request_load(2);
    } else if (scene == play_scene) {
        // If a lower request is set as well, it is not cleared here and stays for a later call.
        if (GameManager::loadingHome) {
            GameManager::loadingHome = false;
            world.request_load(1);
        } else if (GameManager::loadingnext) {
            GameManager::loadingnext = false;
            world.request_load(2);
        } else if (GameManager::loadingReplay) {
            GameManager::loadingReplay = false;
            world.request_load(2);
        }
    }
    engine::log_info("menu loaded");
}

}  // namespace splash_steps
