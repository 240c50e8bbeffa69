#pragma once
#include <string>
#include <string_view>

namespace zb {

// The playing time of a sound file without a sound device, the file read once: Ogg Vorbis from its pages
// (the last granule position over the rate, for one stream; else libvorbisfile's ov_time_total) and RIFF WAV
// through SDL (SDL_LoadWAV_RW: the samples over the rate). Negative when the file cannot be read or is neither.
class SoundFileLength {
public:
    static double Seconds(const std::string& filePath);
    // The playing time of an Ogg Vorbis file already in memory, from its pages alone (one stream starting at
    // sample 0, as every clip of the content is); negative when its pages cannot tell.
    static double OggPageSeconds(std::string_view bytes);
};

} // namespace zb
