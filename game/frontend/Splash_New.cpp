#include "game/frontend/Splash_New.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "game/frontend/Splash.hpp"

using namespace splash_steps;

namespace {

// The fill is stepped through the field itself, not the clamping setter, so a full ring
// reads above 1.0 on the next step and its pass ends; what is drawn is clamped anyway.
float& fill(engine::ComponentRef<engine::Image>& ring) {
    return ring->fill_amount;
}

}  // namespace

void Splash_New::on_enable() {
    repaet = 0;
    const std::string& scene = engine::world().scene_name();
    if (scene == menu_scene) {
        schedule_repeating("loadingcircle", 0.03, 0.03);
        schedule_repeating("loadingnum", 0.03, 0.03);
    } else if (scene == splash_scene || scene == play_scene) {
        schedule_repeating("loadingcircle", 0.02, 0.02);
        schedule_repeating("loadingnum", 0.06, 0.06);
    }
}

void Splash_New::loadingcircle() {
    if (fill(circle) <= 1.0f) {
        fill(circle) += 0.01f;
    } else {
        engine::log_info("loadingcircle");
        cancel("loadingcircle");
    }
}

void Splash_New::loading_Circle_2nd() {
    if (fill(circle) < 1.0f) {
        fill(circle) += 0.01f;
        return;
    }
    engine::log_info("loadingcircle2");
    cancel("loading_Circle_2nd");
    fill(circle) = 0.0f;
    const std::string& scene = engine::world().scene_name();
    if (scene == menu_scene || scene == splash_scene || scene == play_scene)
        schedule_repeating("loading_Circle_3rd", 0.02, 0.02);
}

void Splash_New::loading_Circle_3rd() {
    if (fill(circle) <= 1.0f) {
        fill(circle) += 0.01f;
    } else {
        engine::log_info("loadingcircle3");
        cancel("loading_Circle_3rd");
    }
}

void Splash_New::loadingnum() {
    count(*this, num, number);
}

void Splash_New::loadscene() {
    load_next();
}
