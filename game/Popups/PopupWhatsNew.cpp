/*
 * Fills the popup with its title and five messages in the current language. The texts are set at
 * each enabling and not once in Awake, so a language changed in between shows at the next opening;
 * the text fields are used unchecked and must be wired by then.
 */
#include "game/Popups/PopupWhatsNew.h"

#include "engine/ui/Text.h"
#include "game/LanguageController.h"

void PopupWhatsNew::Awake() {
    CheckWiring("PopupWhatsNew", {{"TextTitile", TextTitile}, {"TextMessage1", TextMessage1},
                                  {"TextMessage2", TextMessage2}, {"TextMessage3", TextMessage3},
                                  {"TextMessage4", TextMessage4}, {"TextMessage5", TextMessage5}});
}

void PopupWhatsNew::OnEnable() {
    TextTitile->SetText(LanguageController::WhatsNewTitle());
    TextMessage1->SetText(LanguageController::WhatsNewMessage1());
    TextMessage2->SetText(LanguageController::WhatsNewMessage2());
    TextMessage3->SetText(LanguageController::WhatsNewMessage3());
    TextMessage4->SetText(LanguageController::WhatsNewMessage4());
    TextMessage5->SetText(LanguageController::WhatsNewMessage5());
}

void PopupWhatsNew::OnCancelClicked() { Hide(); }
