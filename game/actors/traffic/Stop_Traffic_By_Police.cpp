#include "game/actors/traffic/Stop_Traffic_By_Police.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "game/actors/traffic/stoptraffic.hpp"

namespace {
// The stop is carried out on the scheduler's next turn; the release waits half a second so
// that a contact broken for a moment does not let the car go.
constexpr double stop_delay = 5e-8;
constexpr double release_delay = 0.5;
}  // namespace

void Stop_Traffic_By_Police::Stop_This(bool stop_this) {
    if (stop_this) {
        schedule("stop_Car", stop_delay);
    } else {
        schedule("Resum_Car", release_delay);
    }
}

void Stop_Traffic_By_Police::stop_Car() {
    ask_zone(true);
}

void Stop_Traffic_By_Police::Resum_Car() {
    ask_zone(false);
}

void Stop_Traffic_By_Police::ask_zone(bool stop) {
    engine::SceneObject* zone = object()->child(0);
    if (auto* check = zone ? zone->get_component<stoptraffic>() : nullptr) {
        check->stop_Check(stop);
    } else {
        engine::log_error("Stop_Traffic_By_Police on " + engine::object_path(object()) +
                          ": the first child carries no stoptraffic");
    }
}
