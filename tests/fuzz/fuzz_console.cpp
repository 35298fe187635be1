// Console parser under libFuzzer: every line of the input is split into words and each word
// read as a literal and as a reference, then the lines run, as a script would run them, on a
// fresh console over an empty world (no scenes, so a line can only act on what the input
// itself made). Only frame counts are held down: a million frames is a correct, slow script.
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

// Whether a frames or run line asks for more game than a fuzzing run can wait for.
bool too_long_to_wait(const std::vector<std::string>& words) {
    if (words.size() != 2 || (words[0] != "frames" && words[0] != "run")) return false;
    engine::Value v;
    std::string error;
    if (engine::parse_literal(words[1], v, error) != engine::LiteralKind::value) return false;
    return v.is_number() && v.as_number() > (words[0] == "frames" ? 2000.0 : 30.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (engine::Logger::get().set_echo(false), game::register_types(), true);
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ostringstream out;
    engine::Console console([] { return std::make_unique<engine::Engine>(); }, out);
    console.reset();

    std::vector<std::string> words;
    std::string error;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (engine::is_skipped_line(line)) continue;
        if (!engine::split_words(line, words, error)) break;
        for (const std::string& w : words) {
            engine::Value v;
            engine::Reference ref;
            (void)engine::parse_literal(w, v, error);
            (void)engine::parse_reference(w, ref, error);
        }
        if (too_long_to_wait(words)) continue;
        const engine::Outcome o = console.run_line(line, number);
        if (o.kind == engine::Outcome::Kind::error || o.kind == engine::Outcome::Kind::failed ||
            o.kind == engine::Outcome::Kind::quit)
            break;
    }
    return 0;
}
