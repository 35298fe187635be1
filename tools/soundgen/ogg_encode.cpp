/*
 * Turns a clip's interleaved samples into a complete Ogg Vorbis stream in memory. Sample chunks
 * pass through the analysis state and come out as blocks, then packets, then pages, whose bytes
 * are gathered in order. The headers go in before any audio, and each chunk's finished output is
 * drained before the next is submitted.
 */
#include "ogg_encode.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace soundgen {

namespace {

// The page only points into the stream's own memory, which later libogg calls may reuse, so its
// bytes are copied at once.
void append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<std::uint8_t> encode_ogg(const sound::Clip& clip, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, clip.channels, clip.rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refuses this rate or channel count");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x504f4c53);
    std::vector<std::uint8_t> out;
    ogg_page page;
    ogg_packet id, comm, code;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comm, &code);
    // Decoders need these three in this order; flushing after them makes the audio start on a
    // fresh page.
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comm);
    ogg_stream_packetin(&stream, &code);
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);

    const int frames = clip.frames();
    const int chunk = 4096;
    for (int at = 0;; at += chunk) {
        // 10000 frames give 4096, 4096, 1808, then 0; an empty clip gives 0 straight away.
        const int n = std::max(0, std::min(chunk, frames - at));
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            for (int c = 0; c < clip.channels; ++c)
                for (int i = 0; i < n; ++i)
                    buffer[c][i] = clip.samples[(at + i) * clip.channels + c] / 32768.0f;
        }
        vorbis_analysis_wrote(&dsp, n);  // 0 marks the end of the stream
        // The encoder holds samples back until a block is full, so one chunk may yield no block or
        // several.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) append(out, page);
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);
    // Info goes last because the analysis state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace soundgen
