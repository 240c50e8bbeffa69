/*
 * Stands in for a sound card by bookkeeping alone. Load keeps just a clip's length; Play turns it
 * into a timed entry in the voice table and a line in the play log. IsPlaying compares that entry
 * with the clock, so no voice needs an update call, and TakePlays empties the log.
 */
#include "platform/common/RecordingAudioDevice.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/common/SoundFileLength.h"

namespace zb {

namespace {

class RecordedClip : public AudioData {
public:
    explicit RecordedClip(float length) : length(length) {}
    float LengthSeconds() const override { return length; }

private:
    float length;
};

constexpr size_t maxPendingPlays = 10000;

} // namespace

std::shared_ptr<AudioData> RecordingAudioDevice::Load(const std::string& filePath) {
    double seconds = SoundFileLength::Seconds(filePath);
    if (seconds < 0) {
        Log::Error("sound: cannot read " + filePath);
        return nullptr;
    }
    return std::make_shared<RecordedClip>(static_cast<float>(seconds));
}

// An unreadable file gives a negative length here, with no log entry, where Load logs it and
// returns null.
float RecordingAudioDevice::FileLength(const std::string& filePath) {
    return static_cast<float>(SoundFileLength::Seconds(filePath));
}

AudioDevice::VoiceId RecordingAudioDevice::Play(const std::shared_ptr<AudioData>& data, const std::string& channel,
                                                const std::string& label, float volume, bool loop) {
    if (!data) {
        return noVoice;
    }
    // Voices that have ended are forgotten, so a long session keeps a small table.
    std::erase_if(voices, [this](const auto& entry) { return !IsPlaying(entry.first); });
    VoiceId id = nextVoice++;
    voices[id] = Voice{Time::PreciseTime(), data->LengthSeconds(), loop, std::clamp(volume, 0.0f, 1.0f)};
    // If nobody collects the log, it stays bounded: at 10000 entries the oldest 5000 go, leaving
    // 5001 after this play.
    if (plays.size() >= maxPendingPlays) {
        plays.erase(plays.begin(), plays.begin() + maxPendingPlays / 2);
    }
    plays.push_back(channel.empty() ? label : channel + " " + label);
    return id;
}

void RecordingAudioDevice::Stop(VoiceId voice) { voices.erase(voice); }

void RecordingAudioDevice::SetVolume(VoiceId voice, float volume) {
    auto found = voices.find(voice);
    if (found != voices.end()) {
        found->second.volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

bool RecordingAudioDevice::IsPlaying(VoiceId voice) const {
    auto found = voices.find(voice);
    if (found == voices.end()) {
        return false;
    }
    const Voice& v = found->second;
    // A clip of 2.5 seconds started at 10.0 plays until the clock reaches 12.5; a looping one
    // until Stop erases it.
    return v.loop || Time::PreciseTime() < v.startedAt + v.length;
}

// Voices keep ageing by the clock whatever is passed.
void RecordingAudioDevice::PauseAll(bool /*paused*/) {}

std::vector<std::string> RecordingAudioDevice::TakePlays() {
    std::vector<std::string> taken;
    taken.swap(plays);
    return taken;
}

// An ended voice still reports its volume until the next successful Play sweeps it out, then 0.
float RecordingAudioDevice::VolumeOf(VoiceId voice) const {
    auto found = voices.find(voice);
    return found == voices.end() ? 0.0f : found->second.volume;
}

} // namespace zb
