/*
 * Converts between WAVE bytes and clips of 16-bit samples. Reading first walks the chunks to find
 * the format fields and the sample data, then checks that the combination is supported, and
 * converts samples only after that. Writing lays down a fixed 44-byte header followed by the
 * samples. Both directions go through the small little-endian helpers, so the result does not
 * depend on the machine's byte order.
 */
#include "sound/wav.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace sound {

namespace {

std::uint32_t u32(const std::uint8_t* p) {
    // The top byte is widened to unsigned before its shift, since 128 or more would not fit a
    // signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

std::optional<Clip> read_wav(std::span<const std::uint8_t> b, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAVE file";
        return std::nullopt;
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    const std::uint8_t* data = nullptr;
    std::size_t data_size = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint8_t* chunk = b.data() + at;
        const std::size_t size = u32(chunk + 4);
        // Compared by subtraction, which cannot wrap because the loop condition guarantees the 8
        // header bytes; adding a huge size to the offset could.
        if (size > b.size() - at - 8) {
            error = "a chunk runs past the end of the file";
            return std::nullopt;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            format = u16(chunk + 8);
            channels = u16(chunk + 10);
            rate = static_cast<int>(u32(chunk + 12));
            bits = u16(chunk + 22);
            // The extensible form keeps its real format code in the first two bytes of the
            // subformat field, 24 bytes into the chunk body.
            if (format == 0xFFFE && size >= 40) format = u16(chunk + 32);  // extensible
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            data_size = size;
        }
        // A 5-byte chunk advances 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    if (format == 0 || !data) {
        error = format == 0 ? "no format chunk" : "no data chunk";
        return std::nullopt;
    }
    const bool pcm = format == 1 && (bits == 8 || bits == 16);
    const bool floats = format == 3 && bits == 32;
    if (!pcm && !floats) {
        error = "unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits) +
                " bits";
        return std::nullopt;
    }
    // Must precede the division by channels below. A rate too large for int turns negative and is
    // refused here as well.
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 192000) {
        error = "bad channel count or sample rate";
        return std::nullopt;
    }
    Clip clip;
    clip.rate = rate;
    clip.channels = channels;
    const std::size_t width = static_cast<std::size_t>(bits / 8);
    // Rounds down to whole frames: 11 bytes of 16-bit stereo give 5 samples, then 4.
    const std::size_t count = data_size / width / channels * channels;
    clip.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = data + i * width;
        if (bits == 8) {
            // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            clip.samples[i] = static_cast<std::int16_t>((p[0] - 128) << 8);
        } else if (bits == 16) {
            clip.samples[i] = static_cast<std::int16_t>(u16(p));
        } else {
            const float f = std::bit_cast<float>(u32(p));
            // NaN would pass through the clamp and has no integer value, so non-finite samples
            // become silence.
            const float c = std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
            clip.samples[i] = static_cast<std::int16_t>(std::lround(c * 32767.0f));
        }
    }
    return clip;
}

std::vector<std::uint8_t> write_wav(const Clip& clip) {
    std::vector<std::uint8_t> out;
    const auto data_size = static_cast<std::uint32_t>(clip.samples.size() * 2);
    out.reserve(44 + data_size);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 100 samples make 200 data bytes, a size of
    // 236 and a file of 244.
    put32(out, 36 + data_size);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<std::uint16_t>(clip.channels));
    put32(out, static_cast<std::uint32_t>(clip.rate));
    put32(out, static_cast<std::uint32_t>(clip.rate * clip.channels * 2));
    put16(out, static_cast<std::uint16_t>(clip.channels * 2));
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, data_size);
    for (std::int16_t s : clip.samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace sound
