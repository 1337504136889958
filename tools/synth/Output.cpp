// Levelling and writing the sounds.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/synth/Loudness.h"
#include "tools/synth/Sounds.h"

namespace synth {

// Measures the loudest window once, turns the gap in dB into one linear gain and applies it to the
// whole buffer, so relative dynamics below the knee are kept. From -20 dB to a target of -14 dB
// the gain is 10^(6/20), about 2.0.
void Level(Buffer& buffer, float levelDb) {
    const float now = LoudestWindowDb(buffer.samples, buffer.rate);
    // LoudestWindowDb gives -200 for an empty or all-zero buffer; without this return the gain
    // would become enormous.
    if (now < -150) return;  // silence stays silence
    const float gain = std::pow(10.f, (levelDb - now) / 20);
    constexpr float knee = 0.8f;  // above this the peak is bent smoothly towards 0.98
    for (float& s : buffer.samples) {
        const float v = s * gain;
        const float a = std::abs(v);
        // The curve meets the straight part at 0.8 with the same slope, so there is no audible
        // corner. A scaled peak of 1.0 becomes 0.8 + 0.18 * tanh(1.11), about 0.945, and the sign
        // is put back afterwards.
        s = a <= knee ? v : std::copysign(knee + 0.18f * std::tanh((a - knee) / 0.18f), v);
    }
}

namespace {
// Low byte first, as RIFF requires: 0x1234 is stored as 34 12.
void Put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
// The array type admits only four-character literals; their terminating zero is not written.
void PutTag(std::vector<unsigned char>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}
}  // namespace

std::vector<unsigned char> EncodeWav(const Buffer& buffer) {
    const std::uint32_t frames = std::uint32_t(buffer.samples.size());
    const std::uint32_t dataBytes = frames * 2;
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: 4 bytes of WAVE, 24 of the format chunk, 8 of the data
    // header, then the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, std::uint32_t(buffer.rate));
    Put32(out, std::uint32_t(buffer.rate) * 2);
    Put16(out, 2);   // block align
    Put16(out, 16);  // bits
    PutTag(out, "data");
    Put32(out, dataBytes);
    Random dither(1);
    for (float s : buffer.samples) {
        const double tpdf = (dither.Next01() - dither.Next01());  // one step wide, triangular
        // Dither can push a full-scale sample past 32767, so the clamp must come before the
        // narrowing to 16 bits.
        const double v = std::clamp(std::round(double(s) * 32767.0 + tpdf), -32768.0, 32767.0);
        Put16(out, unsigned(std::int16_t(v)) & 0xffff);
    }
    return out;
}

std::vector<unsigned char> EncodeOggVorbis(const Buffer& buffer, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    std::vector<unsigned char> out;
    // A refused rate or quality yields an empty vector, which Write in main.cpp reports as
    // failure.
    if (vorbis_encode_init_vbr(&info, 1, buffer.rate, quality) != 0) {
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
    ogg_stream_init(&stream, 0x5ec0);
    ogg_page page;
    // A page only points into the stream's own memory, so its bytes are copied before the next
    // call on the stream.
    auto writePage = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // The three headers go first, in this order, and are flushed so that audio starts on a fresh
    // page.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page)) writePage();

    constexpr std::size_t kChunk = 1024;
    std::size_t done = 0;
    // 2500 samples go in as 1024, 1024, 452 and then 0; that last empty write makes the encoder
    // mark the final packet, whose page ends the loop.
    for (bool end = false; !end;) {
        const std::size_t n = std::min(kChunk, buffer.samples.size() - done);
        if (n > 0) {
            float** channels = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            std::copy_n(buffer.samples.begin() + static_cast<std::ptrdiff_t>(done), n, channels[0]);
            done += n;
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0: the end of the sound
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    writePage();
                    end = end || ogg_page_eos(&page);
                }
            }
        }
    }
    // Torn down in reverse order of setup, since the encoder state refers to info until it is
    // cleared.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace synth
