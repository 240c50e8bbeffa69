/*
 * Assembles the title screen out of two sibling elements at the same point in the world: a scenery
 * tree of pictures and an element that carries the controller, its buttons and the panel
 * animation. Build creates the controller before anything else, because the helper for the scenery
 * and the button callbacks store pointers in it or capture it. The per-language logos and titles
 * and the row of children are all created up front, leaving the controller to choose what is seen.
 * The panel clips come last and find their targets by name.
 */
#include "scene/screens/MainScreenBuilder.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Languages.h"
#include "game/Profiles.h"
#include "game/UI/Screens/MainScreenController.h"
#include "scene/look/Parts.h"
#include "scene/screens/CameraRigBuilder.h"
#include "scene/screens/ScreenParts.h"

using namespace zb;
using namespace ScreenParts;

namespace {

// Fills the scenery and hands the controller the parts it switches later: Logos and Titles by
// language, the card row and the card animators.
void BuildScenery(Element& scenery, MainScreenController& screen) {
    Parts::Picture(scenery, "Background", "UI/Backgrounds/Meadow", {0, 0}, {1920, 1080})->PreserveAspect = false;

    Element* logo = Parts::Empty(scenery, "Logo", {0, -250}, {900, 300});
    Parts::Picture(*logo, "Bee", "Characters/Bee/Bee", {-330, 10}, {300, 300});
    // The logo and the title of each language (the languages table); the screen shows the current one.
    for (const Languages::Language& language : Languages::All) {
        // The numeric value of the language's Type is the slot in both Logos and Titles, not its
        // place in the table. Every Type must therefore be a valid index there, and reordering the
        // table changes nothing.
        const size_t index = static_cast<size_t>(language.Type);
        Element* logoOf = Parts::Empty(*logo, std::string("Logo") + language.Tag, {90, -40}, {640, 110});
        Parts::Label(*logoOf, "Text", language.Logo, {0, 0}, {640, 110}, 64, Palette::Brown);
        screen.Logos[index] = logoOf;
    }
    for (const Languages::Language& language : Languages::All) {
        Element* title = Parts::Empty(scenery, std::string("Title") + language.Tag, {90, -185}, {900, 200});
        Parts::Label(*title, "Word", language.Title, {0, 0}, {900, 150}, 130, Palette::Honey, true);
        Parts::Label(*title, "Line", language.TitleLine, {0, 100}, {900, 60}, 44, Palette::Brown);
        screen.Titles[static_cast<size_t>(language.Type)] = title;
    }

    // The decorative cards: hexagons with pictures from the first decks, bobbing gently in two alternating
    // rhythms.
    Element* cards = Parts::Empty(scenery, "Cards", {0, 105}, {1920, 300});
    // Two members differ only by case: Cards is the row element as a whole, while cards, filled in
    // the loop below, lists the animators of the single hexagons.
    screen.Cards = cards;
    const std::array<const char*, 5> pictures{"Decks/ForestAnimals/Images/1", "Decks/Colors/Images/3",
                                              "Decks/DomesticAnimals/Images/2", "Decks/Birds/Images/5",
                                              "Decks/Fruits/Images/1"};
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Centres five cards on the row, 300 apart: i = 0 gives -600, i = 2 gives 0 and i = 4
        // gives 600. The 2 is the middle index, so it has to change if the number of pictures
        // does.
        const float x = (static_cast<float>(i) - 2.0f) * 300.0f;
        Element* card = Parts::Empty(*cards, "Card" + std::to_string(i), {x, 0}, {230, 230});
        Parts::Picture(*card, "Frame", "UI/Hex", {0, 0}, {230, 230});
        Parts::Picture(*card, "Picture", pictures[i], {0, 0}, {150, 150});
        // The starting state alternates: cards 0, 2 and 4 begin in IdleA, cards 1 and 3 in IdleB.
        auto* animator = card->AddComponent<Animator>("AnimationState", static_cast<int>(i % 2));
        animator->AddState(0, "IdleA", 3.2f)
            .Looping()
            .PositionY("", {{0, 0}, {1.6f, -22}, {3.2f, 0}}, Ease::InOutQuad)
            .Rotation("", {{0, -4}, {1.6f, 4}, {3.2f, -4}}, Ease::InOutQuad);
        // The mirror of IdleA: at 1.6 seconds an IdleA card is at -22 while an IdleB card is back
        // at 0, so neighbours move against each other. Both clips end on their first values, which
        // keeps the loop from jumping.
        animator->AddState(1, "IdleB", 3.2f)
            .Looping()
            .PositionY("", {{0, -22}, {1.6f, 0}, {3.2f, -22}}, Ease::InOutQuad)
            .Rotation("", {{0, 4}, {1.6f, -4}, {3.2f, 4}}, Ease::InOutQuad);
        screen.cards.push_back(animator);
    }
}

} // namespace

// Scenery and controller element are siblings, so fading the controller's panels leaves the meadow
// and the logo untouched.
MainScreenController* MainScreenBuilder::Build(Element& world) {
    Element* scenery = Parts::Empty(world, "MainScenery", {CameraRigBuilder::MainX, 540});
    Element* element = Parts::Empty(world, "MainScreen", {CameraRigBuilder::MainX, 540});
    auto* screen = element->AddComponent<MainScreenController>();
    screen->MainScreen = scenery;
    BuildScenery(*scenery, *screen);

    Element* panels = Parts::Empty(*element, "Panels");
    // The children of the device, when there are several: one big picture each, the one playing aglow with a
    // star. Placed in a row by the screen, which shows as many as there are.
    Element* children = Parts::Empty(*panels, "Children", {0, 95}, {1920, 300});
    screen->Children = children;
    // Every possible child gets a picture now, all at the same spot, since the row is laid out
    // later by the screen. The loop index ties together the picture path, the argument of
    // OnChildClicked and the position in ChildButtons, so the three must keep the same order.
    for (int i = 0; i < Profiles::MaxCount; ++i) {
        Element* child = Parts::Empty(*children, "Child" + std::to_string(i), {0, 0}, {240, 240});
        Parts::Picture(*child, "Glow", "UI/Glow", {0, 0}, {340, 340});
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        Button* button = Parts::IconButton(*child, "Picture", "", {0, 0}, {230, 230}, [screen, i] { screen->OnChildClicked(i); });
        button->GetElement()->GetComponent<Image>()->SetSprite(Profiles::PicturePath(i));
        Parts::Picture(*child, "Mark", "UI/Star", {90, -90}, {85, 85});
        screen->ChildButtons.push_back(child);
    }
    children->SetActive(false);
    Parts::PillButton(*panels, "BtnStart", "Green", {0, 320}, {620, 180},
                      [screen] { screen->OnStartClicked(); }, &screen->TextStart, "UI/Buttons/Play");

    Element* top = Parts::Empty(*element, "TopPanel");
    Parts::RaisedIconButton(*top, "BtnInfo", "Info", {-820, -330}, Parts::RoundSize(150), [screen] { screen->OnInfoClicked(); });
    Parts::RaisedIconButton(*top, "BtnSettings", "Settings", {820, -330}, Parts::RoundSize(150), [screen] { screen->OnSettingsClicked(); });
    screen->TopPanel = top;

    Element* bottom = Parts::Empty(*element, "BottomPanel");
    Parts::RaisedIconButton(*bottom, "BtnRate", "Rate", {-820, 330}, Parts::RoundSize(150), [screen] { screen->OnRateClicked(); });
    Parts::RaisedIconButton(*bottom, "BtnShare", "Share", {820, 330}, Parts::RoundSize(150), [screen] { screen->OnShareClicked(); });
    screen->BottomPanel = bottom;

    // Starts in state 2, which AddScreenClips defines as Showed. The paths given there must match
    // the names of the direct children created above; renaming a panel means changing its path
    // too.
    auto* animator = element->AddComponent<Animator>("AnimationState", 2);
    AddScreenClips(*animator, {"Panels", "TopPanel", "BottomPanel"}, [screen] { screen->OnShowEnd(); },
                   [screen] { screen->OnHideEnd(); });
    return screen;
}
