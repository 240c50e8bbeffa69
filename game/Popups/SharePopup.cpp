/*
 * Shares a banner picture in the app's language once the gate is passed. A correct answer starts
 * ShareLocalImage, which loads the banner, encodes it as PNG, writes it to the cache folder and
 * gives that file to the platform with the app's name and description. The popup is hidden at the
 * end whether or not there was a picture to share.
 */
#include "game/Popups/SharePopup.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/LanguageController.h"
#include "game/Languages.h"
#include "game/Popups/Locker.h"
#include "game/Popups/PrivateFile.h"

void SharePopup::Awake() {
    CheckWiring("SharePopup", {{"BtnClose", BtnClose}, {"BtnShare", BtnShare}, {"TextTitile", TextTitile},
                               {"TextMessage", TextMessage}});
}

void SharePopup::OnEnable() {
    // Finds the Locker tested below, so it comes before the handler is hung.
    Init();
    BtnClose->SetText(LanguageController::CloseTitle());
    BtnShare->SetText(LanguageController::ShareTitle());
    TextTitile->SetText(LanguageController::ShareTitle());
    TextMessage->SetText(LanguageController::ShareText());
    if (Locker != nullptr) {
        Locker->OnCorrectAnswer = [this] { StartSequence("ShareLocalImage", ShareLocalImage()); };
    }
}

void SharePopup::OnShareClicked() { SwitchToLock(); }
void SharePopup::OnCancelClicked() { Hide(); }

std::string SharePopup::BannerPath() {
    return Languages::Of(LanguageController::AppLanguage()).ShareBanner;
}

zb::Sequence SharePopup::ShareLocalImage() {
    std::shared_ptr<zb::Sprite> banner = zb::Resources::LoadSprite(BannerPath());
    if (!banner) {
        // The Ukrainian banner stands in for a missing one of another language.
        banner = zb::Resources::LoadSprite("ShareBanner");
    }
    co_await zb::EndOfFrame();

    zb::Platform& platform = zb::Platform::Get();
    const std::string folder = platform.CacheFolder();
    // Empty when no banner was loaded or the encoding gave nothing; both end in the same log line.
    std::vector<uint8_t> png = banner ? platform.EncodePng(banner->Pixels()) : std::vector<uint8_t>();
    if (png.empty()) {
        zb::Log::Error("share: no banner picture to share");
    } else if (PrivateFile::Write(folder, FileName, png)) {
        const std::string& name = LanguageController::AppName();
        // Reached only when the file was written; PrivateFile logs its own failures.
        platform.ShareFile(folder + "/" + FileName, name, name, LanguageController::AppDescription());
    }
    Hide();
}
