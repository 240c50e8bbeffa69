#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace zb {

class MusicStream;

// Sound through SDL_mixer: every playing voice has a mixer channel of its own, and a voice id stays tied to
// one play of one clip (a channel reused by a later sound no longer answers to the old id). Music is a looping
// channel like any other sound, so two music sources can play at once and cross-fade; but music is streamed:
// its channel plays a looping silent chunk whose sound a MusicStream writes as the mixer asks for it, so a
// piece of music costs its compressed file in memory, not its decoded length. A voice longer than
// LongVoiceSeconds is streamed the same way, played once on a silent chunk of its own exact length, so loading
// it costs no decoding (the language popup's greeting would otherwise be decoded whole in the first frame) and
// it ends, plays and reports its length as a decoded clip does.
class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;

    // Ogg clips longer than this are streamed by Load; shorter ones (every card name and line of play) are
    // decoded whole.
    static constexpr double LongVoiceSeconds = 5.0;

    bool IsOpen() const { return open; }
    // Whether any channel plays (or stands paused in the middle of) a sound or the music.
    bool Sounding() const;

    std::shared_ptr<AudioData> Load(const std::string& filePath) override;
    std::shared_ptr<AudioData> LoadStreamed(const std::string& filePath) override;
    float FileLength(const std::string& filePath) override;
    VoiceId Play(const std::shared_ptr<AudioData>& data, const std::string& sourceName, const std::string& label,
                 float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void PauseAll(bool paused) override;

private:
    // A streamed clip for an Ogg file (its `bytes`, read by Load) longer than LongVoiceSeconds; nullptr for any
    // other file.
    std::shared_ptr<AudioData> LoadLongVoice(const std::string& filePath,
                                             const std::shared_ptr<std::vector<unsigned char>>& bytes);
    int ChannelOf(VoiceId voice) const;

    bool open = false;
    int frequency = 0;
    int channels = 0;
    int bytesPerFrame = 0;
    VoiceId nextVoice = 1;
    std::vector<VoiceId> channelVoices;  // the voice each channel plays, noVoice when none
    std::vector<std::shared_ptr<AudioData>> channelData;  // keeps a playing clip alive
    std::vector<std::unique_ptr<MusicStream>> channelStreams;  // the music a channel plays, if any
    std::vector<unsigned char> silence;  // the looping chunk under streamed music
    Mix_Chunk* silentChunk = nullptr;
};

} // namespace zb
