#pragma once
#include <string>

namespace zb {

// The playing time of a sound file read from its headers, without decoding or a sound device: Ogg Vorbis
// (last page's granule position over the sample rate) and RIFF WAV (data size over the byte rate).
// Negative when the file cannot be read or is neither.
class SoundFileLength {
public:
    static double Seconds(const std::string& filePath);
};

} // namespace zb
