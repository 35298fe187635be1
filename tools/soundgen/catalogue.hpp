#pragma once
// The shipped sounds: each clip's name, the file kind it is kept in, and its recipe. Music
// and loops longer than a second or two are Ogg Vorbis, short effects WAV; all are mono at
// the synthesiser's rate. `file_bytes` is exactly what the generator writes, so the content
// tests can compare it with what is committed.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dsp.hpp"

namespace soundgen {

enum class Kind { wav, ogg };

struct Sound {
    const char* name;
    Kind kind;
    Buffer (*make)();
    const char* what;  // one line for the sound designer
};

const std::vector<Sound>& catalogue();
std::string file_name(const Sound& s);  // "<name>.wav" or "<name>.ogg"
sound::Clip render(const Sound& s);
std::vector<std::uint8_t> file_bytes(const Sound& s, const sound::Clip& clip);
// Writes every sound into `folder`; false with a line on stderr when one cannot be written.
bool write_all(const std::filesystem::path& folder);

}  // namespace soundgen
