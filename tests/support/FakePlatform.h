#pragma once
// A stand-in for the device in tests: no window, no sound card, a private temporary folder for data, cache
// and resources, and a record of everything the game asked of the device.
//
//   FakePlatform platform;
//   platform.Install();                          // Platform::Set, Resources::SetRoot, Prefs::Open on its folders
//   platform.AddAudio("Audio/Success", 1.5f);    // Resources::LoadAudioClip("Audio/Success") now finds it
//   platform.AddImage("Decks/Colors/Images/3", 4, 2);
//   ... run the game ...
//   platform.audio.Played()                      // every Play: {label (resource path), volume}
//   platform.openedUrls, platform.shares         // links and shares
//
// `Platform::Set(&platform)` alone also works (resources and prefs are then the test's own business). The
// destructor uninstalls the platform again. Declare the platform before any SceneTree or element that plays
// sound: audio sources stop their voices on the device when they are destroyed.
//
// Sound: a voice plays for its clip's length in game time (zb::Time::time, advanced by SceneTree::RunFrame),
// or for ever when looping, unless stopped. Clip lengths come from AddAudio or SetClipLength (matched on the
// file's path without its extension ending with the given resource path), default 1 second.
//
// Pictures: DecodeImage reads a tiny text format, so tests can draw shapes by hand:
//   FAKEIMG <width> <height>
//   #..#            (optional: one row of width characters per line, '#' opaque, '.' transparent;
//   .##.             without rows the picture is opaque white)
// An .svg file decodes to the size asked for (opaque), and decodes records every call; sizeReads records every
// ReadImageSize (the header only).

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/Bitmap.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/graphics/TextRasterizer.h"
#include "support/TempFolder.h"

class FakeAudioData : public zb::AudioData {
public:
    FakeAudioData(std::string filePath, float length) : FilePath(std::move(filePath)), length(length) {}
    float LengthSeconds() const override { return length; }
    const std::string FilePath;

private:
    float length;
};

class FakeAudioDevice : public zb::AudioDevice {
public:
    struct Voice {
        std::shared_ptr<zb::AudioData> data;
        std::string label;
        float volume = 1.0f;
        bool loop = false;
        double startedAt = 0.0;  // zb::Time::PreciseTime() at Play
        bool stopped = false;
        std::string channel;  // the name the player gave (its audio source's element)
    };

    // Lengths by resource path ("Audio/Success"); a clip loaded from a file not listed is 1 second long.
    void SetClipLength(const std::string& resourcePath, float seconds) { lengths[resourcePath] = seconds; }
    // Loading fails for files whose path without extension ends with this resource path.
    void FailLoading(const std::string& resourcePath) { failing.push_back(resourcePath); }

    std::shared_ptr<zb::AudioData> Load(const std::string& filePath) override {
        loads.push_back(filePath);
        std::string stem = WithoutExtension(filePath);
        for (auto& path : failing) {
            if (EndsWithPath(stem, path)) {
                return nullptr;
            }
        }
        float length = 1.0f;
        for (auto& [path, seconds] : lengths) {
            if (EndsWithPath(stem, path)) {
                length = seconds;
            }
        }
        return std::make_shared<FakeAudioData>(filePath, length);
    }

    // The length without loading: a sound's header is read, it is not decoded (so it is not in Loads()).
    float FileLength(const std::string& filePath) override {
        lengthReads.push_back(filePath);
        std::string stem = WithoutExtension(filePath);
        float length = 1.0f;
        for (auto& [path, seconds] : lengths) {
            if (EndsWithPath(stem, path)) {
                length = seconds;
            }
        }
        return length;
    }

    VoiceId Play(const std::shared_ptr<zb::AudioData>& data, const std::string& channel, const std::string& label,
                 float volume, bool loop) override {
        voices.push_back(Voice{data, label, volume, loop, zb::Time::PreciseTime(), false, channel});
        played.emplace_back(label, volume);
        return static_cast<VoiceId>(voices.size() - 1);
    }
    void Stop(VoiceId voice) override {
        if (Valid(voice)) {
            voices[voice].stopped = true;
        }
    }
    void SetVolume(VoiceId voice, float volume) override {
        if (Valid(voice)) {
            voices[voice].volume = volume;
        }
    }
    bool IsPlaying(VoiceId voice) const override {
        if (!Valid(voice)) {
            return false;
        }
        const Voice& v = voices[voice];
        if (v.stopped) {
            return false;
        }
        return v.loop || zb::Time::PreciseTime() - v.startedAt < v.data->LengthSeconds();
    }
    void PauseAll(bool value) override { paused = value; }

    // Every Play since the start (or the last ClearPlayed): {label, volume at the start}, oldest first.
    const std::vector<std::pair<std::string, float>>& Played() const { return played; }
    // Just the labels of Played().
    std::vector<std::string> PlayedLabels() const {
        std::vector<std::string> labels;
        for (auto& entry : played) {
            labels.push_back(entry.first);
        }
        return labels;
    }
    void ClearPlayed() { played.clear(); }
    // Labels of the voices sounding now.
    std::vector<std::string> Playing() const {
        std::vector<std::string> labels;
        for (size_t i = 0; i < voices.size(); ++i) {
            if (IsPlaying(static_cast<VoiceId>(i))) {
                labels.push_back(voices[i].label);
            }
        }
        return labels;
    }
    // Ends every voice as if its clip had run out (loops too).
    void FinishAll() {
        for (auto& v : voices) {
            v.stopped = true;
        }
    }
    const Voice& GetVoice(VoiceId voice) const { return voices.at(static_cast<size_t>(voice)); }
    size_t VoiceCount() const { return voices.size(); }
    bool IsPaused() const { return paused; }
    const std::vector<std::string>& Loads() const { return loads; }
    const std::vector<std::string>& LengthReads() const { return lengthReads; }

private:
    bool Valid(VoiceId voice) const { return voice >= 0 && static_cast<size_t>(voice) < voices.size(); }
    static std::string WithoutExtension(const std::string& filePath) {
        size_t dot = filePath.rfind('.');
        size_t slash = filePath.rfind('/');
        if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
            return filePath;
        }
        return filePath.substr(0, dot);
    }
    static bool EndsWithPath(const std::string& stem, const std::string& path) {
        if (stem.size() < path.size() || stem.compare(stem.size() - path.size(), path.size(), path) != 0) {
            return false;
        }
        return stem.size() == path.size() || stem[stem.size() - path.size() - 1] == '/';
    }

    std::map<std::string, float> lengths;
    std::vector<std::string> failing;
    std::vector<Voice> voices;
    std::vector<std::pair<std::string, float>> played;
    std::vector<std::string> loads;
    std::vector<std::string> lengthReads;
    bool paused = false;
};

// Text as boxes: each character (UTF-8 code point) is half the pixel size wide, a line is 1.25 times the size.
class FakePlatformTextRasterizer : public zb::TextRasterizer {
public:
    zb::Vector2 Measure(const Style& style, const std::string& utf8) override {
        size_t characters = 0;
        for (unsigned char c : utf8) {
            if ((c & 0xC0) != 0x80) {
                ++characters;
            }
        }
        return {static_cast<float>(characters) * style.pixelSize * 0.5f, style.pixelSize * 1.25f};
    }
    zb::Bitmap Rasterize(const Style& style, const std::string& utf8) override {
        zb::Vector2 size = Measure(style, utf8);
        zb::Bitmap bitmap;
        bitmap.width = static_cast<int>(size.x);
        bitmap.height = static_cast<int>(size.y);
        bitmap.pixels.assign(static_cast<size_t>(bitmap.width) * bitmap.height * 4, 255);
        return bitmap;
    }
};

class FakePlatform : public zb::Platform {
public:
    struct Share {
        std::string filePath, subject, title, text;
    };
    struct Decode {
        std::string filePath;
        int svgWidth = 0, svgHeight = 0;
        std::thread::id thread = std::this_thread::get_id();  // where it ran
    };

    FakePlatform() {
        std::filesystem::create_directories(DataFolder());
        std::filesystem::create_directories(CacheFolder());
        std::filesystem::create_directories(ResourcesFolder());
    }
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;
    ~FakePlatform() override {
        zb::Platform::Set(nullptr);
        if (installed) {
            zb::Prefs::OpenInMemory();
        }
    }

    // Installs this platform, points Resources at its resources folder and opens Prefs in its data folder.
    void Install() {
        zb::Platform::Set(this);
        zb::Resources::SetRoot(ResourcesFolder());
        zb::Prefs::Open(DataFolder());
        installed = true;
    }

    // Content for Resources: a sound file (any bytes: the fake device does not decode) of a given length,
    // and a picture in the fake format. `extension` picks the file kind.
    void AddAudio(const std::string& resourcePath, float seconds = 1.0f, const std::string& extension = ".ogg") {
        folder.Write("Resources/" + resourcePath + extension, "fake sound");
        audio.SetClipLength(resourcePath, seconds);
    }
    void AddImage(const std::string& resourcePath, int width, int height, const std::vector<std::string>& rows = {},
                  const std::string& extension = ".png") {
        std::string text = "FAKEIMG " + std::to_string(width) + " " + std::to_string(height) + "\n";
        for (auto& row : rows) {
            text += row + "\n";
        }
        folder.Write("Resources/" + resourcePath + extension, text);
    }
    // Any file below the resources folder (fonts, settings...).
    void AddResourceFile(const std::string& relativePath, const std::string& contents) {
        folder.Write("Resources/" + relativePath, contents);
    }

    // Devices.
    zb::Renderer* renderer = nullptr;  // none by default: nothing is drawn
    FakePlatformTextRasterizer textRasterizer;
    FakeAudioDevice audio;
    zb::Renderer* GetRenderer() override { return renderer; }
    zb::TextRasterizer* GetTextRasterizer() override { return &textRasterizer; }
    zb::AudioDevice* GetAudioDevice() override { return &audio; }

    // Set, pictures may be decoded on other threads (decodes is then kept under a lock).
    bool decodesOnThreads = false;
    bool DecodesOnThreads() const override { return decodesOnThreads; }
    bool DecodeImage(const std::string& filePath, int svgWidth, int svgHeight, zb::Bitmap& out) override {
        {
            std::lock_guard<std::mutex> lock(decodesLock);
            decodes.push_back(Decode{filePath, svgWidth, svgHeight});
        }
        std::ifstream in(filePath, std::ios::binary);
        if (!in) {
            return false;
        }
        if (filePath.ends_with(".svg")) {
            Fill(out, svgWidth, svgHeight);
            return !out.IsEmpty();
        }
        std::string magic;
        int width = 0, height = 0;
        if (!(in >> magic >> width >> height) || magic != "FAKEIMG" || width <= 0 || height <= 0) {
            return false;
        }
        Fill(out, width, height);
        std::string row;
        std::getline(in, row);  // the rest of the header line
        for (int y = 0; y < height && std::getline(in, row); ++y) {
            for (int x = 0; x < width && x < static_cast<int>(row.size()); ++x) {
                out.pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] = row[x] == '#' ? 255 : 0;
            }
        }
        return true;
    }
    // Writes the picture in the same text format, a row of '#' (opaque) and '.' per line.
    std::vector<uint8_t> EncodePng(const zb::Bitmap& picture) override {
        if (picture.IsEmpty()) {
            return {};
        }
        std::string text = "FAKEIMG " + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n";
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                text += picture.pixels[(static_cast<size_t>(y) * picture.width + x) * 4 + 3] > 0 ? '#' : '.';
            }
            text += '\n';
        }
        return std::vector<uint8_t>(text.begin(), text.end());
    }

    // The fake header: the size on the first line, as DecodeImage reads it (an .svg file has none).
    bool ReadImageSize(const std::string& filePath, int& width, int& height) override {
        sizeReads.push_back(filePath);
        std::ifstream in(filePath, std::ios::binary);
        std::string magic;
        return in && (in >> magic >> width >> height) && magic == "FAKEIMG" && width > 0 && height > 0;
    }

    // Device facts, settable.
    std::string systemLanguage = "en";
    std::string versionLabel = "0.0.0-test";
    std::string SystemLanguage() override { return systemLanguage; }
    bool reducedMotion = false;
    bool PrefersReducedMotion() override { return reducedMotion; }
    std::string VersionLabel() override { return versionLabel; }
    std::string DataFolder() override { return folder / "Data"; }
    std::string CacheFolder() override { return folder / "Cache"; }
    std::string ResourcesFolder() override { return folder / "Resources"; }

    // Device services, recorded.
    int targetFrameRate = 0;
    bool screenAwake = false;
    bool openUrlResult = true;
    std::vector<std::string> openedUrls;
    std::vector<Share> shares;
    std::vector<Decode> decodes;
    std::mutex decodesLock;
    std::vector<std::string> sizeReads;
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate = framesPerSecond; }
    void KeepScreenAwake(bool awake) override { screenAwake = awake; }
    bool OpenURL(const std::string& url) override {
        openedUrls.push_back(url);
        return openUrlResult;
    }
    void ShareFile(const std::string& filePath, const std::string& subject, const std::string& title,
                   const std::string& text) override {
        shares.push_back(Share{filePath, subject, title, text});
    }

private:
    static void Fill(zb::Bitmap& out, int width, int height) {
        out.width = std::max(width, 0);
        out.height = std::max(height, 0);
        out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
    }

    TempFolder folder;
    bool installed = false;
};
