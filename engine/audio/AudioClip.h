#pragma once
#include <memory>
#include <string>

namespace zb {

class AudioData;

// A sound loaded by resource path. Its length is known as soon as it is loaded. A clip prepared from a file
// (Resources::PrepareAudioClip) knows its length from the file's header and loads its sound the first time
// it plays.
class AudioClip {
public:
    AudioClip(std::string path, std::shared_ptr<AudioData> data);
    // `streamed`: music, loaded to be decoded while it plays (AudioDevice::LoadStreamed).
    AudioClip(std::string path, std::string filePath, float length, bool streamed = false);

    const std::string& Path() const { return path; }
    float Length() const;  // seconds
    // The sound, loaded now when the clip was only prepared; null when it cannot be loaded (logged once).
    const std::shared_ptr<AudioData>& Data() const;
    bool IsLoaded() const { return data != nullptr; }

private:
    std::string path;
    std::string filePath;  // where a prepared clip loads from; empty once it has been tried
    float length = 0.0f;
    bool streamed = false;
    mutable std::shared_ptr<AudioData> data;
    mutable bool loadTried = false;
};

} // namespace zb
