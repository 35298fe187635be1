// Console parser under libFuzzer: every line of the input is split into words and each word
// read as a literal and as a reference, then the whole input runs as a script on a console
// over an empty world (no scenes, so a line can only act on what the script itself made).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console/console.hpp"
#include "engine/console/script_syntax.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "game/register_game.hpp"

namespace {
struct Session {
    std::ostringstream out;
    engine::Console console{[] { return std::make_unique<engine::Engine>(); }, out};
};
Session& session() {
    static const bool ready = (engine::Logger::get().set_echo(false), game::register_types(), true);
    static Session s;
    (void)ready;
    return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words;
    std::string error;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        (void)engine::is_skipped_line(line);
        if (!engine::split_words(line, words, error)) continue;
        for (const std::string& w : words) {
            engine::Value v;
            engine::Reference ref;
            (void)engine::parse_literal(w, v, error);
            (void)engine::parse_reference(w, ref, error);
        }
    }
    Session& s = session();
    s.console.reset();
    std::istringstream script(text);
    s.console.run_script(script);
    s.out.str({});
    return 0;
}
