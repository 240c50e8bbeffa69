#pragma once
#include <memory>
#include <string>

namespace zb {

// Decoded sound data owned by the backend.
class AudioData {
public:
    virtual ~AudioData() = default;
    virtual float LengthSeconds() const = 0;
};

// What the engine asks of a backend's sound output. One voice per playing audio source.
class AudioDevice {
public:
    using VoiceId = int;
    static constexpr VoiceId noVoice = -1;

    virtual ~AudioDevice() = default;
    // Loads a sound file from disk (Ogg Vorbis or WAV); nullptr when it cannot.
    virtual std::shared_ptr<AudioData> Load(const std::string& filePath) = 0;
    // Loads a long looping sound (music) to be decoded while it plays rather than all at once; a backend that
    // cannot stream loads it whole.
    virtual std::shared_ptr<AudioData> LoadStreamed(const std::string& filePath) { return Load(filePath); }
    // The playing time of a sound file in seconds, from its header, without decoding it; negative when it
    // cannot be read.
    virtual float FileLength(const std::string& filePath) = 0;
    // Starts playing from the beginning. `channel` names who plays it (the audio source's element) and `label`
    // is the clip's resource path; both are for the headless recording and for messages.
    virtual VoiceId Play(const std::shared_ptr<AudioData>& data, const std::string& channel, const std::string& label,
                         float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void PauseAll(bool paused) = 0;
};

} // namespace zb
