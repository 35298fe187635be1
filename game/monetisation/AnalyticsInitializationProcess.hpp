#pragma once
// The analytics start-up of the first scene: on its first frame it runs the service's
// dependency check, whose answer only writes an error line when something is missing.
#include "engine/core/component.hpp"
#include "engine/core/describe.hpp"

class AnalyticsInitializationProcess : public engine::Component {
public:
    void on_start() override;
    void OnInit();  // one debug line, nothing else

    static void describe(engine::Describe<AnalyticsInitializationProcess>& d) {
        d.operation("OnInit", &AnalyticsInitializationProcess::OnInit);
    }
};
