#include "platform/common/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"
#include "platform/common/MusicStream.h"
#include "platform/common/FileBytes.h"
#include "platform/common/SoundFileLength.h"

namespace zb {

namespace {

constexpr int channelCount = 32;
// Every voice, effect and piece of music of the content is made at this rate, in one channel.
constexpr int clipRate = 22050;
constexpr int clipChannels = 1;

class MixerClip : public AudioData {
public:
    MixerClip(Mix_Chunk* chunk, float length) : chunk(chunk), length(length) {}
    MixerClip(const MixerClip&) = delete;
    MixerClip& operator=(const MixerClip&) = delete;
    ~MixerClip() override { Mix_FreeChunk(chunk); }
    float LengthSeconds() const override { return length; }
    Mix_Chunk* Chunk() const { return chunk; }

private:
    Mix_Chunk* chunk;
    float length;
};

// Music kept compressed: the Ogg file's bytes, decoded by a MusicStream while it plays.
class StreamedClip : public AudioData {
public:
    StreamedClip(std::shared_ptr<const std::vector<unsigned char>> bytes, float length)
        : Bytes(std::move(bytes)), length(length) {}
    StreamedClip(const StreamedClip&) = delete;
    StreamedClip& operator=(const StreamedClip&) = delete;
    ~StreamedClip() override {
        if (OnceChunk != nullptr) {
            Mix_FreeChunk(OnceChunk);  // the chunk only: its bytes are `onceSilence`
            std::free(onceSilence);
        }
    }
    float LengthSeconds() const override { return length; }

    // A long voice: played once, on a silent chunk exactly as long as the voice (`frames` of the mixer's
    // `bytesPerFrame`), so its channel ends with the voice's last sample, as a decoded clip's does. calloc
    // gives the zeros without writing them.
    bool MakeOnceChunk(size_t frames, int bytesPerFrame) {
        size_t size = frames * static_cast<size_t>(bytesPerFrame);
        onceSilence = static_cast<unsigned char*>(std::calloc(std::max<size_t>(size, 1), 1));
        OnceChunk = onceSilence != nullptr ? Mix_QuickLoad_RAW(onceSilence, static_cast<Uint32>(size)) : nullptr;
        return OnceChunk != nullptr;
    }

    const std::shared_ptr<const std::vector<unsigned char>> Bytes;
    Mix_Chunk* OnceChunk = nullptr;  // a long voice's; music has none (it loops on the device's silent chunk)

private:
    float length;
    unsigned char* onceSilence = nullptr;
};

// The whole file; empty when it cannot be read.
std::shared_ptr<std::vector<unsigned char>> ReadWhole(const std::string& filePath) {
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    if (!FileBytes::Read(filePath, *bytes)) {
        bytes->clear();
    }
    return bytes;
}

// The mixer's effect hook on a music channel: the channel's silence becomes the music.
void StreamInto(int /*channel*/, void* stream, int length, void* music) {
    static_cast<MusicStream*>(music)->Fill(static_cast<unsigned char*>(stream), length);
}

int ToMixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

} // namespace

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("sound: no audio: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    // The mixer runs at the rate and in the one channel the clips are made in, so loading a clip only decodes it
    // (no resampling or channel copying on the way to the speaker's format: SDL converts the finished mix
    // instead). A device that cannot take that is opened at whatever it offers.
    if (Mix_OpenAudioDevice(clipRate, AUDIO_S16SYS, clipChannels, 512, nullptr, 0) == 0 ||
        Mix_OpenAudioDevice(clipRate, AUDIO_S16SYS, clipChannels, 512, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE) == 0) {
        open = true;
    }
    if (!open) {
        Log::Error(std::string("sound: cannot open the audio device: ") + Mix_GetError());
        return;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    Mix_AllocateChannels(channelCount);
    channelVoices.assign(channelCount, noVoice);
    channelData.resize(channelCount);
    channelStreams.resize(channelCount);
    silence.assign(static_cast<size_t>(frequency / 20) * std::max(bytesPerFrame, 1), 0);
    silentChunk = Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size()));
}

SdlAudioDevice::~SdlAudioDevice() {
    if (open) {
        Mix_HaltChannel(-1);
        channelData.clear();
        channelStreams.clear();
        Mix_CloseAudio();
        if (silentChunk != nullptr) {
            Mix_FreeChunk(silentChunk);  // the chunk only: its bytes are `silence`
        }
        Mix_Quit();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioData> SdlAudioDevice::Load(const std::string& filePath) {
    if (!open) {
        return nullptr;
    }
    // The file is read once: timed from its pages, then streamed or decoded from memory.
    auto bytes = ReadWhole(filePath);
    if (bytes->empty()) {
        Log::Error("sound: cannot read " + filePath);
        return nullptr;
    }
    if (auto voice = LoadLongVoice(filePath, bytes)) {
        return voice;
    }
    SDL_RWops* memory = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    Mix_Chunk* chunk = memory != nullptr ? Mix_LoadWAV_RW(memory, 1) : nullptr;
    if (chunk == nullptr) {
        Log::Error("sound: cannot read " + filePath + ": " + Mix_GetError());
        return nullptr;
    }
    float length = bytesPerFrame > 0 && frequency > 0
                       ? static_cast<float>(static_cast<double>(chunk->alen) / bytesPerFrame / frequency)
                       : 0.0f;
    return std::make_shared<MixerClip>(chunk, length);
}

float SdlAudioDevice::FileLength(const std::string& filePath) {
    return static_cast<float>(SoundFileLength::Seconds(filePath));
}

std::shared_ptr<AudioData> SdlAudioDevice::LoadLongVoice(const std::string& filePath,
                                                         const std::shared_ptr<std::vector<unsigned char>>& bytes) {
    const bool ogg = filePath.size() > 4 && filePath.compare(filePath.size() - 4, 4, ".ogg") == 0;
    const std::string_view pages(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    double length = ogg ? SoundFileLength::OggPageSeconds(pages) : -1;
    if (length <= LongVoiceSeconds) {
        return nullptr;
    }
    if (!MusicStream(bytes, frequency, channels, false).IsOpen()) {
        return nullptr;  // decoded whole instead, or told apart there
    }
    auto voice = std::make_shared<StreamedClip>(bytes, static_cast<float>(length));
    if (!voice->MakeOnceChunk(static_cast<size_t>(std::llround(length * frequency)), bytesPerFrame)) {
        return nullptr;
    }
    return voice;
}

std::shared_ptr<AudioData> SdlAudioDevice::LoadStreamed(const std::string& filePath) {
    if (!open || silentChunk == nullptr) {
        return nullptr;
    }
    auto bytes = ReadWhole(filePath);
    // Timed from the pages just read (the file is not read again), else as any sound file is.
    double length = SoundFileLength::OggPageSeconds(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (length < 0) {
        length = SoundFileLength::Seconds(filePath);
    }
    if (bytes->empty() || length < 0 || !MusicStream(bytes, frequency, channels).IsOpen()) {
        Log::Error("sound: cannot read " + filePath + " as music");
        return nullptr;
    }
    return std::make_shared<StreamedClip>(std::move(bytes), static_cast<float>(length));
}

AudioDevice::VoiceId SdlAudioDevice::Play(const std::shared_ptr<AudioData>& data, const std::string& sourceName,
                                          const std::string& label, float volume, bool loop) {
    auto* clip = dynamic_cast<MixerClip*>(data.get());
    auto* streamed = dynamic_cast<StreamedClip*>(data.get());
    if (!open || (clip == nullptr && streamed == nullptr)) {
        return noVoice;
    }
    std::unique_ptr<MusicStream> music;
    Mix_Chunk* chunk = clip != nullptr ? clip->Chunk() : silentChunk;
    if (streamed != nullptr) {
        if (streamed->OnceChunk != nullptr) {
            chunk = streamed->OnceChunk;  // a long voice: as long as its silent chunk, looped only if asked
        } else {
            loop = true;  // music plays until it is stopped
        }
        music = std::make_unique<MusicStream>(streamed->Bytes, frequency, channels, loop);
        if (!music->IsOpen()) {
            return noVoice;
        }
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: make room rather than stay silent.
        Mix_AllocateChannels(static_cast<int>(channelVoices.size()) * 2);
        channelVoices.resize(channelVoices.size() * 2, noVoice);
        channelData.resize(channelVoices.size());
        channelStreams.resize(channelVoices.size());
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            Log::Error("sound: cannot play " + label + " on " + sourceName + ": " + Mix_GetError());
            return noVoice;
        }
    }
    Mix_Volume(channel, ToMixerVolume(volume));
    // A free channel has no effect left (the mixer drops them when a channel ends), so its old stream can go.
    channelStreams[channel] = std::move(music);
    if (channelStreams[channel] && Mix_RegisterEffect(channel, StreamInto, nullptr, channelStreams[channel].get()) == 0) {
        Log::Error("sound: cannot stream " + label + " on " + sourceName + ": " + Mix_GetError());
    }
    VoiceId voice = nextVoice++;
    channelVoices[channel] = voice;
    channelData[channel] = data;
    return voice;
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const {
    if (voice == noVoice) {
        return -1;
    }
    auto found = std::find(channelVoices.begin(), channelVoices.end(), voice);
    return found == channelVoices.end() ? -1 : static_cast<int>(found - channelVoices.begin());
}

void SdlAudioDevice::Stop(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);  // also ends the channel's stream effect, so its stream can go
        channelVoices[channel] = noVoice;
        channelData[channel].reset();
        channelStreams[channel].reset();
    }
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_Volume(channel, ToMixerVolume(volume));
    }
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

bool SdlAudioDevice::Sounding() const { return open && Mix_Playing(-1) > 0; }

void SdlAudioDevice::PauseAll(bool paused) {
    if (!open) {
        return;
    }
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

} // namespace zb
