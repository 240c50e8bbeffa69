/*
 * Builds the element trees of the two settings popups and wires each control to the component that
 * handles it. BuildSettings and BuildLanguageSettings fill the "Padding" child of a popup root,
 * store the captions, images and elements they make in the component's fields, and share
 * BuildLanguagePanel for the row of language buttons. The button callbacks hold raw pointers to
 * those components, so a component has to live as long as its buttons. Positions are relative to
 * the parent's centre and y grows downward: a title at -400 is near the top, a button at 390 near
 * the bottom.
 */
#include "scene/popups/SettingsPopupsBuilder.h"

#include "engine/assets/Resources.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Languages.h"
#include "game/Popups/ChildrenPanel.h"
#include "game/Popups/LanguageSettings/LanguageButton.h"
#include "game/Popups/LanguageSettings/LanguagePanel.h"
#include "game/Popups/LanguageSettings/LanguageSettingsPopup.h"
#include "game/Popups/SettingsPopup.h"
#include "game/Profiles.h"
#include "scene/look/Parts.h"
#include "scene/popups/LockerBuilder.h"
#include "scene/popups/PopupParts.h"

using namespace zb;

namespace {
// Hides a missing picture by colour and still returns its Image, so callers can set fields or take
// the element without a null check, as BuildLanguageButton does with its highlight.
Image* Picture(Element& parent, const std::string& name, const std::string& sprite, Vector2 position, Vector2 size) {
    // A missing picture leaves its place empty rather than a plain panel.
    Image* image = Parts::Picture(parent, name, sprite, position, size);
    if (!image->GetSprite()) {
        image->SetColor(Color::Clear());
    }
    return image;
}

// Makes one language button out of a glow and a pill. The glow is created first so that it lies
// behind the pill; at 420 x 200 against 340 x 130 it shows 40 at each side and 35 above and below.
// The element starts at height 0, and the caller moves it into its row.
LanguageButton* BuildLanguageButton(Element& parent, const std::string& name, const std::string& title,
                                    float x, std::function<void()> onClick) {
    Element* element = parent.CreateChild(name);
    element->Position = {x, 0};
    element->Size = {360, 140};
    auto* button = element->AddComponent<LanguageButton>();
    Image* highlight = Picture(*element, "Highlight", "UI/Glow", {0, 0}, {420, 200});
    // Lets the glow stretch over the wide box instead of keeping the sprite's own proportions.
    highlight->PreserveAspect = false;
    button->Image = highlight;
    Text* caption = nullptr;
    Button* base = Parts::PillButton(*element, "Base", "Blue", {0, 0}, {340, 130}, std::move(onClick), &caption);
    // A deeper blue than the other pills, so the honey caption of the language in use stands out on it.
    if (auto* pill = base->GetElement()->GetComponent<Image>(); pill != nullptr && pill->GetSprite()) {
        // A pill without a sprite keeps the colour PillButton gave it.
        pill->SetColor(Color(0.55f, 0.62f, 0.82f, 1.0f));
    }
    // PillButton hands the caption back through the last argument. It is renamed so that its path
    // reads Base/Title, and it is used unchecked, so PillButton has to have set it.
    caption->GetElement()->Name = "Title";
    caption->SetText(title);
    button->Title = caption;
    return button;
}
// An empty place for one more child: a honey hexagon with a big plus.
Button* AddButton(Element& parent, std::function<void()> onClick) {
    Button* button = Parts::IconButton(parent, "Add", "", {0, -50}, {220, 220}, std::move(onClick));
    // Relies on IconButton putting an Image on the element it returns.
    button->GetElement()->GetComponent<Image>()->SetSprite("UI/Hex");
    Parts::Label(*button->GetElement(), "Text", "+", {0, -8}, {160, 160}, 150, Palette::DeepHoney);
    return button;
}

// The parent's page of children, in place of the settings once a parent has passed the gate for it.
ChildrenPanel* BuildChildrenPanel(Element& panel) {
    // "Children" is a sibling of "Menu" under the same panel and takes the panel's full size, so
    // either can stand in the other's place. The row of slots fills the upper half, while the
    // chooser and the confirmation share one spot below it.
    Element* element = panel.CreateChild("Children");
    element->Size = panel.Size;
    auto* children = element->AddComponent<ChildrenPanel>();
    children->TextTitle = Parts::Label(*element, "TextTitle", "", {0, -400}, {1000, 100}, 76);

    Element* slots = Parts::Empty(*element, "Slots", {0, -165}, {1300, 330});
    for (int i = 0; i < Profiles::MaxCount; ++i) {
        ChildrenPanel::Slot slot;
        // Slots stand 310 apart and are 290 wide, leaving gaps of 20. The offset 1.5 centres a row
        // of four: x is -465, -155, 155 and 465. Another MaxCount would need another offset.
        slot.Root = Parts::Empty(*slots, "Slot" + std::to_string(i), {(static_cast<float>(i) - 1.5f) * 310.0f, 0},
                                 {290, 330});
        // The mark, the picture and the add button share one centre, and the mark comes first so
        // that it shows as a rim of 40 around the 220-wide picture.
        Image* glow = Picture(*slot.Root, "Mark", "UI/Glow", {0, -50}, {300, 300});
        slot.Mark = glow->GetElement();
        slot.Picture = Picture(*slot.Root, "Picture", Profiles::PicturePath(0), {0, -50}, {220, 220});
        // The index is captured by value, so each button keeps its own slot number after the loop
        // has moved on.
        slot.Remove = Parts::IconButton(*slot.Root, "Remove", "Close", {0, 120}, {100, 104},
                                        [children, i] { children->OnRemoveClicked(i); })
                          ->GetElement();
        slot.Add = AddButton(*slot.Root, [children] { children->OnAddClicked(); })->GetElement();
        // Pushed in loop order, so the position in Slots equals the index that OnRemoveClicked
        // receives.
        children->Slots.push_back(slot);
    }

    // The pictures a new child can have: the characters no child has yet.
    Element* chooser = Parts::Empty(*element, "Chooser", {0, 160}, {1300, 300});
    children->Chooser = chooser;
    children->TextChooser = Parts::Label(*chooser, "TextChooser", "", {0, -85}, {1100, 70}, 48);
    for (int picture = 0; picture < Profiles::CharacterCount; ++picture) {
        // The same centring as the slots, with a step of 250: four pictures stand at -375, -125,
        // 125 and 375.
        Button* button = Parts::IconButton(*chooser, Profiles::PictureName(picture), "", {(static_cast<float>(picture) - 1.5f) * 250.0f, 55},
                                           {190, 190}, [children, picture] { children->OnPictureClicked(picture); });
        button->GetElement()->GetComponent<Image>()->SetSprite(Profiles::PicturePath(picture));
        // The position in this list is the picture number passed to OnPictureClicked, so the order
        // must stay that of the loop.
        children->ChooserPictures.push_back(button->GetElement());
    }
    chooser->SetActive(false);

    // Removing a child asks twice: the question, then "are you sure".
    Element* confirm = Parts::Empty(*element, "Confirm", {0, 160}, {1300, 300});
    // Takes the same place and size as the chooser. Both start inactive, and showing both at once
    // would draw one over the other.
    children->Confirm = confirm;
    children->TextConfirm = Parts::Label(*confirm, "TextConfirm", "", {0, -60}, {1200, 140}, 48, Palette::DeepHoney);
    // BtnRemove and BtnKeep receive the captions' Text, not the buttons, so they serve to set the
    // wording.
    Parts::PillButton(*confirm, "Remove", "Orange", {-230, 85}, {380, 120}, [children] { children->OnConfirmClicked(); },
                      &children->BtnRemove);
    Parts::PillButton(*confirm, "Keep", "Green", {230, 85}, {380, 120}, [children] { children->OnKeepClicked(); },
                      &children->BtnKeep);
    confirm->SetActive(false);

    Parts::PillButton(*element, "Close", "Green", {0, 390}, {400, 130}, [children] { children->OnCloseClicked(); },
                      &children->BtnClose)
        ->AnswersBack = true;
    element->SetActive(false);
    return children;
}

} // namespace

// Lays out a title 45 above the panel's centre and the buttons 50 below it. The parameter y places
// the whole panel inside its parent, which is how the two popups share it at different heights.
LanguagePanel* SettingsPopupsBuilder::BuildLanguagePanel(Element& parent, float y) {
    Element* element = parent.CreateChild("LanguagePanel");
    element->Position = {0, y};
    element->Size = {1200, 240};
    auto* panel = element->AddComponent<LanguagePanel>();
    panel->LanguageTitle = Parts::Label(*element, "LanguageTitle", "", {0, -45}, {800, 64}, 48);
    // One button a language, in the table's order, 390 apart about the middle.
    const float middle = static_cast<float>(Languages::All.size() - 1) * 0.5f;
    for (const Languages::Language& language : Languages::All) {
        // The place comes from the enum value, not from the loop, so the row is centred only while
        // the types run from 0 without gaps. With three languages middle is 1 and x is -390, 0 and
        // 390; with two it is -195 and 195.
        const float x = (static_cast<float>(language.Type) - middle) * 390.0f;
        const AppLanguageType type = language.Type;
        LanguageButton* button = BuildLanguageButton(*element, std::string("Btn") + language.Tag, language.NativeName,
                                                     x, [panel, type] { panel->Choose(type); });
        button->GetElement()->Position.y = 50;
        // Indexed by the enum value, so Buttons needs room for the highest type in the table.
        panel->Buttons[static_cast<size_t>(type)] = button;
    }
    return panel;
}

// Builds the whole settings popup. "Menu", "Children" and the locker all hang directly under the
// panel, so hiding the menu leaves the other two free to show. The covered element and the
// reminders controller are only stored here.
SettingsPopup* SettingsPopupsBuilder::BuildSettings(Element& parent, Element* covered,
                                                    NotificationController* reminders) {
    Element* root = PopupParts::PopupRoot(parent, "PopupSettings", {1400, 1000});
    auto* popup = root->AddComponent<SettingsPopup>();
    popup->Scene = covered;
    popup->NotificationController = reminders;
    // Both switch sprites must be loaded before the rows below, which use them for their first
    // look.
    popup->ActiveButton = Resources::LoadSprite("UI/ToggleOn");
    popup->DisableButton = Resources::LoadSprite("UI/ToggleOff");
    Element& panel = *root->Find("Padding");
    // The settings themselves; the parental gate takes their place while a parent's setting is asked for.
    Element& padding = *panel.CreateChild("Menu");
    padding.Size = panel.Size;

    popup->TextTitle = Parts::Label(padding, "TextTitle", "", {0, -400}, {1000, 100}, 76);

    // The music, calm and reminder rows use the same columns, with the icon at -480, the title at
    // -130 and the switch at 360, so a change to one row should be made in all three.
    Element* music = padding.CreateChild("Music");
    music->Position = {0, -300};
    music->Size = {1200, 150};
    Picture(*music, "Icon", "UI/Buttons/MusicOn", {-480, 0}, {112, 116});
    popup->TextSoundTitile = Parts::Label(*music, "TextSoundTitile", "", {-130, 0}, {460, 90}, 52);
    Button* musicToggle = Parts::IconButton(*music, "Toggle", "", {360, 0}, {220, 116}, [popup] { popup->OnMusicClicked(); });
    popup->MusicButton = musicToggle->GetElement()->GetComponent<Image>();
    // Only a starting look: music and reminders are drawn as on and calm mode as off, without
    // reading any saved setting here.
    popup->MusicButton->SetSprite(popup->ActiveButton);

    // Calm mode: a parent's setting, so its switch asks the gate first.
    Element* calm = padding.CreateChild("Calm");
    calm->Position = {0, -182};
    calm->Size = {1200, 130};
    Picture(*calm, "Icon", "UI/Buttons/Calm", {-480, 0}, {112, 116});
    popup->TextCalmTitle = Parts::Label(*calm, "TextCalmTitle", "", {-130, 0}, {460, 90}, 52);
    Button* calmToggle = Parts::IconButton(*calm, "Toggle", "", {360, 0}, {220, 116}, [popup] { popup->OnCalmClicked(); });
    popup->CalmButton = calmToggle->GetElement()->GetComponent<Image>();
    popup->CalmButton->SetSprite(popup->DisableButton);

    Element* reminder = padding.CreateChild("Reminder");
    popup->ReminderRow = reminder;
    reminder->Position = {0, -14};
    reminder->Size = {1200, 240};
    Picture(*reminder, "Icon", "UI/Buttons/BellOn", {-480, -50}, {112, 116});
    popup->TextReminderTitile = Parts::Label(*reminder, "TextReminderTitile", "", {-130, -50}, {460, 90}, 52);

    // The controls and the error message fill the same area of the row. The bell icon and the
    // title belong to the row itself, so they stay whichever of the two is shown.
    Element* controls = reminder->CreateChild("Controls");
    controls->Size = {1200, 240};
    popup->NotificationSettingsControls = controls;
    Button* bellToggle = Parts::IconButton(*controls, "Toggle", "", {360, -50}, {220, 116},
                                           [popup] { popup->OnNotificationClicked(); });
    popup->NotificationButton = bellToggle->GetElement()->GetComponent<Image>();
    popup->NotificationButton->SetSprite(popup->ActiveButton);
    popup->ButtonLeft = Parts::IconButton(*controls, "Left", "ArrowLeft", {-200, 65}, {115, 120},
                                          [popup] { popup->OnLeftClick(); });
    // The time is 280 wide and reaches 140 to each side; the arrows, 115 wide at -200 and 200,
    // begin at 142.5, so a wider pill would run under them.
    Element* time = controls->CreateChild("Time");
    time->Position = {0, 65};
    time->Size = {280, 110};
    auto* timeBack = time->AddComponent<Image>();
    timeBack->SetSprite("UI/Buttons/PillOrange");
    timeBack->RaycastTarget = false;
    popup->TextNotificationTime = Parts::Label(*time, "TextNotificationTime", "", {0, -4}, {220, 80}, 60, Color::White());
    popup->ButtonRight = Parts::IconButton(*controls, "Right", "ArrowRight", {200, 65}, {115, 120},
                                           [popup] { popup->OnRightClick(); });

    Element* error = reminder->CreateChild("ErrorMessage");
    error->Size = {1200, 240};
    popup->ErrorMessage = error;
    popup->TextNotificationErrorTitile =
        Parts::Label(*error, "TextNotificationErrorTitile", "", {120, 40}, {900, 150}, 44, Palette::DeepHoney);
    Picture(*error, "Icon", "UI/Buttons/BellOff", {-480, 40}, {130, 135});
    error->SetActive(false);

    // At 195 the language pills are centred on 245 and end at 310, 15 above the bottom row, which
    // begins at 325.
    popup->LanguagePanel = BuildLanguagePanel(padding, 195);

    // The children of this device: a parent's, so it asks the gate first, like calm mode.
    Parts::PillButton(padding, "BtnChildren", "Orange", {-220, 390}, {400, 130}, [popup] { popup->OnChildrenClicked(); },
                      &popup->TextChildrenTitle, Profiles::PicturePath(1));
    Text* caption = nullptr;
    Parts::PillButton(padding, "Close", "Green", {220, 390}, {400, 130}, [popup] { popup->OnCloseClicked(); },
                           &caption)->AnswersBack = true;
    popup->BtnClose = caption;
    // Built on the panel rather than on "Menu", since a child of the menu would vanish together
    // with it.
    popup->ChildrenPanel = BuildChildrenPanel(panel);
    LockerBuilder::Build(panel);
    return popup;
}

// Builds the first-start popup from a picture, two texts, the shared language panel and one
// closing button. Like BuildSettings it dereferences "Padding" at once, so PopupRoot must have
// created that child.
LanguageSettingsPopup* SettingsPopupsBuilder::BuildLanguageSettings(Element& parent, Element* covered) {
    Element* root = PopupParts::PopupRoot(parent, "PopupLanguageSettings", {1400, 960});
    // Built inactive and shown by the main screen, so it does not open itself here.
    auto* popup = root->AddComponent<LanguageSettingsPopup>();
    popup->Scene = covered;
    Element& padding = *root->Find("Padding");
    Picture(padding, "Bee", "Characters/Bee/Bee", {-520, -250}, {260, 260});
    popup->TextTitle = Parts::Label(padding, "TextTitle", "", {60, -350}, {900, 100}, 72);
    popup->TextMessage = Parts::Label(padding, "TextMessage", "", {60, -170}, {1000, 240}, 44);
    popup->LanguagePanel = BuildLanguagePanel(padding, 90);
    Text* caption = nullptr;
    Parts::PillButton(padding, "Close", "Green", {0, 330}, {420, 150}, [popup] { popup->OnCloseClicked(); },
                           &caption)->AnswersBack = true;
    popup->BtnClose = caption;
    return popup;
}
