#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>

#include "engine/backend/sdl/MixerAudioDevice.h"
#include "engine/io/Files.h"
#include "engine/media/SoundFile.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/WavFile.h"

namespace {

// A real Ogg Vorbis file of a quiet tone, encoded with libvorbis.
engine::Bytes ToneOgg(double seconds, int rate = 22050) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, rate, 0.1f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    engine::Bytes out;
    ogg_page page;
    auto writePage = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page)) writePage();

    const long total = std::lround(seconds * rate);
    long done = 0;
    bool end = false;
    while (!end) {
        const long n = std::min<long>(1024, total - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (long i = 0; i < n; ++i)
                buffer[0][i] = 0.1f * std::sin(2 * 3.14159265f * 440.f * (done + i) / rate);
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    writePage();
                    if (ogg_page_eos(&page)) end = true;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

TEST(SoundFile, OggVorbisLengthComesFromItsLastPage) {
    for (double seconds : {0.4, 3.0}) {
        const auto length = engine::SoundLengthSeconds(ToneOgg(seconds));
        ASSERT_TRUE(length) << seconds;
        EXPECT_NEAR(*length, seconds, 0.01) << seconds;
    }
}

// SDL's dummy driver (set by the test's environment) mixes in real time and plays nothing.
class Mixer : public ::testing::Test {
protected:
    Mixer() {
        std::filesystem::create_directories(assets.path() / "Sounds");
        engine::files::WriteAtomically(assets.path() / "Sounds/Button.wav",
                                       testing_support::SineWav(2.0));
        engine::files::WriteAtomically(assets.path() / "Sounds/Note.ogg", ToneOgg(2.0));
        engine::files::WriteAtomically(assets.path() / "Sounds/Song.ogg", ToneOgg(21.0));
        host = std::make_unique<testing_support::HeadlessEngine>(
            engine::Vec2i{540, 960}, std::vector<std::filesystem::path>{assets.path()});
        std::string error;
        device = engine::sdl::MixerAudioDevice::Open(&error);
        EXPECT_TRUE(device) << error;
    }

    testing_support::TempDir assets;
    std::unique_ptr<testing_support::HeadlessEngine> host;
    std::unique_ptr<engine::sdl::MixerAudioDevice> device;
};

TEST_F(Mixer, EffectsAndMusicLoadWithTheirLengthAndPlayTogether) {
    ASSERT_TRUE(device);
    auto button = device->Load("Sounds/Button");
    auto note = device->Load("Sounds/Note");
    auto song = device->Load("Sounds/Song");
    ASSERT_TRUE(button && note && song);
    EXPECT_NEAR(button->length(), 2.0, 1e-3);
    EXPECT_NEAR(note->length(), 2.0, 0.01);
    EXPECT_NEAR(song->length(), 21.0, 0.01);
    EXPECT_FALSE(device->Load("Sounds/Missing"));

    const int music = device->Play(*song, 0.5f, false);
    const int a = device->Play(*button, 0.7f, false);
    const int b = device->Play(*note, 0.2f, false);
    const int c = device->Play(*button, 0.05f, true);
    for (int id : {music, a, b, c}) {
        ASSERT_GE(id, 0);
        EXPECT_TRUE(device->IsPlaying(id)) << id;
    }
    device->Stop(a);
    device->Stop(music);
    EXPECT_FALSE(device->IsPlaying(a));
    EXPECT_FALSE(device->IsPlaying(music));
    EXPECT_TRUE(device->IsPlaying(b));
    EXPECT_TRUE(device->IsPlaying(c));
}

TEST_F(Mixer, AnOldIdDoesNotReadAsPlayingWhenItsChannelPlaysAgain) {
    ASSERT_TRUE(device);
    auto button = device->Load("Sounds/Button");
    ASSERT_TRUE(button);
    const int first = device->Play(*button, 1, false);
    device->Stop(first);
    const int second = device->Play(*button, 1, false);  // most likely the same channel
    EXPECT_NE(first, second);
    EXPECT_FALSE(device->IsPlaying(first));
    EXPECT_TRUE(device->IsPlaying(second));
    device->Stop(first);  // stopping a finished play leaves the new one alone
    EXPECT_TRUE(device->IsPlaying(second));
}

TEST_F(Mixer, SourcesPlayThroughTheCurrentDevice) {
    ASSERT_TRUE(device);
    engine::AudioDevice::SetCurrent(device.get());
    auto& source = host->engine.CreateObject("music").AddComponent<engine::AudioSource>();
    source.clip = device->Load("Sounds/Note");
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.SetVolume(0.3f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    engine::AudioDevice::SetCurrent(nullptr);
}

}  // namespace
