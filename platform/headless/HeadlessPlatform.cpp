#include "platform/headless/HeadlessPlatform.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "platform/common/SdlRenderer.h"
#include "platform/common/UrlFilter.h"

namespace zb {

HeadlessPlatform::HeadlessPlatform(const Options& options, const std::string& resourcesFolder)
    : DesktopPlatform(options, resourcesFolder),
      width(options.windowSizeGiven ? options.windowWidth : 1920),
      height(options.windowSizeGiven ? options.windowHeight : 1080), reducedMotion(options.reducedMotion) {
    // Pictures are decoded as the software renderer keeps them, whether or not it is ever made.
    SetPictureOrder(SdlRenderer::SoftwarePictureOrder());
}

HeadlessPlatform::~HeadlessPlatform() = default;

Renderer* HeadlessPlatform::GetRenderer() {
    // Made on first use: a run that never draws never pays for the surface.
    if (!renderer) {
        renderer = SdlRenderer::CreateSoftware(width, height);
    }
    return renderer.get();
}

bool HeadlessPlatform::OpenURL(const std::string& url) {
    if (!UrlFilter::IsAllowed(url)) {
        Log::Warning("link refused: " + url);
        return false;
    }
    links.push_back(url);
    Log::Info("link opened: " + url);
    return true;
}

void HeadlessPlatform::ShareFile(const std::string& filePath, const std::string& subject, const std::string& title,
                                 const std::string& text) {
    shares.push_back(filePath);
    Log::Info("share: " + filePath + " | " + subject + " | " + title + " | " + text);
}

} // namespace zb
