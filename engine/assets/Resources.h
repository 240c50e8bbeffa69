#pragma once
#include <memory>
#include <string>

namespace zb {

class AudioClip;
class Sprite;

// Loads assets by resource path: the path without extension under the content folder
// ("Decks/Colors/Images/3" is Resources/Decks/Colors/Images/3.png). Loaded assets are shared: loading the same
// path again gives the same object while anything holds it (and while it stays cached: the cache keeps what
// it loaded until UnloadUnusedAssets). A missing asset is an empty handle and one log line,
// "missing resource 'PATH'", on every attempt. A picture that is there but cannot be decoded is tried once:
// one log line, and from then on an empty handle without another try or line (until the content folder
// changes). A path that would leave the content folder (an absolute path, a ".." part) is refused with a log
// line.
class Resources {
public:
    // The content folder; changing it forgets the cache.
    static void SetRoot(const std::string& folder);
    static const std::string& Root();

    // PATH.png, else PATH.svg (rasterised at 256x256).
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    // PATH.ogg, else PATH.wav, loaded by the platform's audio device.
    static std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path);
    // The file behind a resource path (first of the extensions, a list ending with nullptr, that exists), or ""
    // when none does or the path leaves the content folder.
    static std::string FindFile(const std::string& path, const char* const* extensions);

    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path);

    // Forgets every cached asset that nothing else holds; what is still held stays cached.
    static void UnloadUnusedAssets();
    // Assets in the cache.
    static size_t CachedCount();
};

template <>
inline std::shared_ptr<Sprite> Resources::Load<Sprite>(const std::string& path) { return LoadSprite(path); }
template <>
inline std::shared_ptr<AudioClip> Resources::Load<AudioClip>(const std::string& path) { return LoadAudioClip(path); }

} // namespace zb
