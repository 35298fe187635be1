#pragma once
// A sound clip in memory: 16-bit samples, interleaved when there is more than one channel.
// Clips are files under content/sounds named after the clip, `<clip>.ogg` (Ogg Vorbis, music
// and long loops) or `<clip>.wav` (PCM, short effects), so a recording can replace a made
// sound without a change to the code. Loading never throws: a clip that is missing or that
// does not decode gives one line naming it and no samples.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sound {

struct Clip {
    int rate = 22050;
    int channels = 1;
    std::vector<std::int16_t> samples;

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
};

// Decodes a file's bytes; the kind is told by the bytes ("RIFF" or "OggS"), not the name.
// On failure the error says what is wrong, without the clip's name.
std::optional<Clip> decode_clip(std::span<const std::uint8_t> bytes, std::string& error);

// The file a clip is kept in, `.ogg` before `.wav`; empty when there is neither.
std::filesystem::path find_clip_file(const std::filesystem::path& folder, const std::string& clip);

// Finds, reads and decodes a clip. On failure `error` is one line naming the clip.
std::optional<Clip> load_clip(const std::filesystem::path& folder, const std::string& clip,
                              std::string& error);

}  // namespace sound
