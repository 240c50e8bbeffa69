#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "platform/common/SdlAudioDevice.h"

namespace zb {

// Sound on the page. The music (what the audio sources load streamed) is played by the browser itself
// (pre.js, Module.zbPage.melody: each piece decoded once, looping in the browser's own audio graph, a gain for
// its volume), and every other sound by the desktop's mixer (SdlAudioDevice) through the page's calls for
// sound. Those calls keep the browser busy many times a second, silence or not; so once no sound has played
// on the mixer for QuietSeconds, and while the page is hidden, the mixer's audio is suspended, and it is
// resumed in the call that starts the next sound (the line is mixed from its first sample as soon as the
// browser plays again). The melody's own audio runs only while a piece plays on a shown page. Before the first
// touch the browser holds both (its autoplay rule) and the page leaves them be. A piece the browser cannot
// decode plays through the mixer, as on the desktop.
class WebAudioDevice : public AudioDevice {
public:
    // No sound on the mixer for this long lets its audio rest: longer than the pauses between a child's
    // touches and the game's answers, so a game in play never waits for its sound to come back.
    static constexpr double QuietSeconds = 10.0;

    explicit WebAudioDevice(std::unique_ptr<SdlAudioDevice> mixer);
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;
    ~WebAudioDevice() override;

    std::shared_ptr<AudioData> Load(const std::string& filePath) override { return mixer->Load(filePath); }
    // Music: played by the browser where it has Web Audio, else streamed by the mixer.
    std::shared_ptr<AudioData> LoadStreamed(const std::string& filePath) override;
    float FileLength(const std::string& filePath) override { return mixer->FileLength(filePath); }
    VoiceId Play(const std::shared_ptr<AudioData>& data, const std::string& channel, const std::string& label,
                 float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    // A piece of music plays until it is stopped.
    bool IsPlaying(VoiceId voice) const override;
    // The page hidden: sound paused and the browser's audio suspended, the melody's too; shown again: each
    // resumes if it was sounding.
    void PauseAll(bool paused) override;

    // Once a second while the browser's audio runs: counts the quiet and suspends it after QuietSeconds.
    void Listen();
    // The page could not decode this voice's piece: it plays through the mixer from now on.
    void MelodyFailed(VoiceId voice);

private:
    // Music voices have ids of their own, apart from the mixer's (which count up from 1).
    static constexpr VoiceId FirstMelodyVoice = 1 << 30;
    struct Melody {
        std::shared_ptr<AudioData> data;  // a PageMelody
        std::string channel;
        std::string label;
        float volume = 1.0f;
        bool onMixer = false;  // the browser could not decode it: the mixer plays it
        VoiceId mixerVoice = noVoice;
    };

    VoiceId PlayOnMixer(const std::shared_ptr<AudioData>& data, const std::string& channel, const std::string& label,
                        float volume, bool loop);
    VoiceId MixerVoiceOf(VoiceId voice) const;
    void Suspend();
    void Resume();
    void ListenSoon();

    std::unique_ptr<SdlAudioDevice> mixer;
    std::map<VoiceId, Melody> melodies;
    VoiceId nextMelody = FirstMelodyVoice;
    bool suspended = false;  // by us (not the browser's autoplay rule)
    bool paused = false;
    double quietSeconds = 0;
    long timer = 0;
};

} // namespace zb
