/*
 * Puts a level prefix on each line, echoes it to stderr if enabled, and keeps it in a bounded
 * buffer that readers poll with their own cursor.
 */
#include "engine/core/log.hpp"

#include <iostream>

namespace engine {

Logger& Logger::get() {
    static Logger logger;
    return logger;
}

void Logger::write(LogLevel level, std::string_view text) {
    std::string line;
    switch (level) {
        case LogLevel::info:
            break;
        case LogLevel::warning:
            line = "warning: ";
            break;
        case LogLevel::error:
            line = "error: ";
            break;
    }
    line += text;
    if (echo_) std::cerr << line << '\n';
    lines_.push_back(std::move(line));
    ++next_;
    if (lines_.size() > capacity) lines_.pop_front();
}

std::vector<std::string> Logger::since(std::uint64_t& cursor) const {
    // Sequence number of the oldest line kept: after 5000 writes it is 5000 - 4096 = 904, so a
    // cursor of 100 skips to 904.
    const std::uint64_t first = next_ - lines_.size();
    if (cursor < first) cursor = first;
    std::vector<std::string> out(lines_.begin() + static_cast<std::ptrdiff_t>(cursor - first),
                                 lines_.end());
    cursor = next_;
    return out;
}

}  // namespace engine
