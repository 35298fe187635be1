#pragma once
// Ogg Vorbis encoding through libvorbisenc, variable bit rate at one quality. The stream's
// serial number is fixed, so one build's encoder writes the same bytes every run.
#include <cstdint>
#include <vector>

#include "sound/clip.hpp"

namespace soundgen {

std::vector<std::uint8_t> encode_ogg(const sound::Clip& clip, float quality);

}  // namespace soundgen
