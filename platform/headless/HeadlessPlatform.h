#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "platform/common/DesktopPlatform.h"
#include "platform/headless/HeadlessNotifications.h"
#include "platform/common/RecordingAudioDevice.h"

namespace zb {

class SdlRenderer;

// The backend for tests and the automation driver: no window, no sound device, fixed 1/60 s steps. Drawing
// goes to SDL's software renderer on a surface, and the app draws only when a screenshot is asked for, so an
// ordinary frame costs the game's logic alone. Links, shares and the screen-awake request are recorded.
class HeadlessPlatform : public DesktopPlatform {
public:
    static constexpr double FrameStep = 1.0 / 60.0;

    HeadlessPlatform(const Options& options, const std::string& resourcesFolder);
    ~HeadlessPlatform() override;

    Renderer* GetRenderer() override;
    AudioDevice* GetAudioDevice() override { return &audio; }
    Notifications* GetNotifications() override { return &notifications; }
    void KeepScreenAwake(bool awake) override { screenKeptAwake = awake; }
    bool PrefersReducedMotion() override { return reducedMotion; }
    bool OpenURL(const std::string& url) override;
    void ShareFile(const std::string& filePath, const std::string& subject, const std::string& title,
                   const std::string& text) override;

    RecordingAudioDevice& Audio() { return audio; }
    HeadlessNotifications& NotificationService() { return notifications; }
    // The size of the frame the game sees, in pixels (1920 x 1080 unless --window says otherwise).
    Vector2 ScreenSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    SdlRenderer* Software() { return renderer.get(); }
    bool ScreenKeptAwake() const { return screenKeptAwake; }
    const std::vector<std::string>& OpenedLinks() const { return links; }
    const std::vector<std::string>& Shares() const { return shares; }

protected:
    std::string DeviceLanguage() override { return "en"; }

private:
    int width;
    int height;
    bool reducedMotion;
    RecordingAudioDevice audio;
    HeadlessNotifications notifications;
    std::unique_ptr<SdlRenderer> renderer;
    bool screenKeptAwake = false;
    std::vector<std::string> links;
    std::vector<std::string> shares;
};

} // namespace zb
