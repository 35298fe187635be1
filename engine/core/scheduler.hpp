#pragma once
// Calls scheduled by name and routine waits, in one min-heap keyed by (due time, sequence).
//
// Each pending call owns a slot; the heap entry names the slot and the slot's generation at
// the time it was pushed. Cancelling (by name, all of a component's, or by destroying the
// object) bumps the generation, so stale heap entries are skipped when they surface instead
// of being searched for. A component keeps the list of its live slots, which makes
// cancel-by-name a scan of that component's few pending calls.
//
// Dispatch runs everything due by the frame's game time in (due, sequence) order. A
// repeating call is pushed again one interval later with its original sequence number, so it
// catches up on every interval that passed; calls scheduled while dispatching wait for the
// next frame even if already due, which keeps a call that reschedules itself from spinning.
#include <coroutine>
#include <cstdint>
#include <queue>
#include <vector>

#include "engine/core/routine.hpp"

namespace engine {

class Component;

class Scheduler {
public:
    bool schedule(Component& owner, std::uint32_t operation, double due, double interval);
    void schedule_resume(Component& owner, Routine::Handle routine, double due);
    void cancel(Component& owner, std::uint32_t operation);
    void cancel_all(Component& owner);       // calls and routine waits
    void cancel_routines(Component& owner);  // routine waits only
    bool is_scheduled(const Component& owner, std::uint32_t operation) const;
    void run_due(double now);
    std::size_t pending() const { return heap_.size(); }
    std::uint64_t calls_scheduled() const { return calls_scheduled_; }  // since it was made
    void clear();

private:
    struct Slot {
        std::uint32_t generation = 0;
        Component* owner = nullptr;
        std::uint32_t operation = 0;  // index into the owner type's operations
        Routine::Handle routine;      // set for a routine wait instead of a call
        double interval = 0.0;        // > 0 for a repeating call
        std::uint32_t index_in_owner = 0;
    };
    struct Entry {
        double due;
        std::uint64_t sequence;
        std::uint32_t slot;
        std::uint32_t generation;
        bool operator>(const Entry& o) const {
            return due != o.due ? due > o.due : sequence > o.sequence;
        }
    };

    std::uint32_t take_slot(Component& owner);
    void release_slot(std::uint32_t slot);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap_;
    std::uint64_t next_sequence_ = 0;
    std::uint64_t calls_scheduled_ = 0;
};

}  // namespace engine
