#include "engine/assets/Resources.h"

#include <sys/stat.h>

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "engine/assets/ComingPictures.h"
#include "engine/assets/ContentSizes.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace zb {

namespace {

// Pictures drawn as vectors are rasterised at this size.
constexpr int svgSize = 256;

const char* const spriteExtensions[] = {".png", ".svg", nullptr};
const char* const audioExtensions[] = {".ogg", ".wav", nullptr};

struct Cache {
    std::string root;
    // The cache holds its assets until UnloadUnusedAssets, so a clip played, dropped and played again is
    // loaded once.
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    // Pictures that could not be decoded: tried once, reported once, then an empty handle without a word.
    std::set<std::string> undecodable;
    // Pictures to decode between frames, oldest first, and the same as a set.
    std::deque<std::string> ahead;
    std::set<std::string> aheadSet;
    // What was read from disk since the last TakeOpened, oldest first.
    std::vector<std::string> opened;
};

// A long session that never asks keeps a short list.
constexpr size_t maxOpenedKept = 4096;

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Fonts are read on the threads that lay texts out: what was read is noted under a lock.
std::mutex& OpenedLock() {
    static std::mutex lock;
    return lock;
}

// Resource paths are built from game data: they must name something inside the content folder.
bool StaysInside(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        size_t end = slash == std::string::npos ? path.size() : slash;
        if (path.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// A regular file's size in bytes, or nothing when there is none at the path.
std::optional<uintmax_t> RegularFileBytes(const std::string& filePath) {
    struct stat info {};
    if (::stat(filePath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<uintmax_t>(info.st_size);
}

// The file of a resource path: its full path, its path from the content folder and its size; an empty
// filePath when there is none.
struct ContentFile {
    std::string filePath;
    std::string file;
    uintmax_t bytes = 0;
};

ContentFile FindContentFile(const std::string& root, const std::string& path, const char* const* extensions) {
    for (const char* const* extension = extensions; *extension != nullptr; ++extension) {
        std::string file = path + *extension;
        std::string filePath = root + "/" + file;
        if (std::optional<uintmax_t> bytes = RegularFileBytes(filePath)) {
            return {std::move(filePath), std::move(file), *bytes};
        }
    }
    return {};
}

template <typename T>
void Forget(std::map<std::string, std::shared_ptr<T>>& assets) {
    std::erase_if(assets, [](const auto& entry) { return entry.second.use_count() == 1; });
}

} // namespace

void Resources::SetRoot(const std::string& folder) {
    std::string root = folder;
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
    Cache& cache = TheCache();
    if (cache.root != root) {
        // Another content tree: nothing cached from the old one may answer for it.
        cache.sprites.clear();
        cache.clips.clear();
        cache.undecodable.clear();
        cache.ahead.clear();
        cache.aheadSet.clear();
    }
    cache.root = root;
    ContentSizes::SetRoot(root);
}

const std::string& Resources::Root() { return TheCache().root; }

std::string Resources::FindFile(const std::string& path, const char* const* extensions) {
    const std::string& root = TheCache().root;
    if (root.empty() || !StaysInside(path)) {
        return "";
    }
    return FindContentFile(root, path, extensions).filePath;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
    auto& sprites = TheCache().sprites;
    if (auto found = sprites.find(path); found != sprites.end()) {
        return found->second;
    }
    auto& undecodable = TheCache().undecodable;
    if (undecodable.contains(path)) {
        return nullptr;
    }
    if (!StaysInside(path)) {
        Log::Error("resource path '" + path + "' leaves the content folder; not loaded");
        return nullptr;
    }
    const ContentFile found =
        TheCache().root.empty() ? ContentFile{} : FindContentFile(TheCache().root, path, spriteExtensions);
    const std::string& filePath = found.filePath;
    int comingWidth = 0, comingHeight = 0;
    if (filePath.empty() && ComingPictures::Size(path, comingWidth, comingHeight)) {
        // On its way: drawn once its package is in, which is asked for now, ahead of the others.
        auto coming = Sprite::Coming(path, TheCache().root + "/" + path + ".png", comingWidth, comingHeight);
        sprites[path] = coming;
        ComingPictures::Want(path);
        return coming;
    }
    if (filePath.empty()) {
        Log::Error("missing resource '" + path + "'");
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite;
    if (filePath.ends_with(".svg")) {
        // A vector picture's size is that of its raster: decoded now.
        NoteOpened(path);
        Bitmap pixels;
        if (Platform::Get().DecodeImage(filePath, svgSize, svgSize, pixels) && !pixels.IsEmpty()) {
            sprite = std::make_shared<Sprite>(path, std::move(pixels), filePath);
        }
    } else {
        // Only its size now, from the content's table or the file's header: the pixels are decoded when the
        // picture is first drawn.
        int width = 0, height = 0;
        if ((ContentSizes::PictureSize(found.file, found.bytes, width, height) ||
             Platform::Get().ReadImageSize(filePath, width, height)) &&
            width > 0 && height > 0) {
            sprite = std::make_shared<Sprite>(path, filePath, width, height);
        }
    }
    if (!sprite) {
        Log::Error("resource '" + path + "' cannot be decoded from '" + filePath + "'");
        undecodable.insert(path);
        return nullptr;
    }
    sprites[path] = sprite;
    return sprite;
}

namespace {

// The file of a clip's path, or an empty filePath after one log line (a path that leaves the content folder,
// or none).
ContentFile LocateAudioFile(const std::string& path) {
    if (!StaysInside(path)) {
        Log::Error("resource path '" + path + "' leaves the content folder; not loaded");
        return {};
    }
    ContentFile found;
    if (!TheCache().root.empty()) {
        found = FindContentFile(TheCache().root, path, audioExtensions);
    }
    if (found.filePath.empty()) {
        Log::Error("missing resource '" + path + "'");
    }
    return found;
}

// A clip's length in seconds from the content's table, else as the device reads it from the file; negative
// without a device or when the file cannot be read.
float ClipSeconds(AudioDevice* device, const ContentFile& found) {
    if (device == nullptr) {
        return -1.0f;
    }
    double seconds = 0;
    if (ContentSizes::SoundSeconds(found.file, found.bytes, seconds)) {
        return static_cast<float>(seconds);
    }
    return device->FileLength(found.filePath);
}

} // namespace

std::shared_ptr<AudioClip> Resources::LoadAudioClip(const std::string& path) {
    auto& clips = TheCache().clips;
    if (auto found = clips.find(path); found != clips.end()) {
        return found->second;
    }
    std::string filePath = LocateAudioFile(path).filePath;
    if (filePath.empty()) {
        return nullptr;
    }
    NoteOpened(path);
    AudioDevice* device = Platform::Get().GetAudioDevice();
    std::shared_ptr<AudioData> data = device ? device->Load(filePath) : nullptr;
    if (!data) {
        Log::Error("resource '" + path + "' cannot be decoded from '" + filePath + "'");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(path, std::move(data));
    clips[path] = clip;
    return clip;
}

void Resources::UnloadUnusedAssets() {
    Cache& cache = TheCache();
    Forget(cache.sprites);
    Forget(cache.clips);
}

std::shared_ptr<AudioClip> Resources::PrepareAudioClip(const std::string& path) { return Prepare(path, false); }

std::shared_ptr<AudioClip> Resources::PrepareMusic(const std::string& path) { return Prepare(path, true); }

std::shared_ptr<AudioClip> Resources::Prepare(const std::string& path, bool streamed) {
    auto& clips = TheCache().clips;
    if (auto found = clips.find(path); found != clips.end()) {
        return found->second;
    }
    const ContentFile found = LocateAudioFile(path);
    if (found.filePath.empty()) {
        return nullptr;
    }
    float length = ClipSeconds(Platform::Get().GetAudioDevice(), found);
    if (length < 0) {
        Log::Error("resource '" + path + "' cannot be read from '" + found.filePath + "'");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(path, found.filePath, length, streamed);
    clips[path] = clip;
    return clip;
}

float Resources::ClipLength(const std::string& path) {
    if (auto found = TheCache().clips.find(path); found != TheCache().clips.end()) {
        return found->second->Length();
    }
    const ContentFile found = TheCache().root.empty() || !StaysInside(path)
                                  ? ContentFile{}
                                  : FindContentFile(TheCache().root, path, audioExtensions);
    AudioDevice* device = Platform::Get().GetAudioDevice();
    if (found.filePath.empty() || device == nullptr) {
        Log::Error("missing resource '" + path + "'");
        return -1.0f;
    }
    float seconds = ClipSeconds(device, found);
    if (seconds < 0) {
        Log::Error("resource '" + path + "' cannot be read from '" + found.filePath + "'");
    }
    return seconds;
}

namespace {
bool& Gathering() {
    static bool gathering = false;
    return gathering;
}
bool& Drawn() {
    static bool drawn = true;
    return drawn;
}
} // namespace

void Resources::SetFramesDrawn(bool drawn) { Drawn() = drawn; }

bool Resources::FramesDrawn() { return Drawn(); }

void Resources::GatherPictures(bool on) { Gathering() = on; }

bool Resources::GatheringPictures() { return Gathering(); }

void Resources::DecodeAhead(const std::string& path) {
    Cache& cache = TheCache();
    if (cache.aheadSet.insert(path).second) {
        cache.ahead.push_back(path);
    }
}

void Resources::DecodeAheadFor(double seconds) {
    using Clock = std::chrono::steady_clock;
    Cache& cache = TheCache();
    const Clock::time_point start = Clock::now();
    bool decoded = false;
    while (!cache.ahead.empty() &&
           (!decoded || std::chrono::duration<double>(Clock::now() - start).count() < seconds)) {
        std::string path = std::move(cache.ahead.front());
        cache.ahead.pop_front();
        cache.aheadSet.erase(path);
        auto found = cache.sprites.find(path);
        if (found != cache.sprites.end() && !found->second->HasTexture() && !found->second->HasPixels()) {
            found->second->Pixels();
            decoded = true;
        }
    }
}

void Resources::ReleaseTexturesNotDrawnSince(float time) {
    for (auto& entry : TheCache().sprites) {
        if (entry.second->HasTexture() && entry.second->LastDrawnTime() < time) {
            entry.second->ReleaseTexture();
        }
    }
}

void Resources::NoteOpened(const std::string& path) {
    std::lock_guard<std::mutex> guard(OpenedLock());
    std::vector<std::string>& opened = TheCache().opened;
    if (opened.size() >= maxOpenedKept) {
        opened.erase(opened.begin(), opened.begin() + maxOpenedKept / 2);
    }
    opened.push_back(path);
}

std::vector<std::string> Resources::TakeOpened() {
    std::vector<std::string> taken;
    std::lock_guard<std::mutex> guard(OpenedLock());
    taken.swap(TheCache().opened);
    return taken;
}

size_t Resources::CachedCount() { return TheCache().sprites.size() + TheCache().clips.size(); }

} // namespace zb
