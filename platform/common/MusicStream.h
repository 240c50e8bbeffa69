#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <vorbis/vorbisfile.h>

struct _SDL_AudioStream;

namespace zb {

// Music decoded while it plays: an Ogg Vorbis file kept compressed in memory, decoded a little at a time and
// given in the mixer's format (its channels mapped exactly; resampled by SDL only when the rates differ), from
// the start again when it ends, or, played once (a long voice), silence after its end. The first time through, the sound given is kept (up to MaxKeptBytes: about
// 3 minutes of the game's mono music), and every later time round comes from it with no decoding, so music
// left playing costs the mixer little more than silence. Fill runs on the mixer's thread; the
// stream is made and destroyed on the main thread while the mixer does not use it (before its channel plays,
// after the channel is halted).
class MusicStream {
public:
    // `bytes` is the whole Ogg file; the mixer plays `frequency` Hz, `channels` channels, 16-bit samples.
    // `loop`: from the start again at the end; otherwise silence after the end.
    MusicStream(std::shared_ptr<const std::vector<unsigned char>> bytes, int frequency, int channels,
                bool loop = true);
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;
    ~MusicStream();

    static constexpr size_t MaxKeptBytes = 8u << 20;

    bool IsOpen() const { return open; }
    // Writes `length` bytes of music in the mixer's format (silence where the file cannot give any).
    void Fill(unsigned char* out, int length);

private:
    // From the sound kept of the first time through, from where the last call stopped, round and round.
    void FillFromKept(unsigned char* out, int length);
    // Sound converted to the mixer's format and not yet given: up to `length` bytes of it into `out`.
    int TakeReady(unsigned char* out, int length);
    // Decoded samples of the file (its channels interleaved) into sound for the mixer.
    void MakeReady(const int16_t* samples, size_t count);
    static size_t Read(void* into, size_t size, size_t count, void* self);
    static int Seek(void* self, ogg_int64_t offset, int whence);
    static long Tell(void* self);

    std::shared_ptr<const std::vector<unsigned char>> bytes;
    size_t position = 0;
    OggVorbis_File file{};
    bool open = false;
    int channels = 0;
    int fileChannels = 0;
    bool loop = true;
    bool flushed = false;  // played once and resampled: the resampler has been told the file ended
    bool ended = false;  // played once to its end: silence from now on
    _SDL_AudioStream* convert = nullptr;  // only when the file's rate is not the mixer's
    std::vector<unsigned char> ready;
    size_t readyAt = 0;
    std::vector<int16_t> mapped;  // reused by MakeReady
    bool keeping = false;  // the first time through, at the mixer's own rate: the sound made goes into `kept`
    bool fromKept = false;  // once round: Fill gives `kept`
    std::vector<unsigned char> kept;
    size_t keptAt = 0;
};

} // namespace zb
