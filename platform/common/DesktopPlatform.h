#pragma once
#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "platform/common/Options.h"

namespace zb {

class SdlTextRasterizer;

// What the desktop backends share: folders, the version, pictures, text, the language and the link filter.
// The window backend and the headless backend add their renderer, sound and frame pacing.
class DesktopPlatform : public Platform {
public:
    explicit DesktopPlatform(const Options& options, const std::string& resourcesFolder);
    ~DesktopPlatform() override;

    TextRasterizer* GetTextRasterizer() override;
    bool DecodeImage(const std::string& filePath, int svgWidth, int svgHeight, Bitmap& out) override;
    bool DecodesOnThreads() const override { return true; }
    bool ReadImageSize(const std::string& filePath, int& width, int& height) override;
    std::vector<uint8_t> EncodePng(const Bitmap& picture) override;

    std::string SystemLanguage() override;
    std::string VersionLabel() override;
    std::string DataFolder() override { return dataFolder; }
    std::string CacheFolder() override { return cacheFolder; }
    std::string ResourcesFolder() override { return resourcesFolder; }

    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate = framesPerSecond; }
    int TargetFrameRate() const { return targetFrameRate; }

    // The data folder could not be made (reported in the log and on stderr by the caller). A cache folder
    // that cannot be made only leaves CacheFolder() empty: the game plays, sharing a picture fails.
    bool FoldersReady() const { return foldersReady; }

    // The data folder a run uses: --data-dir, else the default below; no trailing '/'.
    static std::string ChosenDataFolder(const Options& options);
    // The user's per-user data folder for this game (SDL's pref path; an empty XDG_DATA_HOME counts as unset).
    static std::string DefaultDataFolder();
    // Makes the game's private cache folder (mode 0700) under the data folder; a link in its place is replaced
    // by a real folder, never followed.
    static bool PrepareCacheFolder(const std::string& folder);

protected:
    // The order pictures are decoded in from now on (its renderer's, SdlRenderer::PictureOrder); set before
    // any picture is decoded, as decoding threads read it.
    void SetPictureOrder(Bitmap::Order order) { pictureOrder = order; }
    // The language of the device itself, when no --system-language was given.
    virtual std::string DeviceLanguage() = 0;
    // The first of the languages the user prefers, as SDL reads them (the desktop's locale, the browser's).
    static std::string PreferredLanguage();

private:
    std::string languageOverride;
    std::string dataFolder;
    std::string cacheFolder;
    std::string resourcesFolder;
    std::unique_ptr<SdlTextRasterizer> textRasterizer;
    int targetFrameRate = 60;
    bool foldersReady = false;
    Bitmap::Order pictureOrder = Bitmap::Order::Rgba;
};

} // namespace zb
