#pragma once
// Street props waiting to be hidden, each at its own time.
//
// Whatever knocks a prop schedules one call by name per knock, all with the same delay, so
// the calls come due in the order the props were knocked. Each call hides every prop whose
// own time has come. Keeping the due time with the prop (rather than one "last prop" that
// every call hides) is what lets an earlier prop go when its own delay is up even after a
// later one was knocked.
#include <deque>

#include "engine/core/handle.hpp"

namespace game::chase {

class KnockedProps {
public:
    // Remembers `prop` to be hidden at game time `due`.
    void add(engine::ObjectRef prop, double due);
    // Hides every remembered prop due by `now`; returns how many were due. A prop that has
    // been destroyed meanwhile is simply dropped.
    int hide_due(double now);
    std::size_t waiting() const { return waiting_.size(); }

private:
    struct Waiting {
        engine::ObjectRef prop;
        double due;
    };
    std::deque<Waiting> waiting_;  // in order of due time: every knock waits equally long
};

}  // namespace game::chase
