#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes a file into one of the game's own folders without ever writing through a link someone placed there:
// the bytes go to a fresh temporary file made in the same folder (created exclusively, so nothing existing is
// opened), which is then renamed over the name. A link in the file's place is replaced, not followed.
class PrivateFile {
public:
    // Writes `bytes` as folder/name (name is a plain file name); false (and a log line) when it cannot.
    static bool Write(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes);
};
