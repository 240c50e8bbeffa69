#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include "platform/common/MusicStream.h"
#include "platform/common/SdlAudioDevice.h"
#include "support/TempFolder.h"

using namespace zb;

namespace {

// A short mono recording of the built content.
const std::string musicFile = std::string(ZB_RESOURCES_DIR) + "/Audio/Effects/Spell1.ogg";

std::shared_ptr<std::vector<unsigned char>> Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::make_shared<std::vector<unsigned char>>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
}

// The file's samples as the Vorbis library decodes them, and its rate.
std::vector<int16_t> Decoded(const std::string& file, int& rate) {
    OggVorbis_File vf;
    std::vector<int16_t> samples;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        return samples;
    }
    rate = static_cast<int>(ov_info(&vf, -1)->rate);
    char buffer[4096];
    int section = 0;
    long got;
    while ((got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
        auto* s = reinterpret_cast<int16_t*>(buffer);
        samples.insert(samples.end(), s, s + got / 2);
    }
    ov_clear(&vf);
    return samples;
}

// Every sample the mixer sends to the speaker, taken from its finished mix.
struct Heard {
    std::mutex lock;
    std::vector<int16_t> samples;
    static void Take(void* self, Uint8* stream, int length) {
        auto* heard = static_cast<Heard*>(self);
        std::lock_guard<std::mutex> hold(heard->lock);
        auto* s = reinterpret_cast<const int16_t*>(stream);
        heard->samples.insert(heard->samples.end(), s, s + length / 2);
    }
};

} // namespace

// Music as the mixer hears it: every sample of the file in both channels, then from the start again (the
// second time round and later from the sound kept of the first), in pieces of whatever size the mixer asks for.
TEST(MusicStream, GivesTheFileInBothChannelsAndLoops) {
    int rate = 0;
    std::vector<int16_t> mono = Decoded(musicFile, rate);
    ASSERT_GT(mono.size(), 1000u) << musicFile;
    MusicStream stream(Bytes(musicFile), rate, 2);  // the mixer runs at the clips' rate
    ASSERT_TRUE(stream.IsOpen());
    const size_t frames = mono.size() * 3 + 300;
    std::vector<int16_t> out(frames * 2);
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    size_t done = 0;
    for (int piece : {4, 1024, 700, 4096}) {  // bytes
        for (; done + piece <= out.size() * 2; done += piece) {
            stream.Fill(bytes + done, piece);
        }
    }
    stream.Fill(bytes + done, static_cast<int>(out.size() * 2 - done));
    for (size_t frame = 0; frame < frames; ++frame) {
        int16_t expected = mono[frame % mono.size()];
        ASSERT_EQ(out[frame * 2], expected) << "left, frame " << frame;
        ASSERT_EQ(out[frame * 2 + 1], expected) << "right, frame " << frame;
    }
}

TEST(MusicStream, AFileThatIsNoOggIsClosedAndSilent) {
    auto junk = std::make_shared<std::vector<unsigned char>>(5000, 'x');
    MusicStream stream(junk, 22050, 2);
    EXPECT_FALSE(stream.IsOpen());
    std::vector<unsigned char> out(64, 7);
    stream.Fill(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(out, std::vector<unsigned char>(64, 0));
}

// A long voice streamed: the file's samples once, then silence however much more the mixer asks for.
TEST(MusicStream, PlayedOnceGivesTheFileThenSilence) {
    int rate = 0;
    std::vector<int16_t> mono = Decoded(musicFile, rate);
    ASSERT_GT(mono.size(), 1000u) << musicFile;
    MusicStream stream(Bytes(musicFile), rate, 1, false);
    ASSERT_TRUE(stream.IsOpen());
    std::vector<int16_t> out(mono.size() * 2 + 123, 7);
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    const size_t total = out.size() * 2;
    for (size_t done = 0; done < total; done += 1000) {
        stream.Fill(bytes + done, static_cast<int>(std::min<size_t>(1000, total - done)));
    }
    for (size_t frame = 0; frame < out.size(); ++frame) {
        ASSERT_EQ(out[frame], frame < mono.size() ? mono[frame] : int16_t{0}) << "frame " << frame;
    }
}

// A voice longer than a few seconds is streamed, not decoded at load (the language popup's greeting is
// loaded in the first frame): it still reports the length a decoded clip has, the speaker hears every
// sample of it once, and its channel ends by itself after the voice.
TEST(SdlAudioDevice, ALongVoiceIsStreamedPlaysOnceAndEnds) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempFolder folder;
    const std::string file = folder / "long.ogg";
    const std::string sox = "sox -q -n -r 22050 -c 1 '" + file + "' synth " +
                            std::to_string(SdlAudioDevice::LongVoiceSeconds + 0.4) + " sine 440";
    ASSERT_EQ(std::system(sox.c_str()), 0) << "sox makes the voice";
    int rate = 0;
    const std::vector<int16_t> voice = Decoded(file, rate);
    ASSERT_GT(voice.size(), 22050u * 5);

    SdlAudioDevice device;
    ASSERT_TRUE(device.IsOpen());
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    ASSERT_EQ(frequency, 22050);
    ASSERT_EQ(channels, 1);

    auto clip = device.Load(file);
    ASSERT_NE(clip, nullptr);
    Mix_Chunk* whole = Mix_LoadWAV(file.c_str());  // what decoding it all gives
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->alen, voice.size() * 2);
    EXPECT_FLOAT_EQ(clip->LengthSeconds(), static_cast<float>(static_cast<double>(voice.size()) / 22050));
    Mix_FreeChunk(whole);

    Heard heard;
    Mix_SetPostMix(&Heard::Take, &heard);
    AudioDevice::VoiceId playing = device.Play(clip, "BeeAS", "long", 1.0f, false);
    ASSERT_NE(playing, AudioDevice::noVoice);
    EXPECT_TRUE(device.IsPlaying(playing));
    // The dummy driver mixes in real time: the voice takes its length. The wait only guards against a hang.
    for (int waited = 0; device.IsPlaying(playing) && waited < 60000; waited += 20) {
        SDL_Delay(20);
    }
    EXPECT_FALSE(device.IsPlaying(playing));
    EXPECT_FALSE(device.Sounding());
    Mix_SetPostMix(nullptr, nullptr);

    std::lock_guard<std::mutex> hold(heard.lock);
    size_t firstSound = 0;
    while (firstSound < voice.size() && voice[firstSound] == 0) {
        ++firstSound;
    }
    size_t heardFirst = 0;
    while (heardFirst < heard.samples.size() && heard.samples[heardFirst] == 0) {
        ++heardFirst;
    }
    ASSERT_GE(heardFirst, firstSound);
    const size_t start = heardFirst - firstSound;
    ASSERT_GE(heard.samples.size(), start + voice.size());
    for (size_t i = 0; i < heard.samples.size() - start; ++i) {
        ASSERT_EQ(heard.samples[start + i], i < voice.size() ? voice[i] : int16_t{0}) << "sample " << i;
    }
}
