#pragma once
// RIFF WAVE files of 16-bit or 8-bit integer PCM (and 32-bit float, which recorders often
// write), any number of channels. Reading walks the chunks, skipping those it does not need
// (LIST, fact, cue ...), and checks every size against the bytes there are, so a cut or
// garbled file is an error, never a read past the end. Writing makes 16-bit PCM.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sound/clip.hpp"

namespace sound {

std::optional<Clip> read_wav(std::span<const std::uint8_t> bytes, std::string& error);
std::vector<std::uint8_t> write_wav(const Clip& clip);

}  // namespace sound
