/*
 * Compresses mono float samples to Ogg Vorbis in memory and saves byte buffers to disk. Encode
 * sends data one way: samples enter the libvorbis analysis state, come out as blocks, become
 * packets, and are gathered into Ogg pages whose bytes are appended to the result. Write is
 * independent of the encoder and knows nothing of the format.
 */
#include "OggFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace {

// A fixed stream serial number keeps the files the same from one run to the next.
constexpr int kSerial = 0x5E995;
constexpr long kBlock = 1024;

// A page only points into memory owned by the stream, so its header and body are copied out before
// the next call on that stream.
void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<std::uint8_t> OggFile::Encode(const std::vector<float>& samples, int sampleRate) {
    std::vector<std::uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // At this point only info has been set up, so it alone is cleared before the empty result goes
    // back.
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, kQuality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    ogg_packet identification;
    ogg_packet comments;
    ogg_packet codebooks;
    // Vorbis requires these three header packets in this order ahead of the audio, because a
    // decoder needs them to set itself up.
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // The headers get pages of their own, so the audio starts on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        Append(out, page);
    }

    // Feeds the samples a block at a time, then an empty block that marks the end, taking out
    // every page the encoder has finished after each.
    std::size_t at = 0;
    for (bool last = false; !last;) {
        // With 2500 samples the counts run 1024, 1024, 452 and 0. Empty input goes straight to the
        // 0.
        const auto count = static_cast<long>(std::min<std::size_t>(kBlock, samples.size() - at));
        last = count == 0;
        if (!last) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            const auto first = samples.begin() + static_cast<long>(at);
            std::transform(first, first + count, buffer[0],
                           [](float s) { return std::clamp(s, -1.0f, 1.0f); });
            at += static_cast<std::size_t>(count);
        }
        // A count of 0 tells libvorbis that the input has ended, which lets it release the samples
        // it still holds back.
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(out, page);
                }
            }
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) {
        Append(out, page);
    }

    // The block and the analysis state depend on info, so info is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

bool OggFile::Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Binary mode stops platforms such as Windows from expanding newline bytes inside the data.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
