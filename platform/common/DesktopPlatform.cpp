#include "platform/common/DesktopPlatform.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "platform/common/HeapSettings.h"
#include "platform/common/SdlImages.h"
#include "platform/common/SdlTextRasterizer.h"

namespace zb {

DesktopPlatform::DesktopPlatform(const Options& options, const std::string& resourcesFolder)
    : languageOverride(options.systemLanguage), dataFolder(ChosenDataFolder(options)),
      resourcesFolder(resourcesFolder) {
    // Before any thread of the game's starts (the allocator's settings are the process's).
    HeapSettings::ForTheGame();
    // The PNG reader is set up here, once, before pictures are decoded on other threads (DecodesOnThreads).
    IMG_Init(IMG_INIT_PNG);
    // So is SDL's reading of the processor's features. SDL fills them in on first use without a lock: a thread
    // asking while another fills them in sees only some (the first frame's decoding threads making their
    // first surfaces while the main thread starts SDL_ttf), and then takes other, slightly different, blending
    // code: anti-aliased text edges came out a step or two apart from one run to the next.
    SDL_HasSSE2();
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    foldersReady = !dataFolder.empty() && std::filesystem::is_directory(dataFolder, error);
    if (!foldersReady) {
        Log::Error("cannot make the data folder " + dataFolder);
        return;
    }
    // Without its cache (a read-only data folder) the game still plays; only sharing a picture fails.
    cacheFolder = dataFolder + "/cache";
    if (!PrepareCacheFolder(cacheFolder)) {
        Log::Warning("no private cache folder: pictures cannot be shared");
        cacheFolder.clear();
    }
}

DesktopPlatform::~DesktopPlatform() = default;

std::string DesktopPlatform::ChosenDataFolder(const Options& options) {
    std::string folder = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::string DesktopPlatform::DefaultDataFolder() {
    // An empty XDG_DATA_HOME means "unset" (the base-directory rule), not the root of the file system; it is
    // cleared for the whole process, so every program the game starts reads it the same way.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && *dataHome == '\0') {
        ::unsetenv("XDG_DATA_HOME");
    }
    char* path = SDL_GetPrefPath("Tamblewick", "Zumbledoo");
    if (path == nullptr) {
        return "";
    }
    std::string result = path;
    SDL_free(path);
    return result;
}

bool DesktopPlatform::PrepareCacheFolder(const std::string& folder) {
    struct stat info {};
    if (lstat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
        // Something else sits where our private folder belongs (a link, a file): remove it, not what it names.
        Log::Warning("cache folder " + folder + " was not a folder; replacing it");
        if (unlink(folder.c_str()) != 0) {
            Log::Error("cannot replace " + folder);
            return false;
        }
    }
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        Log::Error("cannot make the cache folder " + folder);
        return false;
    }
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) {
        Log::Error("the cache folder " + folder + " is not ours");
        return false;
    }
    chmod(folder.c_str(), 0700);
    return true;
}

TextRasterizer* DesktopPlatform::GetTextRasterizer() {
    if (!textRasterizer) {
        textRasterizer = std::make_unique<SdlTextRasterizer>(resourcesFolder);
    }
    return textRasterizer.get();
}

bool DesktopPlatform::DecodeImage(const std::string& filePath, int svgWidth, int svgHeight, Bitmap& out) {
    return SdlImages::Decode(filePath, svgWidth, svgHeight, out, pictureOrder);
}

bool DesktopPlatform::ReadImageSize(const std::string& filePath, int& width, int& height) {
    return SdlImages::ReadSize(filePath, width, height);
}

std::vector<uint8_t> DesktopPlatform::EncodePng(const Bitmap& picture) { return SdlImages::EncodePng(picture); }

std::string DesktopPlatform::SystemLanguage() {
    std::string code = languageOverride.empty() ? DeviceLanguage() : languageOverride;
    // "pt_BR" or "en-GB" -> the language part, lower case.
    size_t cut = code.find_first_of("-_.@");
    if (cut != std::string::npos) {
        code.resize(cut);
    }
    for (char& c : code) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code.empty() ? "en" : code;
}

std::string DesktopPlatform::PreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string language;
    if (locales != nullptr) {
        if (locales[0].language != nullptr) {
            language = locales[0].language;
        }
        SDL_free(locales);
    }
    return language;
}

std::string DesktopPlatform::VersionLabel() { return ZB_VERSION; }

} // namespace zb
