#pragma once
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Component.h"

namespace zb {
class Element;
class Image;
class Text;
}

// A parent's page of the settings, behind the parental gate: the children of this device (up to four, each a
// character's picture), a plus to add one (the parent picks a free picture) and a cross under each to remove
// one, which asks twice before everything of that child is gone.
//
// Children: "Slots/Slot0".."Slot3" (each "Picture", "Mark" for the child playing now, the buttons "Remove"
// and "Add"), "Chooser" (the prompt "TextChooser" and one button per character, "Bee", "Kid", "Bunny",
// "Chick"), "Confirm" (the question "TextConfirm", the buttons "Remove" and "Keep") and the button "Close".
class ChildrenPanel : public zb::Component {
public:
    struct Slot {
        zb::Element* Root = nullptr;
        zb::Image* Picture = nullptr;
        zb::Element* Mark = nullptr;
        zb::Element* Remove = nullptr;
        zb::Element* Add = nullptr;
    };
    std::vector<Slot> Slots;                 // four, in the children's order
    zb::Element* Chooser = nullptr;
    std::vector<zb::Element*> ChooserPictures;  // one per character, in character order
    zb::Element* Confirm = nullptr;
    zb::Text* TextTitle = nullptr;
    zb::Text* TextChooser = nullptr;
    zb::Text* TextConfirm = nullptr;
    zb::Text* BtnRemove = nullptr;
    zb::Text* BtnKeep = nullptr;
    zb::Text* BtnClose = nullptr;

    static constexpr float SlotSpacing = 310.0f;
    static constexpr float ChooserSpacing = 250.0f;

    zb::Action<> OnClose;            // the panel's close button
    zb::Action<> OnChildrenChanged;  // a child was added or removed

    void Awake() override;

    // Shows the panel as the store has it now, nothing asked.
    void Show();
    void Hide();

    // Bound to the buttons.
    void OnAddClicked();
    void OnPictureClicked(int picture);
    void OnRemoveClicked(int slot);
    void OnConfirmClicked();
    void OnKeepClicked();
    void OnCloseClicked();

    // "ChildrenPanel children=0,2 playing=1 asking=remove 2 (1/2)" and the like, for the driver's dump.
    std::string DumpState() const override;

private:
    void UpdateUI();

    bool choosing = false;
    int removing = 0;  // the child asked about, 0 when none
    int asked = 0;     // how many times: 1 (first question) or 2 (are you sure)
};
