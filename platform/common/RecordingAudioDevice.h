#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace zb {

// The silent sound device of headless runs, and of the window when no sound card opens: nothing is heard,
// every Play is recorded. Clips still know their real length (read from the file) because the game times its
// waits by them, and a voice counts as playing until that length has passed in simulated time.
class RecordingAudioDevice : public AudioDevice {
public:
    std::shared_ptr<AudioData> Load(const std::string& filePath) override;
    float FileLength(const std::string& filePath) override;
    VoiceId Play(const std::shared_ptr<AudioData>& data, const std::string& channel, const std::string& label,
                 float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void PauseAll(bool paused) override;

    // The sounds started since the last call, oldest first, each "channel label" (the label alone when the
    // player gave no channel).
    std::vector<std::string> TakePlays();
    float VolumeOf(VoiceId voice) const;

private:
    struct Voice {
        double startedAt = 0;
        double length = 0;
        bool loop = false;
        float volume = 1;
    };
    std::map<VoiceId, Voice> voices;
    std::vector<std::string> plays;
    VoiceId nextVoice = 1;
};

} // namespace zb
