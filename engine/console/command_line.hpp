#pragma once
// A program's command line read one option at a time, the same way for police-sim and
// police-chase: "--name value" or "--name=value" for an option with a value, "--name" for a
// flag, each with the same messages. An option given twice is refused: which was meant?
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class CommandLine {
public:
    explicit CommandLine(const std::vector<std::string>& args) : args_(args) {}

    // Moves to the next option; false at the end (`error` untouched), or with `error` set
    // when the option is a repeat.
    bool next(std::string& error);
    const std::string& option() const { return option_; }       // its name, without "=value"
    const std::string& given() const { return args_[index_]; }  // as written, for messages
    bool seen(const std::string& option) const { return seen_.count(option) > 0; }

    // The option's value (the next argument, or what follows "="); false and `error` when
    // there is none or it is empty.
    bool value(std::string& text, std::string& error);
    // The option takes no value; false and `error` when one was written with "=".
    bool flag(std::string& error) const;

private:
    const std::vector<std::string>& args_;
    std::size_t index_ = 0;
    std::size_t next_ = 0;
    std::string option_;
    std::optional<std::string> inline_value_;
    std::set<std::string> seen_;
};

// "--seed N": a whole number from 0 to 4294967295.
bool parse_seed(const std::string& text, std::uint32_t& seed, std::string& error);

}  // namespace engine
