/*
 * Encodes a mono sample buffer to an Ogg Vorbis file. Samples go to the Vorbis analysis in blocks,
 * finished blocks become packets, the Ogg stream gathers packets into pages, and the pages are
 * written to disk. The Encoder object owns the library state throughout, so its destructor frees
 * it on normal return and on an exception. The three header packets must go out before audio.
 */
#include "Ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace slidefall::soundgen {

namespace {

// Samples handed to the encoder at a time.
constexpr long kBlock = 1024;

// The encoder's state, released in the order libvorbis asks for.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp, block and stream are initialised; until then the destructor must leave those
    // three alone, as when the encoder refuses its settings.
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would free the same library memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void WritePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

// Encodes what the analysis has ready and writes every full page.
void Drain(Encoder& e, std::ofstream& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        // No packet is passed here because the block goes through the bitrate manager, which hands
        // out the packets in the loop below.
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet) != 0) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page) != 0) WritePage(out, page);
        }
    }
}

}  // namespace

void WriteOgg(const std::string& path, const Buffer& samples, float quality) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open " + path + " for writing");
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, kSampleRate, quality) != 0) {
        throw std::runtime_error("the Vorbis encoder refused its settings for " + path);
    }
    vorbis_comment_add_tag(&e.comment, "ENCODER", "slidefall-soundgen");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    // A fixed serial number: the same sounds give the same files.
    ogg_stream_init(&e.stream, 0x51DEFA11);
    e.analysing = true;

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    // Vorbis requires this order: identification, comments, codebooks.
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    // Flushing writes even a part-filled page, so the audio starts on a fresh page as the format
    // requires.
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0) WritePage(out, page);

    const long total = static_cast<long>(samples.size());
    for (long at = 0; at < total; at += kBlock) {
        // The last block may be short: 2500 samples go in as 1024, 1024 and 452.
        const long count = std::min(kBlock, total - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
        for (long i = 0; i < count; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
        Drain(e, out);
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
    // Marking the end releases the samples the encoder still holds, so one more drain is needed
    // before the last partial page is flushed.
    Drain(e, out);
    while (ogg_stream_flush(&e.stream, &page) != 0) WritePage(out, page);
    if (!out) throw std::runtime_error("failed writing " + path);
}

}  // namespace slidefall::soundgen
