#pragma once
// One logger for every console line the game writes. Lines go to stderr (unless muted)
// and into a ring buffer, so the automation console can read what was written since it
// last looked without the game knowing it is being watched.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { info, warning, error };

class Logger {
public:
    static Logger& get();

    void write(LogLevel level, std::string_view text);

    // Lines written after `cursor` (a sequence number), oldest first; moves the cursor on.
    std::vector<std::string> since(std::uint64_t& cursor) const;
    std::uint64_t next_sequence() const { return next_; }

    void set_echo(bool on) { echo_ = on; }
    bool echo() const { return echo_; }

    static constexpr std::size_t capacity = 4096;

private:
    std::deque<std::string> lines_;
    std::uint64_t next_ = 0;  // sequence number the next line gets
    bool echo_ = true;
};

inline void log_info(std::string_view text) {
    Logger::get().write(LogLevel::info, text);
}
inline void log_warning(std::string_view text) {
    Logger::get().write(LogLevel::warning, text);
}
inline void log_error(std::string_view text) {
    Logger::get().write(LogLevel::error, text);
}

}  // namespace engine
