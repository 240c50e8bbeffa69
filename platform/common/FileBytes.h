#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zb {

// A whole file read into memory with one read: pictures, sounds and fonts are each read once and then worked
// from their bytes.
class FileBytes {
public:
    // False (and `bytes` left as it may be) when the path is not a regular file or cannot be read whole.
    static bool Read(const std::string& filePath, std::vector<uint8_t>& bytes);
};

} // namespace zb
