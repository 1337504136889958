#pragma once
// An audio device that tells what it does: every play, and every stop of a sound still
// playing, of the device it wraps becomes a line of a text file, with the engine's time:
//
//   12.350 play Music/Morning_Light loop
//   12.400 play Sounds/Button
//   14.100 stop Music/Morning_Light
//
// For runs in a real window, where a person or a test cannot otherwise see what sounded.
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/media/Audio.h"

namespace engine {

class SoundLog : public AudioDevice {
public:
    // Nothing when `file` cannot be written.
    static std::unique_ptr<SoundLog> Open(AudioDevice& device, const std::filesystem::path& file);
    ~SoundLog() override;

    std::shared_ptr<AudioClip> Load(const std::string& name) override { return device_.Load(name); }
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override { device_.SetVolume(channel, volume); }
    bool IsPlaying(int channel) const override { return device_.IsPlaying(channel); }

private:
    SoundLog(AudioDevice& device, std::FILE* file) : device_(device), file_(file) {}
    void Line(const char* what, const std::string& clip, bool loop);

    AudioDevice& device_;
    std::FILE* file_;
    std::map<int, std::string> clips_;  // by channel, while it may still play
};

}  // namespace engine
