#include "kits/vehicle/gas_pedal.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

namespace kits {

namespace {
// Every pedal alive, so the car can ask without a scene search. Stand-ins made for empty
// handles land here too but are never on an object, and are skipped.
std::vector<GasPedal*>& pedals() {
    static std::vector<GasPedal*> all;
    return all;
}
}  // namespace

GasPedal::GasPedal() {
    pedals().push_back(this);
}

GasPedal::~GasPedal() {
    auto& all = pedals();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool GasPedal::any_pressed() {
    const engine::Engine* current = engine::Engine::current();
    for (const GasPedal* p : pedals()) {
        if (!p->pressed || !p->attached() || p->engine() != current) continue;
        if (p->object()->destroying()) continue;
        return true;
    }
    return false;
}

}  // namespace kits
