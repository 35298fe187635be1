#pragma once
// A hint panel that shows one of its two hints, drawn at random each time it opens.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

class hints_rendom : public engine::Component {
public:
    std::vector<engine::ObjectRef> hints;  // one object per hint
    int h = 0;                             // the hint on show

    void on_enable() override;

    static void describe(engine::Describe<hints_rendom>& d);
};
