/*
 * Pending work is spread over three structures: a slot says what to run, the owner's pending_ list
 * names its slots, and the heap says when. take_slot and release_slot keep slots and lists in
 * step, while cancelling leaves the heap alone and run_due discards stale entries as they reach
 * the top. Slots are recycled through free_, and a slot's generation survives reuse, so an old
 * heap entry does not match the new occupant.
 */
#include "engine/core/scheduler.hpp"

#include <algorithm>

#include "engine/core/component.hpp"

namespace engine {

std::uint32_t Scheduler::take_slot(Component& owner) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.owner = &owner;
    s.routine = nullptr;
    s.interval = 0.0;
    // The size before the push_back is the position this slot is about to take in the owner's
    // list.
    s.index_in_owner = static_cast<std::uint32_t>(owner.pending_.size());
    owner.pending_.push_back(slot);
    return slot;
}

void Scheduler::release_slot(std::uint32_t slot) {
    Slot& s = slots_[slot];
    auto& list = s.owner->pending_;
    // Swap and pop: releasing slot 4 from [4, 7, 9] leaves [9, 7], and slot 9 now records index 0.
    // If the slot is already last, the same steps just remove it.
    std::uint32_t moved = list.back();
    list[s.index_in_owner] = moved;
    slots_[moved].index_in_owner = s.index_in_owner;
    list.pop_back();
    ++s.generation;  // any heap entry still naming this slot is now stale
    s.owner = nullptr;
    s.routine = nullptr;
    free_.push_back(slot);
}

bool Scheduler::schedule(Component& owner, std::uint32_t operation, double due, double interval) {
    std::uint32_t slot = take_slot(owner);
    slots_[slot].operation = operation;
    slots_[slot].interval = interval;
    heap_.push(Entry{due, next_sequence_++, slot, slots_[slot].generation});
    ++calls_scheduled_;
    return true;
}

void Scheduler::schedule_resume(Component& owner, Routine::Handle routine, double due) {
    std::uint32_t slot = take_slot(owner);
    slots_[slot].routine = routine;
    heap_.push(Entry{due, next_sequence_++, slot, slots_[slot].generation});
}

void Scheduler::cancel(Component& owner, std::uint32_t operation) {
    // Walk backwards: releasing swaps the last slot into the freed place.
    for (std::size_t i = owner.pending_.size(); i-- > 0;) {
        std::uint32_t slot = owner.pending_[i];
        // schedule_resume does not write `operation`, so a routine's slot may hold a number from
        // an earlier call; the routine test keeps that from matching.
        if (!slots_[slot].routine && slots_[slot].operation == operation) release_slot(slot);
    }
}

void Scheduler::cancel_all(Component& owner) {
    while (!owner.pending_.empty()) release_slot(owner.pending_.back());
}

void Scheduler::cancel_routines(Component& owner) {
    for (std::size_t i = owner.pending_.size(); i-- > 0;) {
        std::uint32_t slot = owner.pending_[i];
        if (slots_[slot].routine) release_slot(slot);
    }
}

bool Scheduler::is_scheduled(const Component& owner, std::uint32_t operation) const {
    return std::any_of(owner.pending_.begin(), owner.pending_.end(), [&](std::uint32_t slot) {
        return !slots_[slot].routine && slots_[slot].operation == operation;
    });
}

void Scheduler::run_due(double now) {
    const std::uint64_t limit = next_sequence_;  // what is scheduled from here on waits a frame
    std::vector<Entry> deferred;
    while (!heap_.empty()) {
        Entry top = heap_.top();
        if (top.due > now) break;
        if (top.generation != slots_[top.slot].generation) {
            heap_.pop();  // cancelled
            continue;
        }
        heap_.pop();
        // Held outside the heap until the loop ends; pushed back at once, it would surface again
        // and the loop would not finish.
        if (top.sequence >= limit) {
            deferred.push_back(top);
            continue;
        }
        Slot& s = slots_[top.slot];
        Component& owner = *s.owner;
        if (s.routine) {
            Routine::Handle routine = s.routine;
            // Freed before resuming, since the routine may wait again and take a slot of its own.
            // The handle and owner were copied first because release_slot clears them.
            release_slot(top.slot);
            owner.resume(routine);
            continue;
        }
        const std::uint32_t operation = s.operation;
        if (s.interval > 0.0) {
            // Pushed before the call runs, so the call can cancel its own repetition by making
            // this entry stale. With due 1.0, interval 0.5 and now 2.0, it runs for 1.0, 1.5 and
            // 2.0 and leaves 2.5 queued.
            heap_.push(Entry{top.due + s.interval, top.sequence, top.slot, s.generation});
        } else {
            release_slot(top.slot);
        }
        owner.type().operations[operation].invoke(owner, Value());
    }
    for (const Entry& e : deferred) heap_.push(e);
}

void Scheduler::clear() {
    heap_ = {};
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].owner) release_slot(i);
}

}  // namespace engine
