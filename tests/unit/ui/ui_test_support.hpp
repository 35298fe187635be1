#pragma once
// Shared by the UI and media tests: a component whose operations write down that they ran,
// and a window on the log lines written during a test.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/value.hpp"

namespace ui_test {

inline std::vector<std::string> journal;

class Probe : public engine::Component {
public:
    void Hit() { journal.push_back("Hit"); }
    void Take(float x) { journal.push_back("Take " + engine::format_number(x)); }
    static void describe(engine::Describe<Probe>& d) {
        d.operation("Hit", &Probe::Hit).operation("Take", &Probe::Take);
    }
};

inline engine::Binding bind(engine::SceneObject* target, const std::string& operation,
                            engine::Value argument = engine::Value()) {
    return engine::Binding{engine::ObjectRef(target), "Probe", operation, std::move(argument)};
}

class LogWatch {
public:
    LogWatch() : cursor_(engine::Logger::get().next_sequence()) {}
    // True when a line written since the watch began contains `text`.
    bool saw(const std::string& text) {
        for (std::string& line : engine::Logger::get().since(cursor_))
            lines_.push_back(std::move(line));
        for (const std::string& line : lines_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    std::uint64_t cursor_;
    std::vector<std::string> lines_;
};

}  // namespace ui_test
