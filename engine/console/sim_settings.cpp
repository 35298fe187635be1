/*
 * Holds one process-wide settings object, built on the first call.
 */
#include "engine/console/sim_settings.hpp"

namespace engine {

LaunchSettings& launch_settings() {
    static LaunchSettings settings;
    return settings;
}

}  // namespace engine
