/*
 * Checks the reading of clip lengths from sound files and a recording audio device that plays
 * against simulated time. WAV files are put together byte by byte and Ogg files come from sox, so
 * the expected lengths are known beforehand. The device test loads such a clip, starts it in
 * several ways and moves the clock past its end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Time.h"
#include "platform/common/SoundFileLength.h"
#include "platform/common/RecordingAudioDevice.h"
#include "support/TempFolder.h"

using namespace zb;

namespace {

// Appends the low byte first, as WAV files need: 12000 is 0x2EE0 and becomes E0 2E 00 00.
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        s += static_cast<char>((v >> (8 * i)) & 0xff);
    }
}
void Put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}

// A mono 16-bit WAV of the given number of samples, with an extra chunk before the data.
std::string Wav(uint32_t rate, uint32_t samples) {
    std::string s = "RIFF";
    // The size counts what follows it: 4 for WAVE, 24 for the format chunk, 12 for the padded
    // extra chunk, 8 for the data header, then two bytes a sample. 12000 samples give 24048.
    Put32(s, 4 + 24 + 12 + 8 + samples * 2);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, 1);
    Put32(s, rate);
    Put32(s, rate * 2);
    Put16(s, 2);
    Put16(s, 16);
    s += "LIST";
    // A chunk's own size leaves out the padding byte, so it says 3 although four bytes follow.
    Put32(s, 3);
    s += "abc";
    s += '\0';  // odd chunks are padded
    s += "data";
    Put32(s, samples * 2);
    s += std::string(samples * 2, '\0');
    return s;
}

// A real Ogg Vorbis file of a sine tone, made by sox (which the content build uses too).
bool MakeOgg(const std::string& path, int rate, double seconds) {
    std::string command = "sox -q -n -r " + std::to_string(rate) + " -c 1 '" + path + "' synth " +
                          std::to_string(seconds) + " sine 440";
    // A missing sox also gives a nonzero status, which stops the test at its assertion.
    return std::system(command.c_str()) == 0;
}

} // namespace

TEST(SoundFileLength, ReadsWavAndOggLengths) {
    TempFolder folder;
    // 12000 samples at 8000 a second last 1.5 seconds.
    folder.Write("a.wav", Wav(8000, 12000));
    ASSERT_TRUE(MakeOgg(folder / "b.ogg", 22050, 2.0)) << "sox makes the Ogg clip";
    ASSERT_TRUE(MakeOgg(folder / "e.ogg", 44100, 0.75));
    folder.Write("c.ogg", "OggS but nothing else");
    folder.Write("d.txt", "hello");
    folder.Write("f.wav", "RIFF\x04\0\0\0WAVE");
    EXPECT_DOUBLE_EQ(SoundFileLength::Seconds(folder / "a.wav"), 1.5);
    EXPECT_DOUBLE_EQ(SoundFileLength::Seconds(folder / "b.ogg"), 2.0);
    EXPECT_DOUBLE_EQ(SoundFileLength::Seconds(folder / "e.ogg"), 0.75);
    // A negative length stands for a file that is missing or cannot be measured.
    EXPECT_LT(SoundFileLength::Seconds(folder / "c.ogg"), 0);
    EXPECT_LT(SoundFileLength::Seconds(folder / "d.txt"), 0);
    EXPECT_LT(SoundFileLength::Seconds(folder / "f.wav"), 0);
    EXPECT_LT(SoundFileLength::Seconds(folder / "missing.ogg"), 0);

    // Two streams chained in one file play one after the other: the last page alone would tell only the
    // second one's length.
    folder.Write("chained.ogg", folder.Read("b.ogg") + folder.Read("e.ogg"));
    EXPECT_DOUBLE_EQ(SoundFileLength::Seconds(folder / "chained.ogg"), 2.75);
}

TEST(RecordingAudioDevice, RecordsPlaysAndPlaysForTheClipsLengthInSimulatedTime) {
    TempFolder folder;
    folder.Write("half.wav", Wav(8000, 4000));
    // Playing is timed by the simulated clock, which is shared, so it is reset here and again at
    // the end.
    Time::Reset();
    RecordingAudioDevice device;
    auto clip = device.Load(folder / "half.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->LengthSeconds(), 0.5f);
    EXPECT_EQ(device.Load(folder / "missing.wav"), nullptr);

    // The volume asked for is above full; the device reports it back as 1.
    auto once = device.Play(clip, "EffectsAS", "Audio/Finded", 2.0f, false);
    auto looped = device.Play(clip, "BackgroundAS", "Audio/Music", 0.9f, true);
    device.Play(clip, "", "Audio/Unowned", 1.0f, false);
    EXPECT_EQ(device.TakePlays(),
              (std::vector<std::string>{"EffectsAS Audio/Finded", "BackgroundAS Audio/Music", "Audio/Unowned"}));
    // Taking the plays also empties the list.
    EXPECT_TRUE(device.TakePlays().empty());
    EXPECT_FLOAT_EQ(device.VolumeOf(once), 1.0f);
    EXPECT_NE(once, looped);

    // The clip lasts 0.5 seconds: at 0.4 it still plays, at 0.6 it has ended, while the looped one
    // goes on until it is stopped.
    Time::Advance(0.4);
    EXPECT_TRUE(device.IsPlaying(once));
    Time::Advance(0.2);
    EXPECT_FALSE(device.IsPlaying(once));
    EXPECT_TRUE(device.IsPlaying(looped));
    device.Stop(looped);
    EXPECT_FALSE(device.IsPlaying(looped));
    EXPECT_EQ(device.Play(nullptr, "EffectsAS", "nothing", 1, false), AudioDevice::noVoice);
    Time::Reset();
}
