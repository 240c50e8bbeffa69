#include "game/Popups/PopupWhatsNew.h"

#include "engine/ui/Text.h"
#include "game/LanguageController.h"

namespace {
void SetText(zb::Text* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}
} // namespace

void PopupWhatsNew::OnEnable() {
    SetText(TextTitile, LanguageController::WhatsNewTitle());
    SetText(TextMessage1, LanguageController::WhatsNewMessage1());
    SetText(TextMessage2, LanguageController::WhatsNewMessage2());
    SetText(TextMessage3, LanguageController::WhatsNewMessage3());
    SetText(TextMessage4, LanguageController::WhatsNewMessage4());
    SetText(TextMessage5, LanguageController::WhatsNewMessage5());
}

void PopupWhatsNew::OnCancelClicked() { Hide(); }
