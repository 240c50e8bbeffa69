#pragma once
#include <memory>
#include <string>
#include <vector>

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

    // PATH.png, else PATH.svg (rasterised at 256x256). A PNG is only measured now (by the content's table of
    // sizes, ContentSizes, else its header); its pixels are decoded when it is first drawn (see Sprite). A picture not there yet but on its way (ComingPictures) is
    // a sprite that draws once it has come, without a "missing resource" line.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    // PATH.ogg, else PATH.wav, loaded by the platform's audio device.
    static std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path);
    // The file behind a resource path (first of the extensions, a list ending with nullptr, that exists), or ""
    // when none does or the path leaves the content folder.
    static std::string FindFile(const std::string& path, const char* const* extensions);

    // The same clip (shared with LoadAudioClip), its length known now (from the content's table of sizes, else
    // read from the file) and its sound loaded the first time it plays: for clips a scene holds from the start
    // but plays later.
    static std::shared_ptr<AudioClip> PrepareAudioClip(const std::string& path);
    // The same for music: a looping sound that is decoded while it plays, never held whole.
    static std::shared_ptr<AudioClip> PrepareMusic(const std::string& path);
    // The length in seconds of the sound at PATH, from the content's table or the file, without decoding it (or
    // from the loaded clip); negative, with a log line, when there is none.
    static float ClipLength(const std::string& path);

    // While on, a picture asked for its texture and without one starts decoding on a thread of its own and
    // draws nothing yet (Sprite::GetTexture): SceneRenderer walks its first frame once so, then for real.
    static void GatherPictures(bool on);
    static bool GatheringPictures();
    // Whether the game's frames are drawn as they run (a window, the page, the start-up benchmark: the default) or
    // only when asked (the headless driver, EngineHost::Drawing::OnRequest). Pictures start decoding ahead of the
    // first frame (Image::StartDecodingUnder) only where it is drawn: elsewhere they would be held for nothing.
    static void SetFramesDrawn(bool drawn);
    static bool FramesDrawn();
    // Asks for a cached picture's pixels to be decoded ahead of its first draw, by DecodeAheadFor.
    static void DecodeAhead(const std::string& path);
    // Decodes pictures asked for by DecodeAhead, oldest first, until `seconds` have passed (at least one when
    // any is waiting): the loading that fits between two frames.
    static void DecodeAheadFor(double seconds);

    // Frees the textures of cached pictures not drawn since the given game time (Time::time): pictures of
    // screens and popups out of view; they are decoded again when they come back.
    static void ReleaseTexturesNotDrawnSince(float time);

    // Every resource read from disk (pictures decoded, sounds loaded, fonts opened) is noted by its path;
    // TakeOpened returns the paths noted since the last call, oldest first. Both may be called on any thread.
    static void NoteOpened(const std::string& path);
    static std::vector<std::string> TakeOpened();

    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path);

    // Forgets every cached asset that nothing else holds; what is still held stays cached.
    static void UnloadUnusedAssets();
    // Assets in the cache.
    static size_t CachedCount();

private:
    static std::shared_ptr<AudioClip> Prepare(const std::string& path, bool streamed);
};

template <>
inline std::shared_ptr<Sprite> Resources::Load<Sprite>(const std::string& path) { return LoadSprite(path); }
template <>
inline std::shared_ptr<AudioClip> Resources::Load<AudioClip>(const std::string& path) { return LoadAudioClip(path); }

} // namespace zb
