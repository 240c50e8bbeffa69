/*
 * Lets a parent add and remove children, driven by three fields: choosing, removing and asked.
 * Apart from closing, a click handler that acts changes these fields or the stored profiles and
 * then calls UpdateUI, which redraws the whole panel from them. Starting to add drops a pending
 * removal and the other way round, so the chooser and the question are not up together. Removing
 * and asked are set and cleared together: both are zero when nothing is asked.
 */
#include "game/Popups/ChildrenPanel.h"

#include "engine/core/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LanguageController.h"
#include "game/Profiles.h"

namespace {

// Parts the scene has not wired are skipped, so UpdateUI can name each part without testing it
// first.
void SetActive(zb::Element* element, bool active) {
    if (element != nullptr) {
        element->SetActive(active);
    }
}

void SetText(zb::Text* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

} // namespace

void ChildrenPanel::Awake() {
    CheckWiring("ChildrenPanel", {{"Chooser", Chooser}, {"Confirm", Confirm}, {"TextConfirm", TextConfirm}});
}

void ChildrenPanel::Show() {
    choosing = false;
    removing = 0;
    asked = 0;
    GetElement()->SetActive(true);
    UpdateUI();
}

void ChildrenPanel::Hide() {
    choosing = false;
    removing = 0;
    asked = 0;
    GetElement()->SetActive(false);
}

void ChildrenPanel::OnAddClicked() {
    // UpdateUI offers no plus when the store is full; this check covers a click that arrives all
    // the same.
    if (Profiles::Count() >= Profiles::MaxCount) {
        return;
    }
    choosing = true;
    removing = 0;
    asked = 0;
    UpdateUI();
}

void ChildrenPanel::OnPictureClicked(int picture) {
    if (!choosing) {
        return;
    }
    choosing = false;
    // A result of 0 counts as nothing added: listeners are not told, but the chooser still closes.
    if (Profiles::Add(picture) != 0) {
        OnChildrenChanged.Invoke();
    }
    UpdateUI();
}

void ChildrenPanel::OnRemoveClicked(int slot) {
    const std::vector<int> children = Profiles::Children();
    // The last child cannot be removed, so at least two must exist. UpdateUI hides the crosses by
    // the same rule, and the two conditions should change together.
    if (children.size() < 2 || slot < 0 || slot >= static_cast<int>(children.size())) {
        return;
    }
    choosing = false;
    // The slot is turned into its child at once, so the question stays tied to that child and not
    // to a place in the row.
    removing = children[static_cast<size_t>(slot)];
    asked = 1;
    UpdateUI();
}

void ChildrenPanel::OnConfirmClicked() {
    if (removing == 0) {
        return;
    }
    // The first confirmation only moves on to the second question; the click after that one
    // reaches the removal below.
    if (asked == 1) {
        asked = 2;
        UpdateUI();
        return;
    }
    // The child is copied out because the fields are cleared before listeners run; they then see a
    // panel with no question open.
    const int child = removing;
    removing = 0;
    asked = 0;
    if (Profiles::Remove(child)) {
        OnChildrenChanged.Invoke();
    }
    UpdateUI();
}

// Answers either question with no: the next click on a cross starts again from the first one.
void ChildrenPanel::OnKeepClicked() {
    removing = 0;
    asked = 0;
    UpdateUI();
}

void ChildrenPanel::OnCloseClicked() {
    Hide();
    OnClose.Invoke();
}

void ChildrenPanel::UpdateUI() {
    const std::vector<int> children = Profiles::Children();
    const int count = static_cast<int>(children.size());
    const int playing = Profiles::Current();
    const bool asking = removing != 0;
    // The plus counts as a place while there is room. Two children and the plus make 3 places, so
    // x is (0 - 1) * 310 = -310, then 0, then 310.
    const int places = count + (count < Profiles::MaxCount ? 1 : 0);
    for (size_t i = 0; i < Slots.size(); ++i) {
        const Slot& slot = Slots[i];
        const int index = static_cast<int>(i);
        const bool filled = index < count;
        // The first empty place holds the plus; the places after it stay empty.
        const bool addHere = index == count && count < Profiles::MaxCount;
        SetActive(slot.Root, filled || addHere);
        if (slot.Root != nullptr) {
            // The children and the plus make one row about the middle.
            slot.Root->Position.x = (static_cast<float>(index) - static_cast<float>(places - 1) / 2.0f) * SlotSpacing;
        }
        if (slot.Picture != nullptr) {
            slot.Picture->GetElement()->SetActive(filled);
            if (filled) {
                slot.Picture->SetSprite(Profiles::PicturePath(Profiles::Picture(children[i])));
                // While a removal is asked, the other children fade back so it is plain which one it is.
                const bool dimmed = asking && children[i] != removing;
                slot.Picture->SetColor(zb::Color(1, 1, 1, dimmed ? 100.0f / 255.0f : 1.0f));
            }
        }
        SetActive(slot.Mark, filled && children[i] == playing);
        // Crosses go away while a question is open, so its target cannot be switched halfway
        // through.
        SetActive(slot.Remove, filled && count > 1 && !asking);
        SetActive(slot.Add, addHere && !asking);
    }
    SetActive(Chooser, choosing);
    const std::vector<int> free = Profiles::FreePictures();
    int shown = 0;
    for (size_t picture = 0; picture < ChooserPictures.size(); ++picture) {
        bool isFree = false;
        for (int f : free) {
            isFree = isFree || f == static_cast<int>(picture);
        }
        zb::Element* button = ChooserPictures[picture];
        SetActive(button, isFree);
        // Only a button that is displayed advances shown, which closes the gaps left by taken
        // pictures: three free ones stand at -250, 0 and 250. When none is free this branch is not
        // entered, so size() - 1 is not computed for an empty list.
        if (isFree && button != nullptr) {
            button->Position.x = (static_cast<float>(shown++) - static_cast<float>(free.size() - 1) / 2.0f) * ChooserSpacing;
        }
    }
    SetActive(Confirm, asking);
    SetText(TextTitle, LanguageController::ChildrenTitle());
    SetText(TextChooser, LanguageController::NewChildText());
    SetText(TextConfirm, asked == 2 ? LanguageController::RemoveChildSureText() : LanguageController::RemoveChildText());
    SetText(BtnRemove, LanguageController::RemoveTitle());
    SetText(BtnKeep, LanguageController::KeepTitle());
    SetText(BtnClose, LanguageController::CloseTitle());
}

std::string ChildrenPanel::DumpState() const {
    std::string pictures;
    for (int child : Profiles::Children()) {
        // The children are listed by their pictures, whereas playing and the removal below print
        // the child's own number.
        pictures += (pictures.empty() ? "" : ",") + std::to_string(Profiles::Picture(child));
    }
    std::string state = "ChildrenPanel children=" + pictures + " playing=" + std::to_string(Profiles::Current());
    if (choosing) {
        state += " choosing";
    }
    if (removing != 0) {
        state += " asking=remove " + std::to_string(removing) + " (" + std::to_string(asked) + "/2)";
    }
    return state;
}
