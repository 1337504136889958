// The interface effects and the notes of found differences. Short, soft-edged and bright
// enough to read over music, never harsh: the player hears them hundreds of times.
#include <string_view>

#include "tools/synth/Sounds.h"

namespace synth {
namespace {

// A soft "pop": a sine that drops quickly in pitch, over a tiny tick of noise.
void Button(Buffer& b) {
    AddGlide(b, 0, 0.12, 980, 560, 0.045, 0.8, 0.002, 0.03);
    AddGlide(b, 0, 0.08, 1960, 1120, 0.045, 0.12, 0.002, 0.015);
    Random random(11);
    AddNoise(b, random, 0, 0.012, 2500, 9000, 0.35,
             [](double t) { return Pluck(t, 0.0005, 0.003); });
}

// Two bright coin dings, a fourth apart.
void Coins(Buffer& b) {
    const Bell coin{
        .ratio = 3.51, .index = 1.6, .indexDecay = 0.05, .attack = 0.001, .decay = 0.16};
    AddBell(b, 0.00, 0.6, MidiToHz(95), 0.5, coin);
    AddBell(b, 0.09, 0.6, MidiToHz(100), 0.55, coin);
    AddRoom(b, 0.2);
}

// Going back: two soft notes stepping down a fourth.
void Back(Buffer& b) {
    const Bell soft{.ratio = 1.0, .index = 0.8, .indexDecay = 0.04, .attack = 0.004, .decay = 0.06};
    AddBell(b, 0.00, 0.16, MidiToHz(79), 0.7, soft);
    AddBell(b, 0.11, 0.24, MidiToHz(74), 0.7, soft);
}

// A hint: a quick rising arpeggio of bells over a shimmer.
void Hint(Buffer& b) {
    const Bell glass{
        .ratio = 2.0, .index = 1.2, .indexDecay = 0.08, .attack = 0.002, .decay = 0.22};
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) AddBell(b, 0.065 * i, 0.75, MidiToHz(notes[i]), 0.32, glass);
    Random random(23);
    AddNoise(b, random, 0.0, 0.8, 5000, 11000, 0.35,
             [](double t) { return Swell(t, 0.8, 0.25, 0.5) * (0.6 + 0.4 * std::sin(t * 90)); });
    AddRoom(b, 0.35);
}

// A wrong tap: two low, rounded buzzes going down. Odd harmonics only, rolled off.
void Mistake(Buffer& b) {
    auto buzz = [&](double start, double from, double to) {
        double phase = 0;
        b.Render(start, 0.2, [&, from, to](double t) {
            const double f = from * std::pow(to / from, std::min(1.0, t / 0.15));
            phase += kTau * f / b.rate;
            const double tone =
                std::sin(phase) + std::sin(3 * phase) / 4 + std::sin(5 * phase) / 12;
            return 0.55 * Pluck(t, 0.006, 0.07) * tone;
        });
    };
    buzz(0.0, 247, 220);
    buzz(0.15, 208, 175);
}

// A popup opening: an upward swish that ends in a round "bloop".
void Popup(Buffer& b) {
    Random random(37);
    AddNoise(b, random, 0, 0.18, 600, 4000, 0.35,
             [](double t) { return Swell(t, 0.18, 0.12, 0.06); });
    AddGlide(b, 0.03, 0.3, 330, 880, 0.11, 0.6, 0.02, 0.07);
    AddGlide(b, 0.13, 0.2, 660, 1320, 0.03, 0.25, 0.003, 0.05);
}

// A won level: a major arpeggio that opens into a held chord, with sparkles on top.
void Victory(Buffer& b) {
    const Bell lead{.ratio = 1.0, .index = 1.5, .indexDecay = 0.12, .attack = 0.003, .decay = 0.25};
    const Bell chime{.ratio = 3.5, .index = 1.0, .indexDecay = 0.06, .attack = 0.002, .decay = 0.3};
    const int run[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) AddBell(b, 0.12 * i, 0.5, MidiToHz(run[i]), 0.35, lead);
    const double chordAt = 0.38;
    for (int note : {60, 72, 76, 79, 84}) {
        AddPad(b, chordAt, 2.0, MidiToHz(note), 0.13, 0.05, 1.4);
        AddBell(b, chordAt, 1.6, MidiToHz(note), 0.12, Bell{.ratio = 1, .index = 1, .decay = 0.7});
    }
    const int sparkles[] = {96, 100, 103, 108, 103};
    for (int i = 0; i < 5; ++i)
        AddBell(b, chordAt + 0.1 + 0.09 * i, 0.6, MidiToHz(sparkles[i]), 0.1, chime);
    AddRoom(b, 0.3);
}

// The common sparkle under every found difference's note: a few high pings in a haze.
void Diff(Buffer& b) {
    Random random(41);
    for (int i = 0; i < 6; ++i) {
        const double at = 0.035 * i + 0.01 * random.Next01();
        const double freq = 3000 + 2500 * random.Next01();
        AddBell(
            b, at, 0.3, freq, 0.22,
            Bell{.ratio = 1.41, .index = 0.6, .indexDecay = 0.03, .attack = 0.001, .decay = 0.05});
    }
    AddNoise(b, random, 0, 0.4, 6000, 11000, 0.5, [](double t) { return Pluck(t, 0.02, 0.09); });
}

}  // namespace

Buffer RenderEffect(const SoundRecipe& recipe) {
    Buffer b(recipe.sampleRate, recipe.seconds);
    const std::string_view file = recipe.file;
    if (file == "Sounds/Button.wav")
        Button(b);
    else if (file == "Sounds/Coins.wav")
        Coins(b);
    else if (file == "Sounds/Back.wav")
        Back(b);
    else if (file == "Sounds/Hint.wav")
        Hint(b);
    else if (file == "Sounds/Mistake.wav")
        Mistake(b);
    else if (file == "Sounds/Popup.wav")
        Popup(b);
    else if (file == "Sounds/Victory.wav")
        Victory(b);
    else if (file == "Sounds/Diff.wav")
        Diff(b);
    FadeEdges(b, 0.001, 0.03);
    return b;
}

// A found difference: a warm mallet note (FM with a whole ratio) with a glassy overtone;
// higher notes ring a little shorter, as on a real marimba.
Buffer RenderNote(const SoundRecipe& recipe, int midi) {
    Buffer b(recipe.sampleRate, recipe.seconds);
    const double freq = MidiToHz(midi);
    const double decay = 0.32 * std::pow(0.75, (midi - 72) / 12.0);
    AddBell(b, 0, recipe.seconds, freq, 0.7,
            Bell{.ratio = 1.0, .index = 1.4, .indexDecay = 0.05, .attack = 0.002, .decay = decay});
    AddBell(
        b, 0, recipe.seconds, freq * 4, 0.12,
        Bell{.ratio = 1.0, .index = 0.3, .indexDecay = 0.02, .attack = 0.001, .decay = decay / 4});
    AddRoom(b, 0.18);
    FadeEdges(b, 0.001, 0.1);
    return b;
}

}  // namespace synth
