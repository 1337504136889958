/*
 * Plays real sound files through the SDL mixer device and checks their lengths, how plays are
 * started and stopped, and how ids behave. The files are synthesised at run time, so no recorded
 * assets are needed. The first test only measures files. The others share a fixture that writes
 * the sounds, starts a headless engine on their folder and opens the device, and the last one goes
 * through an AudioSource instead of calling the device itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/backend/sdl/MixerAudioDevice.h"
#include "engine/io/Files.h"
#include "engine/media/SoundFile.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/WavFile.h"
#include "tools/synth/Sounds.h"

namespace {

// A real Ogg Vorbis file of a quiet tone, encoded by the game's sound synthesiser.
engine::Bytes ToneOgg(double seconds, int rate = 22050) {
    synth::Buffer tone(rate, seconds);
    // The index divided by the rate is the time in seconds, so the tone stays at 440 Hz whatever
    // the rate. At 22050 one cycle is about 50 samples.
    for (std::size_t i = 0; i < tone.samples.size(); ++i)
        tone.samples[i] = 0.1f * std::sin(2 * 3.14159265f * 440.f * static_cast<float>(i) /
                                          static_cast<float>(rate));
    return synth::EncodeOggVorbis(tone, 0.1f);
}

TEST(SoundFile, OggVorbisLengthComesFromItsLastPage) {
    testing_support::TempDir dir;
    // The long one is larger than the start and end a file's length is read from.
    for (double seconds : {0.4, 3.0, 60.0}) {
        const engine::Bytes ogg = ToneOgg(seconds);
        const auto length = engine::SoundLengthSeconds(ogg);
        ASSERT_TRUE(length) << seconds;
        EXPECT_NEAR(*length, seconds, 0.01) << seconds;
        // Each round overwrites the same file, so after the loop it holds the 60 second tone that
        // the size check below needs.
        const auto file = dir.path() / "tone.ogg";
        engine::files::WriteAtomically(file, ogg);
        EXPECT_EQ(engine::SoundFileLengthSeconds(file), length) << seconds;
    }
    // If the file were no larger than the two parts together, reading them would cover all of it,
    // and the long case would prove nothing about skipping the middle.
    EXPECT_GT(std::filesystem::file_size(dir.path() / "tone.ogg"),
              engine::kSoundHeadBytes + engine::kSoundTailBytes);
}

// SDL's dummy driver (set by the test's environment) mixes in real time and plays nothing.
class Mixer : public ::testing::Test {
protected:
    // The sounds are written first, so that they are in place before the engine is given their
    // folder as an asset root.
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
        // GoogleTest's fatal assertions cannot be used in a constructor, so a failed open is only
        // recorded here and each test starts by asserting the device.
        EXPECT_TRUE(device) << error;
    }

    // Members are destroyed in reverse order: the device goes first, then the engine, and the
    // folder with the sound files last.
    testing_support::TempDir assets;
    std::unique_ptr<testing_support::HeadlessEngine> host;
    std::unique_ptr<engine::sdl::MixerAudioDevice> device;
};

TEST_F(Mixer, EffectsAndMusicLoadWithTheirLengthAndPlayTogether) {
    ASSERT_TRUE(device);
    // Names are given without an extension: Button is a WAV file, the other two are Ogg Vorbis.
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
    // The same clip plays twice at once. Stopping the first play below must leave this one
    // running, so an id stands for a play and not for a clip.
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
    // A caller may keep an id long after its sound has ended. If ids were reused along with
    // channels, that caller would see or stop somebody else's sound.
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
    // The fixture owns the device and destroys it after the test, so the shared pointer to it must
    // be cleared. Only non-fatal checks stand between the two SetCurrent calls, because a failed
    // ASSERT would return before this line.
    engine::AudioDevice::SetCurrent(nullptr);
}

}  // namespace
