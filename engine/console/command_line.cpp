#include "engine/console/command_line.hpp"

#include <charconv>

namespace engine {

bool CommandLine::next(std::string& error) {
    if (next_ >= args_.size()) return false;
    index_ = next_++;
    option_ = args_[index_];
    inline_value_.reset();
    if (const auto eq = option_.find('='); option_.starts_with("--") && eq != std::string::npos) {
        inline_value_ = option_.substr(eq + 1);
        option_.erase(eq);
    }
    if (option_.starts_with("--") && !seen_.insert(option_).second) {
        error = option_ + " is given twice";
        return false;
    }
    return true;
}

bool CommandLine::value(std::string& text, std::string& error) {
    if (inline_value_)
        text = *inline_value_;
    else if (next_ < args_.size())
        text = args_[next_++];
    else
        text.clear();
    if (text.empty()) error = option_ + " needs a value";
    return !text.empty();
}

bool CommandLine::flag(std::string& error) const {
    if (inline_value_) error = option_ + " takes no value";
    return !inline_value_;
}

bool parse_seed(const std::string& text, std::uint32_t& seed, std::string& error) {
    unsigned long long n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n > 0xffffffffULL) {
        error = "--seed takes a whole number from 0 to 4294967295, not \"" + text + "\"";
        return false;
    }
    seed = static_cast<std::uint32_t>(n);
    return true;
}

}  // namespace engine
