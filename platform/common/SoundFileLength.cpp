#include "platform/common/SoundFileLength.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace zb {

namespace {

uint32_t Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint64_t Read64(const uint8_t* p) { return Read32(p) | (static_cast<uint64_t>(Read32(p + 4)) << 32); }

double OggSeconds(const std::vector<uint8_t>& bytes) {
    // The identification header: "\x01vorbis", version (4), channels (1), sample rate (4).
    static const uint8_t vorbisId[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    auto id = std::search(bytes.begin(), bytes.end(), std::begin(vorbisId), std::end(vorbisId));
    if (id == bytes.end() || bytes.end() - id < 16) {
        return -1;
    }
    uint32_t rate = Read32(&*(id + 12));
    if (rate == 0) {
        return -1;
    }
    // The last page that carries a granule position gives the sample count.
    if (bytes.size() < 14) {
        return -1;
    }
    for (size_t i = bytes.size() - 14;; --i) {
        if (std::memcmp(&bytes[i], "OggS", 4) == 0) {
            uint64_t granule = Read64(&bytes[i + 6]);
            if (granule != ~0ULL) {
                return static_cast<double>(granule) / rate;
            }
        }
        if (i == 0) {
            break;
        }
    }
    return -1;
}

double WavSeconds(const std::vector<uint8_t>& bytes) {
    uint32_t byteRate = 0;
    size_t offset = 12;
    while (offset + 8 <= bytes.size()) {
        const uint8_t* chunk = &bytes[offset];
        uint32_t size = Read32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && offset + 16 <= bytes.size()) {
            byteRate = Read32(chunk + 16);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0) {
                return -1;
            }
            uint64_t available = bytes.size() - offset - 8;
            return static_cast<double>(std::min<uint64_t>(size, available)) / byteRate;
        }
        offset += 8 + size + (size & 1);
    }
    return -1;
}

} // namespace

double SoundFileLength::Seconds(const std::string& filePath) {
    std::ifstream file(filePath, std::ios::binary);
    if (!file) {
        return -1;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(&bytes[8], "WAVE", 4) == 0) {
        return WavSeconds(bytes);
    }
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        return OggSeconds(bytes);
    }
    return -1;
}

} // namespace zb
