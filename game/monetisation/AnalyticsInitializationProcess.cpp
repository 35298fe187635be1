/*
 * Starts the same dependency check as AllAdsInitialize, so a scene holding both components runs it
 * twice.
 */
#include "game/monetisation/AnalyticsInitializationProcess.hpp"

#include "engine/core/log.hpp"
#include "game/monetisation/startup_checks.hpp"

void AnalyticsInitializationProcess::on_start() {
    game::check_analytics_dependencies();
}

void AnalyticsInitializationProcess::OnInit() {
    engine::log_info("AnalyticsInitializationProcess: analytics initialised");
}
