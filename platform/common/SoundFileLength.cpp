#include "platform/common/SoundFileLength.h"

#include <cstring>
#include <fstream>

#include <SDL.h>
#include <vorbis/vorbisfile.h>

namespace zb {

namespace {

double OggSeconds(const std::string& filePath) {
    OggVorbis_File file;
    if (ov_fopen(filePath.c_str(), &file) != 0) {
        return -1;
    }
    double seconds = ov_time_total(&file, -1);
    ov_clear(&file);
    return seconds < 0 ? -1 : seconds;
}

double WavSeconds(const std::string& filePath) {
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(filePath.c_str(), &format, &samples, &length) == nullptr) {
        return -1;
    }
    SDL_FreeWAV(samples);
    int frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    if (format.freq <= 0 || frameBytes <= 0) {
        return -1;
    }
    return static_cast<double>(length) / frameBytes / format.freq;
}

} // namespace

double SoundFileLength::Seconds(const std::string& filePath) {
    char head[12] = {};
    std::ifstream file(filePath, std::ios::binary);
    if (!file.read(head, sizeof head)) {
        return -1;
    }
    if (std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) {
        return WavSeconds(filePath);
    }
    if (std::memcmp(head, "OggS", 4) == 0) {
        return OggSeconds(filePath);
    }
    return -1;
}

} // namespace zb
