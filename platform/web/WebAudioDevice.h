#pragma once
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "platform/common/SdlAudioDevice.h"

namespace zb {

// Sound on the page: the desktop's mixer (SdlAudioDevice), with the browser's audio output resting while
// nothing sounds. While it runs, the browser calls the page for sound many times a second and keeps its audio
// service busy, silence or not; so once no sound and no music has played for QuietSeconds, and while the page
// is hidden, the browser's audio is suspended, and it is resumed in the call that starts the next sound (the
// line is mixed from its first sample as soon as the browser plays again). Before the first touch the browser
// holds the audio itself (its autoplay rule) and the page leaves it be.
class WebAudioDevice : public AudioDevice {
public:
    // Nothing heard for this long lets the browser's audio rest: longer than the pauses between a child's
    // touches and the game's answers, so a game in play never waits for its sound to come back.
    static constexpr double QuietSeconds = 10.0;

    explicit WebAudioDevice(std::unique_ptr<SdlAudioDevice> mixer);
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;
    ~WebAudioDevice() override;

    std::shared_ptr<AudioData> Load(const std::string& filePath) override { return mixer->Load(filePath); }
    std::shared_ptr<AudioData> LoadStreamed(const std::string& filePath) override {
        return mixer->LoadStreamed(filePath);
    }
    float FileLength(const std::string& filePath) override { return mixer->FileLength(filePath); }
    VoiceId Play(const std::shared_ptr<AudioData>& data, const std::string& channel, const std::string& label,
                 float volume, bool loop) override;
    void Stop(VoiceId voice) override { mixer->Stop(voice); }
    void SetVolume(VoiceId voice, float volume) override { mixer->SetVolume(voice, volume); }
    bool IsPlaying(VoiceId voice) const override { return mixer->IsPlaying(voice); }
    // The page hidden: sound paused and the browser's audio suspended; shown again: it resumes if anything was
    // sounding.
    void PauseAll(bool paused) override;

    // Once a second while the browser's audio runs: counts the quiet and suspends it after QuietSeconds.
    void Listen();

private:
    void Suspend();
    void Resume();
    void ListenSoon();

    std::unique_ptr<SdlAudioDevice> mixer;
    bool suspended = false;  // by us (not the browser's autoplay rule)
    bool paused = false;
    double quietSeconds = 0;
    long timer = 0;
};

} // namespace zb
