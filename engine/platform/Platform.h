#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/Bitmap.h"
#include "engine/platform/Notifications.h"

namespace zb {

class AudioDevice;
class Renderer;
class TextRasterizer;

// Everything the engine and the game need from the device, in one place. A backend (SDL desktop, headless,
// later Android) fills it in; the game reaches it through Platform::Get().
class Platform {
public:
    virtual ~Platform() = default;

    static Platform& Get();
    static void Set(Platform* platform);  // the backend installs itself at start-up
    static bool Installed();

    // Devices. The renderer may be null where nothing is drawn.
    virtual Renderer* GetRenderer() = 0;
    virtual TextRasterizer* GetTextRasterizer() = 0;
    virtual AudioDevice* GetAudioDevice() = 0;
    // Decodes a picture file from disk (PNG, or SVG at the given size), in the order of the bytes its renderer
    // takes as they are (Bitmap::order: blue first for SDL's software renderer, so a decoded picture becomes a
    // texture without a conversion); false when it cannot.
    virtual bool DecodeImage(const std::string& filePath, int svgWidth, int svgHeight, Bitmap& out) = 0;
    // DecodeImage may run on other threads, several at once, for PNG files (the first frame decodes its
    // pictures side by side). Backends without threads keep this default.
    virtual bool DecodesOnThreads() const { return false; }
    // The pixel size of a picture file from its header, without decoding it; false when it is no picture.
    virtual bool ReadImageSize(const std::string& filePath, int& width, int& height) = 0;
    // The bytes of a PNG file of the picture; empty (and a log line) when it cannot.
    virtual std::vector<uint8_t> EncodePng(const Bitmap& picture) = 0;

    // Device facts.
    virtual std::string SystemLanguage() = 0;  // ISO 639-1, e.g. "uk"
    virtual std::string VersionLabel() = 0;    // the application's version
    virtual std::string DataFolder() = 0;      // where preferences and saved files live
    virtual std::string CacheFolder() = 0;     // the game's own private cache folder
    virtual std::string ResourcesFolder() = 0; // the generated content tree
    // The device's own wish for less motion on screen (a browser's reduced-motion preference); the game
    // follows it until a parent chooses its calm setting. Backends without one keep this default.
    virtual bool PrefersReducedMotion() { return false; }

    // Device services.
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual void KeepScreenAwake(bool awake) = 0;
    virtual bool OpenURL(const std::string& url) = 0;
    virtual void ShareFile(const std::string& filePath, const std::string& subject, const std::string& title,
                           const std::string& text) = 0;
    // The local-notification service (the daily reminder). Backends without one keep this default: a shared
    // recorder that grants permission and posts nothing.
    virtual Notifications* GetNotifications() { return &RecordingNotifications::Shared(); }
};

} // namespace zb
