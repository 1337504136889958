/*
 * Passes each call on to a wrapped audio device and logs plays and cut-off sounds, remembering
 * each channel's clip name because Stop receives only a number.
 */
#include "engine/media/SoundLog.h"

#include "engine/core/World.h"

namespace engine {

std::unique_ptr<SoundLog> SoundLog::Open(AudioDevice& device, const std::filesystem::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) return nullptr;
    return std::unique_ptr<SoundLog>(new SoundLog(device, f));
}

SoundLog::~SoundLog() {
    std::fclose(file_);
}

int SoundLog::Play(const AudioClip& clip, float volume, bool loop) {
    const int channel = device_.Play(clip, volume, loop);
    // A negative channel means nothing started, so nothing is logged.
    if (channel >= 0) {
        clips_[channel] = clip.name();
        Line("play", clip.name(), loop);
    }
    return channel;
}

void SoundLog::Stop(int channel) {
    // Asked before stopping, while the answer still tells a cut-off sound from one that ended by
    // itself, which is forgotten without a line.
    const bool playing = device_.IsPlaying(channel);
    device_.Stop(channel);
    if (auto it = clips_.find(channel); it != clips_.end()) {
        if (playing) Line("stop", it->second, false);
        clips_.erase(it);
    }
}

void SoundLog::Line(const char* what, const std::string& clip, bool loop) {
    const double now = World::HasCurrent() ? World::Current().time() : 0.0;
    std::fprintf(file_, "%.3f %s %s%s\n", now, what, clip.c_str(), loop ? " loop" : "");
    std::fflush(file_);  // a run killed midway keeps what it played
}

}  // namespace engine
