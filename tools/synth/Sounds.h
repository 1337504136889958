#pragma once
// The game's sounds, each drawn by one function of the synthesiser.
#include <string>
#include <vector>

#include "tools/synth/Dsp.h"
#include "tools/synth/SoundBank.h"

namespace synth {

// The eight interface effects, by the sound's file name; an unknown file gives silence.
Buffer RenderEffect(const SoundRecipe& recipe);
// One note of the found-difference run.
Buffer RenderNote(const SoundRecipe& recipe, int midi);
// One track of the playlist.
Buffer RenderMusic(const SoundRecipe& recipe);

// Scales the sound so that its loudest 50 ms reach `levelDb`, then rounds off any peak
// above -1 dB with a soft knee (rare, and only on the transient).
void Level(Buffer& buffer, float levelDb);

// 16-bit PCM mono WAV; dithered with a fixed seed, so the bytes repeat from run to run.
std::vector<unsigned char> EncodeWav(const Buffer& buffer);
// Ogg Vorbis, mono, at libvorbis's variable-rate `quality` (-0.1 to 1); a fixed stream
// serial, so the bytes repeat from run to run. Songs are written so: a tenth of the size
// of WAV, and the game streams them as they play.
std::vector<unsigned char> EncodeOggVorbis(const Buffer& buffer, float quality = 0.4f);

}  // namespace synth
