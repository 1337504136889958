#pragma once
// The game's sound: effects from a pool of four sources that take turns, the music
// playlist one song after another with a second of silence between, and the three player
// toggles (music, sound, vibration) with their preference keys. One live instance
// (`instance`), kept across scenes; the scene sets the clips before it is created.
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/media/Audio.h"

namespace game {

enum class Sounds {
    Button = 0,
    Coins = 1,
    Back = 2,
    Hint = 3,
    Mistake = 4,
    Popup = 5,
    Victory = 6,
    Diff = 7
};

class AudioManager : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    // Present (holding 1) when the feature is off; only presence counts.
    static constexpr std::string_view kNoMusicKey = "nomusic";
    static constexpr std::string_view kNoSoundKey = "nosound";
    static constexpr std::string_view kNoVibrationKey = "novibration";

    std::vector<engine::Handle<engine::AudioSource>> AS;  // the effect pool
    int indexAS = 0;  // the pool source that plays the next effect
    int AScount = 4;
    engine::Handle<engine::AudioSource> ASMusic;
    std::vector<Clip> musicClips;  // the playlist, at least one song
    int musicIdx = 0;              // the song that plays next
    engine::RoutineHandle co;      // the pending next-song routine
    static inline engine::Handle<AudioManager> instance;
    Clip button, coins, hint, mistake, popup, victory, back, diff;
    std::vector<Clip> differences;  // the rising notes of found differences
    int countDiff = 0;
    std::map<Sounds, Clip> sounds;

    void PlaySound(Sounds sound, float volume);
    // An interface sound at the game's interface volume (0.7), when the manager exists.
    static void PlayInterfaceSound(Sounds sound);
    // The sound of the i-th difference found in this level (from 1): the common effect,
    // quietly, and the i-th note (the last one past the end of the notes).
    void PlayDifference(int i);
    void PlayMusic();
    void ToggleMusic();
    void ToggleSound();
    void ToggleVibration();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void PlayOnPool(const Clip& clip, float volume);
    engine::Routine NextSong(float delay);
};

}  // namespace game
