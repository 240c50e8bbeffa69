#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <vorbis/vorbisfile.h>

#include "platform/common/MusicStream.h"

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
