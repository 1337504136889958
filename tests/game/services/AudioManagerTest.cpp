/*
 * Checks music, sound effects and the stored sound settings against a device that records what is
 * played instead of sounding it. Each test builds the component in a headless engine, calls it or
 * runs frames, then reads the recorded clips, volumes and start times. Preferences must be set
 * before the component is built, since it reads them at start-up. Time passes only through frames,
 * 60 to the second, so song lengths turn directly into frame counts.
 */
#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "game/services/AudioManager.h"
#include "game/state/StaticData.h"
#include "tests/support/GameStatics.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using game::AudioManager;
using game::Sounds;
using game::StaticData;

// The name identifies a clip in the device's record, and the length in seconds decides when a song
// is over.
struct TestClip : engine::AudioClip {
    TestClip(std::string name, float length) : AudioClip(std::move(name), length) {}
};
std::shared_ptr<engine::AudioClip> Clip(std::string name, float length = 0.5f) {
    return std::make_shared<TestClip>(std::move(name), length);
}

class AudioManagerTest : public ::testing::Test {
protected:
    // The manager's instance and the game's settings are static, so they are cleared both before
    // and after each test. The device goes in before any component can play.
    void SetUp() override {
        testing_support::ResetGameStatics();
        AudioManager::instance.reset();
        engine::AudioDevice::SetCurrent(&device);
    }
    void TearDown() override {
        engine::AudioDevice::SetCurrent(nullptr);
        AudioManager::instance.reset();
        testing_support::ResetGameStatics();
    }

    // As the scene does: the clips are set before the component's creation handler runs.
    AudioManager& Make(std::vector<std::shared_ptr<engine::AudioClip>> playlist = {
                           Clip("song", 2)}) {
        // Holds back the creation handler until this function returns, so that it finds the
        // playlist and effect clips already filled in.
        engine::Engine::BuildScope build(headless.engine);
        AudioManager& audio = headless.engine.CreateObject("Audio").AddComponent<AudioManager>();
        audio.musicClips = std::move(playlist);
        audio.button = Clip("button");
        audio.coins = Clip("coins");
        audio.back = Clip("back");
        audio.hint = Clip("hint");
        audio.mistake = Clip("mistake");
        audio.popup = Clip("popup");
        audio.victory = Clip("victory");
        audio.diff = Clip("diff");
        audio.differences = {Clip("note1"), Clip("note2"), Clip("note3")};
        return audio;
    }
    // What the device played after the music's start, as "clip@volume".
    std::vector<std::string> Effects() const {
        // Music is recognised by its clip name, so playlists here must use "song" or names
        // starting with "track". The volume is cut to two decimals: 0.7 prints as "0.700000" and
        // becomes "0.70".
        std::vector<std::string> played;
        for (const auto& p : device.played())
            if (p.clip != "song" && !p.clip.starts_with("track"))
                played.push_back(p.clip + "@" + std::to_string(p.volume).substr(0, 4));
        return played;
    }

    // Declared before the engine and so destroyed after it, which keeps the device alive for as
    // long as the audio sources exist.
    engine::RecordingAudioDevice device;
    testing_support::HeadlessEngine headless;
};

// The keys are negative: a missing key means on, so an untouched store gives music, sound and
// vibration.
TEST_F(AudioManagerTest, AFreshInstallHasEveryToggleOnAndStoresNoKey) {
    AudioManager& audio = Make();
    EXPECT_TRUE(StaticData::hasMusic);
    EXPECT_TRUE(StaticData::hasSound);
    EXPECT_TRUE(StaticData::hasVibration);
    for (auto key : {"nomusic", "nosound", "novibration"})
        EXPECT_FALSE(engine::Preferences::HasKey(key));
    EXPECT_EQ(audio.AS.size(), 4u);
    EXPECT_EQ(audio.ASMusic->volume, 0.5f);
    EXPECT_EQ(audio.sounds.size(), 8u);
    EXPECT_EQ(audio.countDiff, 3);
    EXPECT_TRUE(audio.gameObject().keptAcrossScenes());
}

// Switching off stores 1 and switching back on deletes the key, rather than storing 0.
TEST_F(AudioManagerTest, EachToggleFlipsItsFlagAndItsPreferenceKey) {
    const struct {
        void (AudioManager::*toggle)();
        const char* key;
        bool* flag;
    } toggles[] = {
        {&AudioManager::ToggleMusic, "nomusic", &StaticData::hasMusic},
        {&AudioManager::ToggleSound, "nosound", &StaticData::hasSound},
        {&AudioManager::ToggleVibration, "novibration", &StaticData::hasVibration},
    };
    AudioManager& audio = Make();
    for (const auto& t : toggles) {
        (audio.*t.toggle)();
        EXPECT_FALSE(*t.flag) << t.key;
        EXPECT_EQ(engine::Preferences::GetInt(t.key), 1) << t.key;
        (audio.*t.toggle)();
        EXPECT_TRUE(*t.flag) << t.key;
        EXPECT_FALSE(engine::Preferences::HasKey(t.key)) << t.key;
    }
}

// Only two keys are stored, so music shows that a missing one still reads as on.
TEST_F(AudioManagerTest, StoredTogglesAreReadAtStartUp) {
    engine::Preferences::SetInt("nosound", 1);
    engine::Preferences::SetInt("novibration", 1);
    Make();
    EXPECT_TRUE(StaticData::hasMusic);
    EXPECT_FALSE(StaticData::hasSound);
    EXPECT_FALSE(StaticData::hasVibration);
}

// Effects take the four sources in turn. The fifth wraps round to source 0 and replaces "button",
// leaving the next index at 5 % 4 = 1; "hint" on source 1 is untouched.
TEST_F(AudioManagerTest, TheFifthEffectCutsOffTheFirstOnTheFirstSource) {
    AudioManager& audio = Make();
    const Sounds five[] = {Sounds::Button, Sounds::Hint, Sounds::Popup, Sounds::Mistake,
                           Sounds::Victory};
    for (Sounds s : five) audio.PlaySound(s, 0.7f);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"button@0.70", "hint@0.70", "popup@0.70",
                                                   "mistake@0.70", "victory@0.70"}));
    EXPECT_EQ(audio.AS[0]->clip->name(), "victory");
    EXPECT_TRUE(audio.AS[0]->isPlaying());
    EXPECT_EQ(audio.AS[1]->clip->name(), "hint");
    EXPECT_EQ(audio.indexAS, 1);
    // The first effect's channel was stopped when the fifth took its source.
    const auto& played = device.played();
    // A play's position in the record serves as its channel number.
    EXPECT_FALSE(device.IsPlaying(static_cast<int>(
        std::find_if(played.begin(), played.end(), [](auto& p) { return p.clip == "button"; }) -
        played.begin())));
}

TEST_F(AudioManagerTest, WithSoundOffNoEffectPlays) {
    AudioManager& audio = Make();
    audio.ToggleSound();
    audio.PlaySound(Sounds::Button, 0.7f);
    audio.PlayDifference(1);
    EXPECT_TRUE(Effects().empty());
    // A muted effect does not use up a turn either.
    EXPECT_EQ(audio.indexAS, 0);
}

// The note follows the number found, and from the third on the last note repeats, so 4 and 12 both
// give "note3".
TEST_F(AudioManagerTest, EachFoundDifferenceSoundsTheCommonEffectAndTheNextNote) {
    AudioManager& audio = Make();
    const struct {
        int found;
        const char* note;
    } cases[] = {{1, "note1"}, {2, "note2"}, {3, "note3"}, {4, "note3"}, {12, "note3"}};
    int index = 0;
    for (const auto& c : cases) {
        device.Clear();
        audio.PlayDifference(c.found);
        EXPECT_EQ(Effects(), (std::vector<std::string>{"diff@0.05", std::string(c.note) + "@0.20"}))
            << c.found;
        // Each find plays two clips and so uses two sources: the index runs 2, 0, 2, 0, 2.
        index = (index + 2) % 4;
        EXPECT_EQ(audio.indexAS, index) << c.found;
    }
}

// Two seconds of song and one of silence make a period of three, so seven seconds hold starts at
// about 0, 3 and 6. Each gap may be off by one frame.
TEST_F(AudioManagerTest, AOneSongPlaylistRepeatsWithASecondOfSilence) {
    Make({Clip("song", 2)});
    headless.engine.RunFrames(60 * 7);
    std::vector<double> starts;
    for (const auto& p : device.played())
        if (p.clip == "song") starts.push_back(p.at);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[1] - starts[0], 3.0, 1.0 / 60);
    EXPECT_NEAR(starts[2] - starts[1], 3.0, 1.0 / 60);
}

TEST_F(AudioManagerTest, MusicSwitchedBackOnGoesOnWithTheNextSong) {
    AudioManager& audio = Make({Clip("track0", 30), Clip("track1", 30), Clip("track2", 30)});
    headless.engine.RunFrame();
    ASSERT_EQ(device.played().size(), 1u);
    const std::string first = device.played()[0].clip;
    // The test does not assume which song comes first; it takes the number from the clip's name.
    // After "track2" this wraps to 0.
    const int next = (first.back() - '0' + 1) % 3;
    audio.ToggleMusic();
    EXPECT_FALSE(audio.ASMusic->isPlaying());
    EXPECT_FALSE(audio.co.IsRunning());
    // Forty seconds outlast a 30-second song and its pause, so a song change left pending would
    // show up here.
    headless.engine.RunFrames(60 * 40);
    EXPECT_EQ(device.played().size(), 1u);  // off: no next song either
    audio.ToggleMusic();
    ASSERT_EQ(device.played().size(), 2u);
    EXPECT_EQ(device.played()[1].clip, "track" + std::to_string(next));
    EXPECT_EQ(device.played()[1].volume, 0.5f);
}

// Switching on starts the song within the call itself, with no frame in between.
TEST_F(AudioManagerTest, StartedWithMusicOffNothingPlaysUntilItIsSwitchedOn) {
    engine::Preferences::SetInt("nomusic", 1);
    AudioManager& audio = Make();
    headless.engine.RunFrames(10);
    EXPECT_TRUE(device.played().empty());
    audio.ToggleMusic();
    EXPECT_EQ(device.played().size(), 1u);
}

// The first manager stays the instance; after one frame the second one's object is gone, leaving a
// single root.
TEST_F(AudioManagerTest, ASecondAudioManagerRemovesItself) {
    AudioManager& first = Make();
    Make();
    headless.engine.RunFrame();
    EXPECT_EQ(AudioManager::instance.get(), &first);
    EXPECT_EQ(headless.engine.roots().size(), 1u);
}

}  // namespace
