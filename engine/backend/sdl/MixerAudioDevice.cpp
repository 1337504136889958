/*
 * Plays clips through SDL_mixer and hands out a play id for each start. Load measures a clip's
 * length and keeps a weak reference to it; Play decodes or opens it on first use, starts it and
 * records the new id against the channel or the music. Stop, SetVolume and IsPlaying look the id
 * up there, so an id whose place a later sound has taken no longer matches and does nothing.
 */
#include "engine/backend/sdl/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/media/Resources.h"
#include "engine/media/SoundFile.h"

namespace engine::sdl {

namespace {
// Clamps first, then rounds onto SDL_mixer's 0 to 128 scale: 0.5 gives 64, and 1.7 gives 128.
int MixerVolume(float v) {
    return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME));
}
}  // namespace

// A clip is read from its file when it first plays: a sound never played costs nothing.
class MixerAudioDevice::Clip : public AudioClip {
public:
    Clip(std::string name, float length, std::filesystem::path file)
        : AudioClip(std::move(name), length), file_(std::move(file)) {}
    ~Clip() override { Release(); }

    // Decodes a short clip into memory, or opens a long one to stream; whether it can play.
    bool Prepare() {
        if (chunk || music) return true;
        SDL_RWops* rw = SDL_RWFromFile(file_.c_str(), "rb");
        if (!rw) return false;
        // A clip of exactly kStreamAbove seconds is still decoded whole. The 1 passed to either
        // loader makes it close `rw`, even when loading fails.
        if (length() > kStreamAbove)
            music = Mix_LoadMUS_RW(rw, 1);
        else
            chunk = Mix_LoadWAV_RW(rw, 1);
        return chunk || music;
    }

    // Nulling both pointers makes a second call harmless: the device's destructor releases clips
    // that others still own, and their own destructor comes here again later.
    void Release() {
        if (chunk) Mix_FreeChunk(chunk);
        if (music) Mix_FreeMusic(music);
        chunk = nullptr;
        music = nullptr;
    }

    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;  // reads its file as it plays

private:
    std::filesystem::path file_;
};

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied out before the shutdown call below, which could replace SDL's error text.
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice);
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Chunks and music must be freed while the mixer is still open, though callers may hold their
    // clips longer.
    for (auto& weak : clips_)
        if (auto clip = weak.lock()) clip->Release();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> MixerAudioDevice::Load(const std::string& name) {
    const ResourceStore* resources = Resources::store();
    if (!resources) return nullptr;
    const auto path = resources->Find(name);
    const std::optional<double> length = path ? SoundFileLengthSeconds(*path) : std::nullopt;
    if (!length) return nullptr;
    auto clip = std::make_shared<Clip>(name, static_cast<float>(*length), *path);
    // Drops entries for clips nobody holds any more, so the list does not grow with every load.
    std::erase_if(clips_, [](const auto& w) { return w.expired(); });
    clips_.push_back(clip);
    return clip;
}

int MixerAudioDevice::Play(const AudioClip& audioClip, float volume, bool loop) {
    // Only this device's clips come here; preparing one changes nothing its users see.
    auto* clip = const_cast<Clip*>(dynamic_cast<const Clip*>(&audioClip));
    if (!clip || !clip->Prepare()) return -1;
    const int id = nextPlay_++;
    if (clip->music) {
        Mix_VolumeMusic(MixerVolume(volume));
        // The loop counts differ: music takes 1 to play once, a channel takes 0; -1 repeats either
        // without end.
        if (Mix_PlayMusic(clip->music, loop ? -1 : 1) != 0) return -1;
        playOnMusic_ = id;
        return id;
    }
    const int channel = Mix_PlayChannel(-1, clip->chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return -1;
    // The channel is known only once the mixer has picked it, and it keeps its last volume, so
    // each play sets its own.
    Mix_Volume(channel, MixerVolume(volume));
    playOnChannel_[static_cast<std::size_t>(channel)] = id;
    return id;
}

int MixerAudioDevice::ChannelOf(int playId) const {
    if (playId < 0) return -2;
    if (playId == playOnMusic_) return kMusic;
    auto it = std::find(playOnChannel_.begin(), playOnChannel_.end(), playId);
    // -2 means the id sounds nowhere; -1 is taken by kMusic.
    return it == playOnChannel_.end() ? -2 : static_cast<int>(it - playOnChannel_.begin());
}

void MixerAudioDevice::Stop(int playId) {
    const int channel = ChannelOf(playId);
    if (channel == kMusic)
        Mix_HaltMusic();
    else if (channel >= 0)
        Mix_HaltChannel(channel);
}

void MixerAudioDevice::SetVolume(int playId, float volume) {
    const int channel = ChannelOf(playId);
    if (channel == kMusic)
        Mix_VolumeMusic(MixerVolume(volume));
    else if (channel >= 0)
        Mix_Volume(channel, MixerVolume(volume));
}

bool MixerAudioDevice::IsPlaying(int playId) const {
    const int channel = ChannelOf(playId);
    if (channel == kMusic) return Mix_PlayingMusic() != 0;
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine::sdl
