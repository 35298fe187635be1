/*
 * Finds a sound clip by name, reads its whole file and decodes it to samples held in memory.
 * load_clip() joins the steps: find_clip_file() picks the file, decode_clip() picks the decoder,
 * and a failure comes back as nullopt with the reason in the error string.
 */
#include "sound/clip.hpp"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "sound/wav.hpp"

// The decoder's declarations only; its body is compiled in vorbis_decode.cpp.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>
#undef STB_VORBIS_HEADER_ONLY

namespace sound {

namespace {

std::optional<Clip> decode_ogg(std::span<const std::uint8_t> bytes, std::string& error) {
    int channels = 0, rate = 0;
    short* out = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                &channels, &rate, &out);
    if (frames <= 0 || channels < 1) {
        // out starts as null, so freeing it is fine even when the decoder allocated nothing.
        std::free(out);
        error = "not a readable Ogg Vorbis stream";
        return std::nullopt;
    }
    Clip clip;
    clip.rate = rate;
    clip.channels = channels;
    // A frame holds one sample for each channel, interleaved: 1000 stereo frames make 2000
    // samples. They are copied because the decoder's buffer has to be released with free().
    clip.samples.assign(out, out + static_cast<std::size_t>(frames) * channels);
    std::free(out);
    return clip;
}

}  // namespace

// The first four bytes decide, not the file's extension, so WAVE data in a file named .ogg still
// decodes. The length is tested first to keep the comparison inside the data.
std::optional<Clip> decode_clip(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return decode_ogg(bytes, error);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        return read_wav(bytes, error);
    error = bytes.empty() ? "the file is empty" : "neither Ogg Vorbis nor WAVE";
    return std::nullopt;
}

std::filesystem::path find_clip_file(const std::filesystem::path& folder, const std::string& clip) {
    // With both files present the .ogg wins; an empty path means neither exists.
    for (const char* ext : {".ogg", ".wav"}) {
        std::filesystem::path p = folder / (clip + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

std::optional<Clip> load_clip(const std::filesystem::path& folder, const std::string& clip,
                              std::string& error) {
    const std::filesystem::path file = find_clip_file(folder, clip);
    if (file.empty()) {
        error = "sound clip \"" + clip + "\": no " + clip + ".ogg or " + clip + ".wav in " +
                folder.string();
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::string why;
    auto decoded = decode_clip(bytes, why);
    if (!decoded) error = "sound clip \"" + clip + "\": " + file.string() + ": " + why;
    return decoded;
}

}  // namespace sound
