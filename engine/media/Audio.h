#pragma once
// Sound: clips loaded from the built-in resources (WAV or OGG) and sources that play them.
// The window build plays through SDL_mixer; headless runs use a device that plays nothing
// but records what was played, so tests can check it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip {
public:
    virtual ~AudioClip() = default;
    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds

protected:
    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

private:
    std::string name_;
    float length_;
};

// What actually makes the sound. One per engine run.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // A clip from the built-in resources ("Sounds/Button"); nullptr when missing.
    virtual std::shared_ptr<AudioClip> Load(const std::string& name) = 0;
    // Plays on a channel of its own; returns a channel id, or -1 when it cannot play. Ids are
    // never reused, so an old id reads as not playing even when its channel plays again.
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsPlaying(int channel) const = 0;

    static AudioDevice& Current();
    static void SetCurrent(AudioDevice* device);
};

// Plays nothing; remembers every play and every stop of a clip still playing, and a clip
// "plays" for its length in engine time.
class RecordingAudioDevice : public AudioDevice {
public:
    struct Played {
        std::string clip;
        float volume;
        bool loop;
        double at;  // engine time
    };
    struct Stopped {
        std::string clip;
        double at;  // engine time
    };
    std::shared_ptr<AudioClip> Load(const std::string& name) override;
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;

    const std::vector<Played>& played() const { return played_; }
    const std::vector<Stopped>& stopped() const { return stopped_; }
    void Clear() {
        played_.clear();
        stopped_.clear();
    }

private:
    struct Channel {
        std::string clip;
        double endsAt;
        bool loop;
        bool stopped;
    };
    std::vector<Played> played_;
    std::vector<Stopped> stopped_;
    std::vector<Channel> channels_;
};

// A component that plays one clip at a time.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    void SetVolume(float v);

protected:
    void OnDestroy() override { Stop(); }
    void OnDeactivate() override { Stop(); }

private:
    int channel_ = -1;
};

}  // namespace engine
