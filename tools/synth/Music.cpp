// The two calm tracks of the playlist. Both are written the same way: a chord progression
// held by a soft pad, a gentle bass on the bar, a plucked pattern over the chord tones and, in
// the later passes, a slow melody. The "random" choices (which pluck rests, how hard it is
// struck, where the melody steps) come from a fixed seed, so every build writes the same track.
#include <string_view>
#include <vector>

#include "tools/synth/Sounds.h"

namespace synth {
namespace {

struct Chord {
    std::vector<int> notes;  // MIDI, the lowest is the root
};

struct Track {
    double bpm;
    std::vector<Chord> progression;  // one chord every two bars
    int passes;                      // times the progression is played
    std::uint64_t seed;
};

// A pluck voiced over the chord: a kalimba-like tine (a sine with two quickly fading
// inharmonic partials) or a soft electric piano.
void AddTine(Buffer& b, double at, double freq, double amp) {
    b.Render(at, 1.6, [=](double t) {
        const double body = std::sin(kTau * freq * t) * Pluck(t, 0.002, 0.45);
        const double partials = 0.25 * std::sin(kTau * freq * 5.4 * t) * Pluck(t, 0.001, 0.04) +
                                0.1 * std::sin(kTau * freq * 8.9 * t) * Pluck(t, 0.001, 0.02);
        return amp * (body + partials);
    });
}

void AddPiano(Buffer& b, double at, double freq, double amp) {
    AddBell(b, at, 1.4, freq, amp,
            Bell{.ratio = 1.0, .index = 1.1, .indexDecay = 0.12, .attack = 0.004, .decay = 0.38});
}

void AddBass(Buffer& b, double at, double length, double freq, double amp) {
    b.Render(at, length, [=](double t) {
        const double env = Swell(t, length, 0.03, 0.4) * (0.55 + 0.45 * std::exp(-t / 0.6));
        return amp * env * (std::sin(kTau * freq * t) + 0.15 * std::sin(kTau * 2 * freq * t));
    });
}

// The root taken down into E2..D#3: low enough to carry the chord, high enough for a phone's
// speaker to play it.
int BassNote(const Chord& chord) {
    int note = chord.notes[0];
    while (note >= 52) note -= 12;
    while (note < 40) note += 12;
    return note;
}

// Steps a melody note through the major pentatonic of `tonic`, never far from where it was.
int NextMelodyNote(Random& random, int current, int tonic, int low, int high) {
    static constexpr int kSteps[] = {0, 2, 4, 7, 9};
    std::vector<int> scale;
    for (int octave = -2; octave <= 3; ++octave)
        for (int step : kSteps) {
            const int note = tonic + 12 * octave + step;
            if (note >= low && note <= high) scale.push_back(note);
        }
    std::size_t at = 0;
    while (at + 1 < scale.size() && scale[at] < current) ++at;
    const int move = random.NextInt(5) - 2;  // -2 .. 2 scale steps
    const long next = std::clamp(long(at) + move, 0L, long(scale.size()) - 1);
    return scale[std::size_t(next)];
}

void Play(Buffer& b, const Track& track, bool tines, int tonic) {
    Random random(track.seed);
    const double beat = 60.0 / track.bpm;
    const double bar = 4 * beat;
    const double chordLength = 2 * bar;
    int melody = tonic + 12;
    double at = 0.5;
    for (int pass = 0; pass < track.passes; ++pass) {
        for (const Chord& chord : track.progression) {
            // Pad: the chord held across its two bars, overlapping the next by a second.
            for (int note : chord.notes)
                AddPad(b, at, chordLength + 1.0, MidiToHz(note), 0.075, 1.4, 1.8);
            // Bass: the root on each bar.
            for (int k = 0; k < 2; ++k)
                AddBass(b, at + k * bar, bar, MidiToHz(BassNote(chord)), 0.22);
            // Plucks: from the second bar of the piece on, eighth notes (or dotted eighths for
            // tines) climbing and falling over the chord an octave up, now and then a rest.
            const double pluckStep = tines ? 0.75 * beat : 0.5 * beat;
            const int pluckCount = int(chordLength / pluckStep + 1e-9);
            for (int k = 0; k < pluckCount; ++k) {
                if (pass == 0 && &chord == &track.progression.front() && k < pluckCount / 2)
                    continue;
                if (random.Next01() < 0.18) continue;
                const std::size_t size = chord.notes.size();
                const std::size_t cycle = 2 * size - 2;
                const std::size_t pos = std::size_t(k) % cycle;
                const int note = chord.notes[pos < size ? pos : cycle - pos] + 12;
                const double accent = (k % 4 == 0 ? 1.0 : 0.75) * (0.8 + 0.2 * random.Next01());
                const double when = at + k * pluckStep + 0.006 * random.NextSigned();
                if (tines)
                    AddTine(b, when, MidiToHz(note), 0.09 * accent);
                else
                    AddPiano(b, when, MidiToHz(note), 0.085 * accent);
            }
            // Melody: in the later passes, a few long notes per chord.
            if (pass >= 1) {
                double t = 0;
                while (t < chordLength - beat) {
                    const double length =
                        beat * (random.Next01() < 0.5 ? 2 : (random.Next01() < 0.5 ? 1 : 3));
                    if (random.Next01() > 0.2) {
                        melody = NextMelodyNote(random, melody, tonic, tonic + 7, tonic + 26);
                        AddBell(b, at + t, length + 1.2, MidiToHz(melody), 0.07,
                                Bell{.ratio = 2.0,
                                     .index = 0.9,
                                     .indexDecay = 0.2,
                                     .attack = 0.01,
                                     .decay = 0.9});
                    }
                    t += length;
                }
            }
            at += chordLength;
        }
    }
    // The end: the first chord once more, held until the fade.
    const Chord& home = track.progression.front();
    for (int note : home.notes) AddPad(b, at, b.seconds() - at, MidiToHz(note), 0.075, 1.0, 3.5);
    AddBass(b, at, b.seconds() - at, MidiToHz(BassNote(home)), 0.2);
    if (tines)
        AddTine(b, at, MidiToHz(home.notes[0] + 24), 0.09);
    else
        AddPiano(b, at, MidiToHz(home.notes[0] + 24), 0.085);
}

// Waves on a shore: dark noise swelling and falling every eight seconds.
void AddTide(Buffer& b, std::uint64_t seed) {
    Random random(seed);
    LowPass first(900, b.rate), second(900, b.rate), floor(120, b.rate);
    b.Render(0, b.seconds(), [&](double t) {
        const double wave = 0.5 - 0.5 * std::cos(kTau * t / 8.0);
        const double n = random.NextSigned();
        const double dark = second(first(n));
        return 0.22 * wave * wave * (dark - floor(dark));
    });
}

}  // namespace

Buffer RenderMusic(const SoundRecipe& recipe) {
    Buffer b(recipe.sampleRate, recipe.seconds);
    const std::string_view file = recipe.file;
    if (file == "Music/Morning_Light.ogg") {
        // C major at 76 beats a minute: Cmaj7, Am7, Fmaj7, G6.
        const Track track{
            76,
            {{{60, 64, 67, 71}}, {{57, 60, 64, 67}}, {{53, 57, 60, 64}}, {{55, 59, 62, 64}}},
            3,
            2024};
        Play(b, track, false, 60);
        AddRoom(b, 0.35);
    } else if (file == "Music/Slow_Tide.ogg") {
        // D minor / F major at 70 beats a minute: Dm9, Bbmaj7, Fmaj7, Cadd9.
        const Track track{
            70,
            {{{50, 53, 57, 60, 64}}, {{46, 50, 53, 57}}, {{53, 57, 60, 64}}, {{48, 52, 55, 62}}},
            3,
            7};
        Play(b, track, true, 53);
        AddTide(b, 99);
        AddRoom(b, 0.45, 0.88);
    }
    FadeEdges(b, 1.0, 4.0);
    return b;
}

}  // namespace synth
