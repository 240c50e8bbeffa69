#include "platform/common/SoundFileLength.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include "platform/common/FileBytes.h"

namespace zb {

namespace {

uint64_t LittleEndian(std::string_view bytes, size_t at, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}


double OggSeconds(const std::string& filePath, std::string_view bytes) {
    if (double seconds = SoundFileLength::OggPageSeconds(bytes); seconds >= 0) {
        return seconds;
    }
    OggVorbis_File file;
    if (ov_fopen(filePath.c_str(), &file) != 0) {
        return -1;
    }
    double seconds = ov_time_total(&file, -1);
    ov_clear(&file);
    return seconds < 0 ? -1 : seconds;
}

double WavSeconds(std::string_view bytes) {
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr || SDL_LoadWAV_RW(stream, 1, &format, &samples, &length) == nullptr) {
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
    // The whole file, read once: a clip is small, and its length is in its last page (or its header).
    std::vector<uint8_t> file;
    if (!FileBytes::Read(filePath, file) || file.size() > static_cast<size_t>(std::numeric_limits<int>::max()) ||
        file.size() < 12) {
        return -1;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    if (bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0) {
        return WavSeconds(bytes);
    }
    if (bytes.compare(0, 4, "OggS") == 0) {
        return OggSeconds(filePath, bytes);
    }
    return -1;
}

// The length from the Ogg pages alone, hopping from page header to page header: the identification header
// on the first page gives the rate, the last page's granule position the samples. That is the figure
// ov_time_total gives for one stream that starts at sample 0, as every clip of the content is, without
// unpacking the codebooks (about 1.5 million instructions a clip, for the dozen clips timed before the first
// frame). Negative for anything else (a second stream chained on, a page cut short, no end-of-stream page):
// Seconds asks libvorbisfile then.
double SoundFileLength::OggPageSeconds(std::string_view bytes) {
    constexpr size_t header = 27;  // "OggS", version, flags, granule (8), serial (4), sequence, checksum, count
    size_t at = 0;
    double rate = 0;
    int64_t granule = -1;
    int streams = 0;
    uint8_t lastFlags = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < header || bytes.compare(at, 4, "OggS") != 0 || bytes[at + 4] != 0) {
            return -1;
        }
        const auto flags = static_cast<uint8_t>(bytes[at + 5]);
        const size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        if (bytes.size() - at < header + segments) {
            return -1;
        }
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) {
            body += static_cast<unsigned char>(bytes[at + header + i]);
        }
        const size_t start = at + header + segments;
        if (bytes.size() - start < body) {
            return -1;
        }
        if ((flags & 0x02) != 0) {  // the first page of a stream: its identification header
            if (++streams > 1 || body < 16 || bytes.compare(start, 7, "\x01vorbis") != 0) {
                return -1;
            }
            rate = static_cast<double>(LittleEndian(bytes, start + 12, 4));
        }
        granule = static_cast<int64_t>(LittleEndian(bytes, at + 6, 8));
        lastFlags = flags;
        at = start + body;
    }
    if (streams != 1 || rate <= 0 || (lastFlags & 0x04) == 0 || granule < 0) {
        return -1;
    }
    return static_cast<double>(granule) / rate;
}

} // namespace zb
