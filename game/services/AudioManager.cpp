/*
 * Effects and music take separate paths. An effect is looked up in a map built at creation and
 * played on the next pool source in turn; music has its own source, and each song started
 * schedules the following one with a timed routine. The sound and music flags in StaticData gate
 * the playing, and OnCreate reads them from the preferences before OnStart asks for the first
 * song.
 */
#include "game/services/AudioManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "game/state/StaticData.h"

namespace game {

using engine::Preferences;

void AudioManager::OnCreate() {
    if (!ClaimSingleInstance(instance)) return;
    AS.clear();
    for (int i = 0; i < AScount; ++i)
        AS.push_back(
            gameObject().AddComponent<engine::AudioSource>().handle<engine::AudioSource>());
    engine::AudioSource& music = gameObject().AddComponent<engine::AudioSource>();
    music.volume = 0.5f;
    ASMusic = music.handle<engine::AudioSource>();

    StaticData::hasMusic = !Preferences::HasKey(kNoMusicKey);
    StaticData::hasSound = !Preferences::HasKey(kNoSoundKey);
    StaticData::hasVibration = !Preferences::HasKey(kNoVibrationKey);

    sounds.clear();
    const std::pair<Sounds, const Clip*> clips[] = {
        {Sounds::Button, &button},   {Sounds::Coins, &coins},     {Sounds::Back, &back},
        {Sounds::Hint, &hint},       {Sounds::Mistake, &mistake}, {Sounds::Popup, &popup},
        {Sounds::Victory, &victory}, {Sounds::Diff, &diff}};
    // A clip that was left empty gets no entry, so PlaySound finds nothing and stays silent for
    // it.
    for (const auto& [sound, clip] : clips)
        if (*clip) sounds[sound] = *clip;
    countDiff = static_cast<int>(differences.size());
}

void AudioManager::OnStart() {
    musicIdx = engine::Random::Range(0, static_cast<int>(musicClips.size()));
    PlayMusic();
}

void AudioManager::PlayMusic() {
    if (!StaticData::hasMusic || musicClips.empty() || !ASMusic) return;
    co.Stop();
    musicIdx = std::clamp(musicIdx, 0, static_cast<int>(musicClips.size()) - 1);
    const Clip& song = musicClips[static_cast<std::size_t>(musicIdx)];
    ASMusic->clip = song;
    ASMusic->Play();
    // Moved on now, not when the song ends, so music switched off and on again continues with the
    // following song. With three songs, index 2 is followed by 0.
    musicIdx = (musicIdx + 1) % static_cast<int>(musicClips.size());
    // A song of 120 seconds schedules the next one after 121; an empty clip is passed over after
    // one second.
    co = StartRoutine(NextSong(song ? song->length() + 1.f : 1.f));
}

engine::Routine AudioManager::NextSong(float delay) {
    co_await engine::WaitSeconds{delay};
    PlayMusic();
}

void AudioManager::PlayOnPool(const Clip& clip, float volume) {
    if (AS.empty()) return;
    if (engine::AudioSource* source = AS[static_cast<std::size_t>(indexAS)].get()) {
        source->clip = clip;
        source->volume = volume;
        source->Play();  // cuts off what that source was still playing
    }
    // With four sources the fifth effect returns to the first. The turn passes on even when a
    // source is gone.
    indexAS = (indexAS + 1) % static_cast<int>(AS.size());
}

void AudioManager::PlayInterfaceSound(Sounds sound) {
    if (instance) instance->PlaySound(sound, 0.7f);
}

void AudioManager::PlaySound(Sounds sound, float volume) {
    if (!StaticData::hasSound) return;
    auto it = sounds.find(sound);
    if (it == sounds.end()) return;
    PlayOnPool(it->second, volume);
}

void AudioManager::PlayDifference(int i) {
    if (!StaticData::hasSound) return;
    PlaySound(Sounds::Diff, 0.05f);
    if (countDiff <= 0) return;
    // With five notes, i = 1 plays index 0 and i = 7 is held at index 4.
    const int note = std::clamp(i - 1, 0, countDiff - 1);
    PlayOnPool(differences[static_cast<std::size_t>(note)], 0.2f);
}

void AudioManager::ToggleMusic() {
    if (StaticData::hasMusic) {
        StaticData::hasMusic = false;
        Preferences::SetInt(kNoMusicKey, 1);
        co.Stop();
        if (ASMusic) ASMusic->Stop();
    } else {
        Preferences::DeleteKey(kNoMusicKey);
        // Set before PlayMusic, which returns at once while the flag is off.
        StaticData::hasMusic = true;
        PlayMusic();
    }
}

void AudioManager::ToggleSound() {
    if (StaticData::hasSound)
        Preferences::SetInt(kNoSoundKey, 1);
    else
        Preferences::DeleteKey(kNoSoundKey);
    StaticData::hasSound = !StaticData::hasSound;
}

void AudioManager::ToggleVibration() {
    if (StaticData::hasVibration)
        Preferences::SetInt(kNoVibrationKey, 1);
    else
        Preferences::DeleteKey(kNoVibrationKey);
    StaticData::hasVibration = !StaticData::hasVibration;
}

}  // namespace game
