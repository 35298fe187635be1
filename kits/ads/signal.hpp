#pragma once
// A list of handlers an ad event calls, in the order they were connected. connect() hands
// back an id to disconnect with; ids are never reused within a process, so disconnecting
// through a stale id (after a reset) does nothing. emit() walks a copy of the list and skips
// handlers disconnected meanwhile, so a handler may connect, disconnect or destroy the unit
// it was called from.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kits::ads {

using HandlerId = std::uint64_t;

HandlerId next_handler_id();

template <class... Args>
class Signal {
public:
    HandlerId connect(std::function<void(Args...)> handler) {
        const HandlerId id = next_handler_id();
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    void disconnect(HandlerId id) {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    void emit(Args... args) const {
        const auto copy = handlers_;
        for (const auto& h : copy)
            if (connected(h.first)) h.second(args...);
    }
    bool connected(HandlerId id) const {
        for (const auto& h : handlers_)
            if (h.first == id) return true;
        return false;
    }
    std::size_t size() const { return handlers_.size(); }
    void clear() { handlers_.clear(); }

private:
    std::vector<std::pair<HandlerId, std::function<void(Args...)>>> handlers_;
};

}  // namespace kits::ads
