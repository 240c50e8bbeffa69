#pragma once
#include <memory>
#include <string>

namespace zb {

class AudioClip;
class Sprite;

// Loads assets by resource path: the path without extension under the content folder
// ("Decks/Colors/Images/3" is Resources/Decks/Colors/Images/3.png). Loaded assets are shared: loading the same
// path again gives the same object while anything holds it. A missing asset is an empty handle and one log line.
class Resources {
public:
    static void SetRoot(const std::string& folder);
    static const std::string& Root();

    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    static std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path);
    // The file behind a resource path (first of the known extensions that exists), or "" when none does.
    static std::string FindFile(const std::string& path, const char* const* extensions);

    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path);

    // Forgets every cached asset that nothing else holds.
    static void UnloadUnusedAssets();
    static size_t CachedCount();
};

template <>
inline std::shared_ptr<Sprite> Resources::Load<Sprite>(const std::string& path) { return LoadSprite(path); }
template <>
inline std::shared_ptr<AudioClip> Resources::Load<AudioClip>(const std::string& path) { return LoadAudioClip(path); }

} // namespace zb
