/*
 * Checks the length read from sound files and the playing of an AudioSource through a
 * RecordingAudioDevice, which logs plays for the tests to inspect. The fixture writes a
 * half-second sound, starts a headless engine on its folder and makes the device current. Time
 * advances by frames of 1/60 s, so lengths of play are exact and need no waiting. Play ids count
 * up from 0 in the order of the calls.
 */
#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/media/Audio.h"
#include "engine/media/SoundFile.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/WavFile.h"

namespace {

using engine::AudioSource;
using engine::RecordingAudioDevice;
using testing_support::SineWav;

TEST(SoundFile, WavLengthComesFromItsHeaders) {
    struct Case {
        double seconds;
        int rate, channels;
    } cases[] = {{0.5, 22050, 1}, {1.25, 44100, 2}, {0.01, 8000, 1}};
    for (const Case& c : cases) {
        const auto length = engine::SoundLengthSeconds(SineWav(c.seconds, c.rate, c.channels));
        ASSERT_TRUE(length) << c.seconds;
        EXPECT_NEAR(*length, c.seconds, 1e-4);
    }
}

TEST(SoundFile, TruncatedOrForeignBytesHaveNoLengthOrOnlyWhatTheyHold) {
    std::vector<std::uint8_t> wav = SineWav(1.0);
    // After the 44 header bytes, 22050 of the 44100 data bytes remain. The header still promises a
    // full second, so the length must come from the bytes present.
    wav.resize(44 + 22050);  // half the samples
    EXPECT_NEAR(*engine::SoundLengthSeconds(wav), 0.5, 1e-4);
    wav.resize(20);  // inside the format chunk
    EXPECT_FALSE(engine::SoundLengthSeconds(wav));
    const std::string text = "not a sound at all";
    EXPECT_FALSE(engine::SoundLengthSeconds(
        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
}

class RecordedAudio : public ::testing::Test {
protected:
    // The sound is on disk before the engine gets the folder, and the device is current before a
    // test plays.
    RecordedAudio() {
        std::filesystem::create_directories(assets.path() / "Sounds");
        engine::files::WriteAtomically(assets.path() / "Sounds/Beep.wav", SineWav(0.5));
        host = std::make_unique<testing_support::HeadlessEngine>(
            engine::Vec2i{540, 960}, std::vector<std::filesystem::path>{assets.path()});
        engine::AudioDevice::SetCurrent(&device);
    }
    // The device is a member, so the current pointer is cleared before it dies.
    ~RecordedAudio() override { engine::AudioDevice::SetCurrent(nullptr); }

    AudioSource& NewSource() {
        return host->engine.CreateObject("speaker").AddComponent<AudioSource>();
    }

    // Members are destroyed in reverse order: the engine with its sources goes first, then the
    // device, then the folder.
    testing_support::TempDir assets;
    RecordingAudioDevice device;
    std::unique_ptr<testing_support::HeadlessEngine> host;
};

TEST_F(RecordedAudio, ClipsLoadFromResourcesWithTheirLength) {
    // Resources are named by their path in the assets, without the extension.
    auto clip = device.Load("Sounds/Beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Sounds/Beep");
    EXPECT_NEAR(clip->length(), 0.5, 1e-4);
    EXPECT_FALSE(device.Load("Sounds/Missing"));
}

TEST_F(RecordedAudio, ASourcePlaysForItsClipsLengthInEngineTime) {
    AudioSource& source = NewSource();
    source.clip = device.Load("Sounds/Beep");
    source.volume = 0.7f;
    // Six frames put the start at 0.1 s, so the log must show engine time and not zero.
    host->engine.RunFrames(6);
    source.Play();
    ASSERT_EQ(device.played().size(), 1u);
    EXPECT_EQ(device.played()[0].clip, "Sounds/Beep");
    EXPECT_FLOAT_EQ(device.played()[0].volume, 0.7f);
    EXPECT_NEAR(device.played()[0].at, 0.1, 1e-6);
    host->engine.RunFrames(29);  // 0.48 s later
    EXPECT_TRUE(source.isPlaying());
    // In all 31 frames, about 0.52 s, have passed since Play(), just over the clip's 0.5 s.
    host->engine.RunFrames(2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(RecordedAudio, LoopsPlayUntilStoppedAndPlayingAgainCutsOffTheSound) {
    AudioSource& source = NewSource();
    source.clip = device.Load("Sounds/Beep");
    source.loop = true;
    source.Play();
    // Two seconds, four times the clip's length.
    host->engine.RunFrames(120);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    source.loop = false;
    source.Play();
    const int first = 1;  // the second play's id; the first was stopped
    // This play gets id 2 and silences id 1. The log keeps stopped plays, so it holds three, the
    // loop included.
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(device.IsPlaying(first));
    EXPECT_EQ(device.played().size(), 3u);
}

TEST_F(RecordedAudio, DeactivatingOrDestroyingTheObjectStopsItsSound) {
    AudioSource& a = NewSource();
    a.clip = device.Load("Sounds/Beep");
    a.Play();
    // The source's object is inactive from here on, and the sound must stop without a frame being
    // run.
    a.gameObject().SetActive(false);
    EXPECT_FALSE(device.IsPlaying(0));

    AudioSource& b = NewSource();
    b.clip = a.clip;
    b.Play();
    host->engine.Destroy(b.gameObject());
    // The destruction is given a frame to take effect before the check.
    host->engine.RunFrame();
    EXPECT_FALSE(device.IsPlaying(1));
}

// Play() with no clip is allowed and leaves no entry in the log.
TEST_F(RecordedAudio, WithoutAClipNothingPlays) {
    AudioSource& source = NewSource();
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(device.played().empty());
}

}  // namespace
