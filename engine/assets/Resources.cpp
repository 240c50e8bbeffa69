#include "engine/assets/Resources.h"

#include <sys/stat.h>

#include <map>
#include <set>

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
};

Cache& TheCache() {
    static Cache cache;
    return cache;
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

bool IsFile(const std::string& filePath) {
    struct stat info {};
    return ::stat(filePath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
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
    }
    cache.root = root;
}

const std::string& Resources::Root() { return TheCache().root; }

std::string Resources::FindFile(const std::string& path, const char* const* extensions) {
    const std::string& root = TheCache().root;
    if (root.empty() || !StaysInside(path)) {
        return "";
    }
    for (const char* const* extension = extensions; *extension != nullptr; ++extension) {
        std::string filePath = root + "/" + path + *extension;
        if (IsFile(filePath)) {
            return filePath;
        }
    }
    return "";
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
    std::string filePath = FindFile(path, spriteExtensions);
    if (filePath.empty()) {
        Log::Error("missing resource '" + path + "'");
        return nullptr;
    }
    Bitmap pixels;
    bool svg = filePath.ends_with(".svg");
    if (!Platform::Get().DecodeImage(filePath, svg ? svgSize : 0, svg ? svgSize : 0, pixels) || pixels.IsEmpty()) {
        Log::Error("resource '" + path + "' cannot be decoded from '" + filePath + "'");
        undecodable.insert(path);
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>(path, std::move(pixels));
    sprites[path] = sprite;
    return sprite;
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(const std::string& path) {
    auto& clips = TheCache().clips;
    if (auto found = clips.find(path); found != clips.end()) {
        return found->second;
    }
    if (!StaysInside(path)) {
        Log::Error("resource path '" + path + "' leaves the content folder; not loaded");
        return nullptr;
    }
    std::string filePath = FindFile(path, audioExtensions);
    if (filePath.empty()) {
        Log::Error("missing resource '" + path + "'");
        return nullptr;
    }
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

size_t Resources::CachedCount() { return TheCache().sprites.size() + TheCache().clips.size(); }

} // namespace zb
