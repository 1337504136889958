#pragma once
// Sound through SDL_mixer: short clips are decoded into memory and mixed on their own
// channels (several effects at once); long ones (songs) stream from their file as the one
// music of the mixer, so a song costs a file handle and a decoder, not its whole sound.
// Either is read when it first plays; loading a clip reads only its length. Under SDL's
// dummy audio driver (SDL_AUDIODRIVER=dummy) everything works the same and nothing is heard.
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Audio.h"

namespace engine::sdl {

class MixerAudioDevice : public AudioDevice {
public:
    // Clips longer than this stream as music.
    static constexpr float kStreamAbove = 20;
    static constexpr int kChannels = 16;

    // Nothing, and the reason in `error`, when there is no audio.
    static std::unique_ptr<MixerAudioDevice> Open(std::string* error);
    ~MixerAudioDevice() override;

    std::shared_ptr<AudioClip> Load(const std::string& name) override;
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;

private:
    MixerAudioDevice() = default;
    class Clip;
    // Where a play id sounds: a mixer channel, or kMusic.
    static constexpr int kMusic = -1;
    int ChannelOf(int playId) const;

    std::vector<int> playOnChannel_ = std::vector<int>(kChannels, -1);  // play id per channel
    int playOnMusic_ = -1;
    int nextPlay_ = 0;
    std::vector<std::weak_ptr<Clip>> clips_;  // freed before the mixer closes
};

}  // namespace engine::sdl
