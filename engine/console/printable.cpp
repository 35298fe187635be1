// Walks the text one UTF-8 sequence at a time. A sequence is valid when its lead byte says
// how many continuation bytes follow, they are all there, and the code point is neither
// overlong, a surrogate nor beyond U+10FFFF; otherwise only its first byte is escaped and
// the walk resumes at the next byte, so one bad byte never hides good text after it.
#include "engine/console/printable.hpp"

#include <cstdint>

namespace engine {

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

void append_escape(std::string& out, const char* lead, std::uint32_t value, int digits) {
    out += lead;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += hex_digits[(value >> shift) & 0xf];
}

// The lead bytes of each sequence length, the bits of the code point they carry, and the
// least code point that needs that length (one written longer is overlong). C0, C1 and F5 to
// FF lead nothing valid.
struct Lead {
    unsigned char first, last;
    std::size_t length;
    unsigned char bits;
    std::uint32_t least;
};
constexpr Lead leads[] = {
    {0x00, 0x7f, 1, 0x7f, 0x0},
    {0xc2, 0xdf, 2, 0x1f, 0x80},
    {0xe0, 0xef, 3, 0x0f, 0x800},
    {0xf0, 0xf4, 4, 0x07, 0x10000},
};

// Length of the valid sequence at text[i] and its code point; 0 when it is not valid.
std::size_t sequence_at(std::string_view text, std::size_t i, std::uint32_t& code) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    for (const Lead& lead : leads) {
        if (byte(i) < lead.first || byte(i) > lead.last) continue;
        if (i + lead.length > text.size()) return 0;
        code = byte(i) & lead.bits;
        for (std::size_t k = 1; k < lead.length; ++k) {
            if ((byte(i + k) & 0xc0) != 0x80) return 0;
            code = (code << 6) | (byte(i + k) & 0x3f);
        }
        if (code < lead.least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
        return lead.length;
    }
    return 0;
}

bool is_control(std::uint32_t code) {
    return code < 0x20 || (code >= 0x7f && code <= 0x9f);
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t code = 0;
        const std::size_t length = sequence_at(text, i, code);
        if (length == 0) {
            append_escape(out, "\\x", static_cast<unsigned char>(text[i]), 2);
            ++i;
            continue;
        }
        if (is_control(code))
            append_escape(out, "\\u", code, 4);
        else
            out.append(text, i, length);
        i += length;
    }
    return out;
}

}  // namespace engine
