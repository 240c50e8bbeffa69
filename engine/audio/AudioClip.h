#pragma once
#include <memory>
#include <string>

namespace zb {

class AudioData;

// A sound loaded by resource path. Its length is known as soon as it is loaded.
class AudioClip {
public:
    AudioClip(std::string path, std::shared_ptr<AudioData> data);

    const std::string& Path() const { return path; }
    float Length() const;  // seconds
    const std::shared_ptr<AudioData>& Data() const { return data; }

private:
    std::string path;
    std::shared_ptr<AudioData> data;
};

} // namespace zb
