/*
 * Plays clips through one current device, or through a silent one that works out from engine time
 * whether a clip would still be sounding. A source keeps only the channel id its last play
 * returned and reaches the device through it. Stopping forgets the id, so a second stop does
 * nothing.
 */
#include "engine/media/Audio.h"

#include "engine/core/World.h"
#include "engine/media/Resources.h"
#include "engine/media/SoundFile.h"

namespace engine {

namespace {

AudioDevice* g_device = nullptr;

// AudioClip's constructor is protected; this public one lets make_shared build a clip.
class RecordedClip : public AudioClip {
public:
    RecordedClip(std::string name, float length) : AudioClip(std::move(name), length) {}
};

double EngineTime() {
    return World::HasCurrent() ? World::Current().time() : 0.0;
}

}  // namespace

// Without a device of the app's choosing, sounds are only recorded: tests and tools never
// need to set one up.
AudioDevice& AudioDevice::Current() {
    if (g_device) return *g_device;
    static RecordingAudioDevice silent;
    return silent;
}

// The device is not owned and must outlive its use here; nullptr brings the recording device back.
void AudioDevice::SetCurrent(AudioDevice* device) {
    g_device = device;
}

// --- recording device --------------------------------------------------------------

std::shared_ptr<AudioClip> RecordingAudioDevice::Load(const std::string& name) {
    const ResourceStore* resources = Resources::store();
    if (!resources) return nullptr;
    const auto path = resources->Find(name);
    const std::optional<double> length = path ? SoundFileLengthSeconds(*path) : std::nullopt;
    if (!length) return nullptr;
    return std::make_shared<RecordedClip>(name, static_cast<float>(*length));
}

int RecordingAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    const double now = EngineTime();
    played_.push_back({clip.name(), volume, loop, now});
    // The index is the id, and since channels are never removed, no id comes twice. A 1.5 s clip
    // played at 2.0 ends at 3.5: it plays at 3.4 and no longer at 3.5.
    channels_.push_back({clip.name(), now + clip.length(), loop, false});
    return static_cast<int>(channels_.size()) - 1;
}

void RecordingAudioDevice::Stop(int channel) {
    // Also turns away ids out of range, such as -1, and clips that ran out, so only real cuts are
    // recorded.
    if (!IsPlaying(channel)) return;
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    c.stopped = true;
    stopped_.push_back({c.clip, EngineTime()});
}

void RecordingAudioDevice::SetVolume(int, float) {}

bool RecordingAudioDevice::IsPlaying(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return false;
    const Channel& c = channels_[static_cast<std::size_t>(channel)];
    return !c.stopped && (c.loop || EngineTime() < c.endsAt);
}

// --- source ------------------------------------------------------------------------

// A source plays one clip at a time: playing again cuts off what it was playing.
void AudioSource::Play() {
    // Comes before the clip check, so a source without a clip falls silent too.
    Stop();
    if (clip) channel_ = AudioDevice::Current().Play(*clip, volume, loop);
}

void AudioSource::Stop() {
    if (channel_ >= 0) AudioDevice::Current().Stop(channel_);
    channel_ = -1;
}

bool AudioSource::isPlaying() const {
    return channel_ >= 0 && AudioDevice::Current().IsPlaying(channel_);
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (channel_ >= 0) AudioDevice::Current().SetVolume(channel_, v);
}

}  // namespace engine
