#pragma once
// Every sound the synthesiser writes: where, how long, at which rate, and how loud. The game
// plays effects at volume 0.7, a found difference as the Diff effect at 0.05 together with a
// note at 0.2, and music at 0.5; each file is levelled so that, at its play volume, it lands on
// the mix level below. Loudness is the loudest 50 ms of the sound (its RMS in dB below full
// scale), which is what the ear compares between short effects.
#include <array>
#include <string_view>

namespace synth {

enum class Kind { Effect, Note, Music };

struct SoundRecipe {
    std::string_view file;  // under the generated assets, with extension: .wav or .ogg
    Kind kind;
    double seconds;  // exact length: round(seconds * sampleRate) frames
    int sampleRate;
    float playVolume;  // the volume the game plays it at
    float mixLevelDb;  // loudness after the play volume
};

inline constexpr int kEffectRate = 44100;
inline constexpr int kMusicRate = 22050;  // calm, soft timbres: nothing above 11 kHz is lost

// Interface effects sit on top; a found difference is a little softer (it comes often); the
// music stays well under both.
inline constexpr float kEffectMixDb = -17;
inline constexpr float kNoteMixDb = -20;
inline constexpr float kDiffMixDb = -32;
inline constexpr float kMusicMixDb = -26;

inline constexpr std::array kEffects = {
    SoundRecipe{"Sounds/Button.wav", Kind::Effect, 0.15, kEffectRate, 0.7f, kEffectMixDb},
    SoundRecipe{"Sounds/Coins.wav", Kind::Effect, 0.7, kEffectRate, 0.7f, kEffectMixDb},
    SoundRecipe{"Sounds/Back.wav", Kind::Effect, 0.35, kEffectRate, 0.7f, kEffectMixDb},
    SoundRecipe{"Sounds/Hint.wav", Kind::Effect, 1.0, kEffectRate, 0.7f, kEffectMixDb},
    SoundRecipe{"Sounds/Mistake.wav", Kind::Effect, 0.45, kEffectRate, 0.7f, kEffectMixDb},
    SoundRecipe{"Sounds/Popup.wav", Kind::Effect, 0.35, kEffectRate, 0.7f, kEffectMixDb},
    SoundRecipe{"Sounds/Victory.wav", Kind::Effect, 2.4, kEffectRate, 0.7f, kEffectMixDb},
    SoundRecipe{"Sounds/Diff.wav", Kind::Effect, 0.5, kEffectRate, 0.05f, kDiffMixDb},
};

// A major pentatonic run from C5 upwards: any number of finds in a row stays in key.
inline constexpr std::array<int, 12> kNoteMidi = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96, 98};
inline constexpr double kNoteSeconds = 0.8;

constexpr SoundRecipe NoteRecipe(std::string_view file) {
    return {file, Kind::Note, kNoteSeconds, kEffectRate, 0.2f, kNoteMixDb};
}
inline constexpr std::array kNotes = {
    NoteRecipe("Sounds/Note_01.wav"), NoteRecipe("Sounds/Note_02.wav"),
    NoteRecipe("Sounds/Note_03.wav"), NoteRecipe("Sounds/Note_04.wav"),
    NoteRecipe("Sounds/Note_05.wav"), NoteRecipe("Sounds/Note_06.wav"),
    NoteRecipe("Sounds/Note_07.wav"), NoteRecipe("Sounds/Note_08.wav"),
    NoteRecipe("Sounds/Note_09.wav"), NoteRecipe("Sounds/Note_10.wav"),
    NoteRecipe("Sounds/Note_11.wav"), NoteRecipe("Sounds/Note_12.wav"),
};

inline constexpr std::array kMusic = {
    SoundRecipe{"Music/Morning_Light.ogg", Kind::Music, 82.0, kMusicRate, 0.5f, kMusicMixDb},
    SoundRecipe{"Music/Slow_Tide.ogg", Kind::Music, 88.0, kMusicRate, 0.5f, kMusicMixDb},
};

}  // namespace synth
