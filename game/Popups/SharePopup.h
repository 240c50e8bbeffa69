#pragma once
#include "engine/core/Sequence.h"
#include "game/Popups/PopupLocker.h"

namespace zb {
class Text;
}

// Shares the game's promotional picture through the system share sheet, behind the parental gate.
class SharePopup : public PopupLocker {
public:
    static constexpr const char* FileName = "TamblewickZBD.png";

    zb::Text* BtnClose = nullptr;
    zb::Text* BtnShare = nullptr;
    zb::Text* TextTitile = nullptr;
    zb::Text* TextMessage = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnShareClicked();
    void OnCancelClicked();

    // The banner picture of the current language.
    static std::string BannerPath();

private:
    zb::Sequence ShareLocalImage();
};
