#include "game/frontend/Live_Env.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/store/progress_store.hpp"
#include "game/core/Keys.hpp"
#include "game/frontend/MenuManager.hpp"

engine::ComponentRef<Live_Env> Live_Env::instance;
bool Live_Env::IsCarMove = false;

namespace {

// Every background car faces the camera the same way.
constexpr glm::vec3 car_facing{0.0f, -180.0f, 0.0f};
constexpr double intro_seconds = 3.5;
constexpr int car_draw = 10;  // cars 0..9 take part in the draw
constexpr int heli_draw = 4;  // helicopters 0..3

// A draw over the first `wanted` entries of a list, or over all of a shorter one; -1 (with a
// warning) for an empty list.
int draw(const Live_Env& self, std::size_t size, int wanted, const char* list_name) {
    const int pool = std::min(wanted, static_cast<int>(size));
    if (static_cast<int>(size) < wanted) {
        engine::log_warning("Live_Env on " + engine::object_path(self.object()) + ": " + list_name +
                            " holds " + std::to_string(size) + ", the background draws from " +
                            std::to_string(wanted));
    }
    return pool > 0 ? engine::random_range(0, pool) : -1;
}

template <class List>
engine::SceneObject* at(List& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

}  // namespace

void Live_Env::on_create() {
    instance = this;
}

void Live_Env::on_enable() {
    car = draw(*this, cars.size(), car_draw, "cars");
    HeliCopter = draw(*this, helis.size(), heli_draw, "helis");
    for (std::size_t i = 0; i < helis.size(); ++i)
        helis[i]->set_active(static_cast<int>(i) == HeliCopter);
    for (std::size_t i = 0; i < cars.size(); ++i) cars[i]->set_active(static_cast<int>(i) == car);
    if (engine::SceneObject* cam = at(car_cam, car)) cam->set_active(true);
    if (engine::SceneObject* puff = at(smoke, car)) puff->set_active(false);
    if (engine::SceneObject* shown = at(cars, car)) {
        shown->set_position(point1->position());
        shown->set_euler_angles(car_facing);
    }
    carmove();
}

void Live_Env::on_disable() {
    // The title call belongs to this showing: a background switched off before its intro
    // ended must not bring the title back over whatever panel replaced it.
    cancel("hideCam");
}

void Live_Env::carmove() {
    IsCarMove = true;
    if (engine::SceneObject* shown = at(cars, car)) shown->set_euler_angles(car_facing);
    schedule("hideCam", intro_seconds);
}

void Live_Env::on_frame() {
    if (!IsCarMove) return;
    engine::SceneObject* shown = at(cars, car);
    if (!shown) return;
    // Eases in: a fraction 2 x frame time of the gap, at most all of it, so it settles.
    const float t = static_cast<float>(std::min(1.0, 2.0 * engine::world().delta_time()));
    const glm::vec3 from = shown->position();
    shown->set_position(from + (point2->position() - from) * t);
}

void Live_Env::hideCam() {
    // The variant's scene has no main menu controller; its title is up from the start.
    if (MenuManager* menu = MenuManager::instance.get()) menu->Menu_Active();
    if (engine::SceneObject* cam = at(car_cam, car)) cam->set_active(false);
    if (engine::SceneObject* puff = at(smoke, car)) puff->set_active(true);
}

void Live_Env::vehicles_sound_check() {
    bool on = false;
    switch (engine::store().get_int(game::keys::Sounds)) {
        case 0:
        case 2:  // only the background music and clicks are off with 2
            on = true;
            break;
        case 1:
            on = false;
            break;
        default:
            return;
    }
    for (auto* list : {&cars, &helis}) {
        for (engine::ObjectRef& vehicle : *list) {
            if (auto* source = vehicle->get_component<engine::AudioSource>())
                source->set_enabled(on);
        }
    }
}

void Live_Env::reset_statics() {
    instance = nullptr;
    IsCarMove = false;
}

void Live_Env::describe(engine::Describe<Live_Env>& d) {
    d.field("cars", &Live_Env::cars)
        .field("helis", &Live_Env::helis)
        .field("point1", &Live_Env::point1)
        .field("point2", &Live_Env::point2)
        .field("car_cam", &Live_Env::car_cam)
        .field("smoke", &Live_Env::smoke)
        .field("car", &Live_Env::car)
        .field("HeliCopter", &Live_Env::HeliCopter)
        .static_field("instance", &Live_Env::instance)
        .static_field("IsCarMove", &Live_Env::IsCarMove)
        .operation("carmove", &Live_Env::carmove)
        .operation("hideCam", &Live_Env::hideCam)
        .operation("vehicles_sound_check", &Live_Env::vehicles_sound_check)
        .reset(&Live_Env::reset_statics);
}
