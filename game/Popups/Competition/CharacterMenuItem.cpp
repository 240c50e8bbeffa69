/*
 * Shows one choosable character by switching its parts on and off. Selection and activation are
 * independent: one pair of methods swaps the frame halves, the other sets the button, the
 * picture's colour and the veil. Init has to come first, since it finds the parts the others
 * change; a part that is not found is skipped.
 */
#include "game/Popups/Competition/CharacterMenuItem.h"

#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
void SetActive(zb::Element* element, bool value) {
    if (element) {
        element->SetActive(value);
    }
}
}  // namespace

void CharacterMenuItem::Init(int type) {
    Type = type;
    zb::Element* own = GetElement();
    hexTop = own->Find("HexTop");
    hexBottom = own->Find("HexBottom");
    hexSelectedTop = own->Find("HexSelectedTop");
    hexSelectedBottom = own->Find("HexSelectedBottom");
    veil = own->Find("Veil");
    zb::Element* picture = own->Find("Mask/Image");
    character = picture ? picture->GetComponent<zb::Image>() : nullptr;
    zb::Element* gradient = own->Find("Gradient");
    button = gradient ? gradient->GetComponent<zb::Button>() : nullptr;
    // Each Init also wipes the previous state, which is how the competition popup starts afresh at
    // every opening.
    Activate();
    Unselect();
}

void CharacterMenuItem::Select() {
    IsSelected = true;
    SetActive(hexTop, false);
    SetActive(hexBottom, false);
    SetActive(hexSelectedTop, true);
    SetActive(hexSelectedBottom, true);
}

void CharacterMenuItem::Unselect() {
    IsSelected = false;
    SetActive(hexTop, true);
    SetActive(hexBottom, true);
    SetActive(hexSelectedTop, false);
    SetActive(hexSelectedBottom, false);
}

void CharacterMenuItem::Activate() {
    if (button) {
        button->Interactable = true;
    }
    if (character) {
        character->SetColor(zb::Color{1, 1, 1, 1});
    }
    SetActive(veil, false);
}

void CharacterMenuItem::Deactivate() {
    if (button) {
        button->Interactable = false;
    }
    if (character) {
        // Black at 180/255, about 71% opacity, hides the picture's colours but keeps its outline.
        character->SetColor(zb::Color{0, 0, 0, 180.0f / 255.0f});
    }
    SetActive(veil, true);
}

// The button's own flag is the only record of activation, so an item without a button always
// counts as activated.
bool CharacterMenuItem::IsActivated() const { return button == nullptr || button->Interactable; }

std::string CharacterMenuItem::DumpState() const {
    return "CharacterMenuItem type=" + std::to_string(Type) + (IsSelected ? " selected" : "") +
           (IsActivated() ? "" : " greyed");
}
