/*
 * Turns an Ogg Vorbis file held in memory into the mixer's 16-bit samples, as many as each Fill
 * asks for. Fill first takes sound already converted; when there is none it decodes a block, which
 * vorbisfile pulls through Read, Seek and Tell, and hands it to MakeReady. From there the sound
 * goes either through SDL's resampler or through the channel mapping into `ready`. A looping file
 * at the mixer's rate is also copied to `kept`, which replaces the decoder after the first pass if
 * it fits.
 */
#include "platform/common/MusicStream.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <SDL.h>

namespace zb {

MusicStream::MusicStream(std::shared_ptr<const std::vector<unsigned char>> bytes, int frequency, int channels,
                         bool loop)
    : bytes(std::move(bytes)), channels(channels), loop(loop) {
    // There is no close callback because the shared pointer owns the bytes. vorbisfile keeps
    // `this` as its data source, so the stream must stay at one address while the file is open.
    ov_callbacks callbacks{&MusicStream::Read, &MusicStream::Seek, nullptr, &MusicStream::Tell};
    // On failure `open` stays false: the destructor leaves the file alone and Fill writes only
    // silence.
    if (ov_open_callbacks(this, &file, nullptr, 0, callbacks) != 0) {
        return;
    }
    open = true;
    keeping = loop;  // played once, nothing comes round again
    const vorbis_info* info = ov_info(&file, -1);
    fileChannels = info ? info->channels : 0;
    if (info == nullptr || fileChannels < 1 || channels < 1) {
        ov_clear(&file);
        open = false;
    } else if (info->rate != frequency) {
        // Another rate than the mixer's: SDL resamples. At the same rate only the channels change, exactly.
        convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(fileChannels), static_cast<int>(info->rate),
                                     AUDIO_S16SYS, static_cast<Uint8>(channels), frequency);
        if (convert == nullptr) {
            ov_clear(&file);
            open = false;
        }
        // Resampled sound waits inside SDL's stream and never reaches `kept`, so such music is
        // decoded again on each pass.
        keeping = false;
    }
}

MusicStream::~MusicStream() {
    if (convert != nullptr) {
        SDL_FreeAudioStream(convert);
    }
    // A constructor that gave up after opening has already cleared the file and reset `open`, so
    // it is not cleared twice.
    if (open) {
        ov_clear(&file);
    }
}

int MusicStream::TakeReady(unsigned char* out, int length) {
    if (convert != nullptr) {
        // SDL reports an error as a negative number; as 0 it reads as nothing ready, and Fill goes
        // on to decode.
        return std::max(SDL_AudioStreamGet(convert, out, length), 0);
    }
    size_t given = std::min(static_cast<size_t>(length), ready.size() - readyAt);
    if (given == 0) {
        return 0;
    }
    std::memcpy(out, ready.data() + readyAt, given);
    readyAt += given;
    return static_cast<int>(given);
}

void MusicStream::MakeReady(const int16_t* samples, size_t count) {
    if (convert != nullptr) {
        SDL_AudioStreamPut(convert, samples, static_cast<int>(count * sizeof(int16_t)));
        return;
    }
    // Each frame of the file onto the mixer's channels: one channel copied to all, several averaged into one,
    // otherwise channel for channel (missing ones silent).
    mapped.clear();
    // `count` is samples over all channels: 2048 samples of stereo are 1024 frames.
    size_t frames = count / static_cast<size_t>(fileChannels);
    mapped.reserve(frames * static_cast<size_t>(channels));
    for (size_t f = 0; f < frames; ++f) {
        const int16_t* frame = samples + f * static_cast<size_t>(fileChannels);
        // An int, since several 16-bit samples added together can pass the 16-bit range before the
        // division.
        int mixed = 0;
        for (int c = 0; c < fileChannels; ++c) {
            mixed += frame[c];
        }
        for (int c = 0; c < channels; ++c) {
            // A stereo frame of 100 and 300 becomes 200 for a mono mixer; for a four-channel mixer
            // it becomes 100, 300, 0, 0.
            mapped.push_back(fileChannels == 1   ? frame[0]
                             : channels == 1     ? static_cast<int16_t>(mixed / fileChannels)
                             : c < fileChannels ? frame[c]
                                                : int16_t{0});
        }
    }
    const auto* begin = reinterpret_cast<const unsigned char*>(mapped.data());
    const auto* end = reinterpret_cast<const unsigned char*>(mapped.data() + mapped.size());
    // Replaces the old contents, which loses nothing because Fill decodes only after TakeReady has
    // handed everything out.
    ready.assign(begin, end);
    readyAt = 0;
    if (keeping && kept.size() + ready.size() > MaxKeptBytes) {
        keeping = false;  // too long to keep: decoded every time round
        // The swap releases the memory, where clear() would hold on to the capacity.
        std::vector<unsigned char>().swap(kept);
    } else if (keeping) {
        kept.insert(kept.end(), begin, end);
    }
}

// `kept` must not be empty, or the loop would never end; Fill checks this before it switches over.
// With 1000 bytes kept, keptAt at 900 and 250 wanted, it copies 100, wraps to 0, copies 150 and
// leaves keptAt at 150.
void MusicStream::FillFromKept(unsigned char* out, int length) {
    size_t wanted = static_cast<size_t>(std::max(length, 0));
    while (wanted > 0) {
        size_t given = std::min(wanted, kept.size() - keptAt);
        std::memcpy(out, kept.data() + keptAt, given);
        out += given;
        wanted -= given;
        keptAt = keptAt + given == kept.size() ? 0 : keptAt + given;
    }
}

void MusicStream::Fill(unsigned char* out, int length) {
    if (fromKept) {
        FillFromKept(out, length);
        return;
    }
    int filled = 0;
    bool restarted = false;  // since the last sound read: a file that gives nothing at all stays silent
    int16_t decoded[2048];
    while (open && !ended && filled < length) {
        int got = TakeReady(out + filled, length - filled);
        if (got > 0) {
            filled += got;
            continue;
        }
        int section = 0;
        // Asks for signed 16-bit samples in the machine's byte order. The result is a number of
        // bytes, 0 at the end of the file and negative on an error.
        long count = ov_read(&file, reinterpret_cast<char*>(decoded), sizeof decoded,
                             SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1, &section);
        if (count > 0) {
            MakeReady(decoded, static_cast<size_t>(count) / sizeof(int16_t));
            restarted = false;
        } else if (count == 0 && !loop && convert != nullptr && !flushed) {
            // Flushed only once: the next turns of the loop collect the tail, and the end of file
            // met after that sets `ended`.
            SDL_AudioStreamFlush(convert);  // the resampler's last samples, then the end
            flushed = true;
        } else if (count == 0 && !loop) {
            ended = true;  // played once: silence after the end
        } else if (count == 0 && keeping && !kept.empty()) {
            // The end, the first time: from now on the kept sound, from its start.
            fromKept = true;
            // Fills the rest of this same buffer, so the join has no gap.
            FillFromKept(out + filled, length - filled);
            return;
        } else if (count == 0 && !restarted) {
            // Reached when nothing is kept, because the sound is resampled or too long. A second
            // end with no sound in between stops the loop instead of seeking forever.
            ov_pcm_seek(&file, 0);  // the end: music loops, so on from its start
            restarted = true;
        } else {
            // The rest of this buffer becomes silence, and the next Fill tries the file again.
            break;
        }
    }
    if (filled < length) {
        std::memset(out + filled, 0, static_cast<size_t>(length - filled));
    }
}

// Follows fread's contract: it returns whole items, fewer near the end and 0 once all bytes are
// used, which vorbisfile takes as the end of the file.
size_t MusicStream::Read(void* into, size_t size, size_t count, void* self) {
    auto* stream = static_cast<MusicStream*>(self);
    size_t wanted = size * count;
    size_t left = stream->bytes->size() - std::min(stream->position, stream->bytes->size());
    size_t given = std::min(wanted, left);
    std::memcpy(into, stream->bytes->data() + stream->position, given);
    stream->position += given;
    return size > 0 ? given / size : 0;
}

// A target equal to the size is allowed, since vorbisfile seeks to the end and asks Tell for the
// length. A target outside the bytes returns -1 and leaves the position as it was.
int MusicStream::Seek(void* self, ogg_int64_t offset, int whence) {
    auto* stream = static_cast<MusicStream*>(self);
    ogg_int64_t base = whence == SEEK_SET ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(stream->position)
                                            : static_cast<ogg_int64_t>(stream->bytes->size());
    ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(stream->bytes->size())) {
        return -1;
    }
    stream->position = static_cast<size_t>(target);
    return 0;
}

long MusicStream::Tell(void* self) { return static_cast<long>(static_cast<MusicStream*>(self)->position); }

} // namespace zb
