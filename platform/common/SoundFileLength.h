#pragma once
#include <string>

namespace zb {

// The playing time of a sound file without a sound device: Ogg Vorbis from its pages (the last granule
// position over the rate, for one stream; else libvorbisfile's ov_time_total) and RIFF WAV through SDL
// (SDL_LoadWAV: the samples over the rate). Negative when the file cannot be read or is neither.
class SoundFileLength {
public:
    static double Seconds(const std::string& filePath);
};

} // namespace zb
