/*
 * Builds an avatar that is drawn apart from its card: a private camera draws the figure into a
 * texture, and a RawImage in the card shows that texture. The rig's animator moves the figure and
 * plays the reactions, while the view's animator only stretches the finished picture. Clips find
 * their targets by child names, so the names given to the elements and the paths in the clips must
 * change together.
 */
#include "scene/games/AvatarBuilder.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderLayer.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/Camera/AvatarCamera.h"
#include "game/Games/Competition/CharacterAvatar.h"

using namespace zb;

namespace {

// The bee's parts share one 512 x 512 canvas; each wing turns around its root.
constexpr float beeCanvas = 512.0f;
// Wing roots in canvas pixels, 42 to either side of the middle at 256: 256 - 42 = 214 and 256 + 42
// = 298.
constexpr Vector2 leftWingRoot{214.0f, 250.0f};
constexpr Vector2 rightWingRoot{298.0f, 250.0f};

Image* AddPicture(Element& parent, const std::string& name, const std::string& sprite, Vector2 size) {
    Element* element = parent.CreateChild(name);
    element->Size = size;
    auto* image = element->AddComponent<Image>();
    image->SetSprite(sprite);
    image->PreserveAspect = true;
    image->RaycastTarget = false;
    return image;
}

// A wing drawn over the whole bee canvas, with its pivot on the wing's root so a rotation flaps it.
void AddWing(Element& parent, const std::string& name, Vector2 root, float side) {
    Image* wing = AddPicture(parent, name, "Characters/Bee/" + name, {side, side});
    Element* element = wing->GetElement();
    // The pivot is a fraction of the canvas, so it holds at whatever size the bee is drawn: 214 /
    // 512 is about 0.418.
    element->Pivot = {root.x / beeCanvas, root.y / beeCanvas};
    // Moving the pivot alone would shift the wing, so the element moves by the same distance and
    // the wing stays in line with the body. At a side of 100 the left wing moves by about -8.2 in
    // x.
    element->Position = {(element->Pivot.x - 0.5f) * side, (element->Pivot.y - 0.5f) * side};
}

// The parts line up only at equal size, so all get the same side. BodyWave waits inactive until
// the Hi clip swaps it with Body.
void BuildBee(Element& character, float side) {
    AddWing(character, "WingLeft", leftWingRoot, side);
    AddWing(character, "WingRight", rightWingRoot, side);
    AddPicture(character, "Body", "Characters/Bee/Body", {side, side});
    AddPicture(character, "BodyWave", "Characters/Bee/BodyWave", {side, side})->GetElement()->SetActive(false);
}

// Tracks every reaction shares: what it moves, back to rest at the clip's end.
struct Pose {
    // Negative values raise the figure: a hop goes to -30, the sad sink to 16.
    std::initializer_list<Key> y;
    std::initializer_list<Key> rotation;
    std::initializer_list<Key> scale;
    std::initializer_list<Key> wings;  // degrees of the wing beat (the bee only)
};

void AddClips(Animator& animator, CharacterAvatar& avatar, bool bee) {
    CharacterAvatar* a = &avatar;
    const float end = AvatarBuilder::ReactionLength;
    auto rest = [bee](Clip& clip) {
        clip.PositionY("Character", {{0, 0}})
            .PositionX("Character", {{0, 0}})
            .Rotation("Character", {{0, 0}})
            .Scale("Character", {{0, 1}});
        if (bee) {
            clip.Rotation("Character/WingLeft", {{0, 0}})
                .Rotation("Character/WingRight", {{0, 0}})
                .Active("Character/Body", {{0, true}})
                .Active("Character/BodyWave", {{0, false}});
        }
    };
    rest(animator.AddState(CharacterAvatar::IDLE, "Idle", 0.0f));

    // The key lists in a Pose live only until the end of the call that passes them, so they are
    // used here and must not be kept. The rest keys go in first and also cover what no pose names,
    // such as the sideways position.
    auto reaction = [&](int state, const std::string& name, const Pose& pose) -> Clip& {
        Clip& clip = animator.AddState(state, name, end);
        rest(clip);
        clip.PositionY("Character", pose.y, Ease::InOutQuad)
            .Rotation("Character", pose.rotation, Ease::InOutQuad)
            .Scale("Character", pose.scale, Ease::InOutQuad);
        // The other characters have no wing elements, so the wing keys of their poses go unused.
        if (bee) {
            clip.Rotation("Character/WingLeft", pose.wings, Ease::InOutQuad);
            // The right wing beats the other way round.
            std::vector<Key> mirrored;
            for (const Key& key : pose.wings) {
                mirrored.push_back({key.time, -key.value});
            }
            clip.Track("Character/WingRight", ClipProperty::Rotation, mirrored, Ease::InOutQuad);
        }
        // Fires at the clip's full length, 0.6 s, when the pose tracks are back at rest. The
        // avatar is held by plain pointer; it sits on the same rig element as the animator.
        clip.Event(end, [a] { a->OnAnimEnd(); });
        return clip;
    };
    // Happy: two hops, a little bigger, wings buzzing.
    reaction(CharacterAvatar::HAPPY_1, "Happy",
             {{{0, 0}, {0.15f, -30}, {0.3f, 0}, {0.45f, -16}, {end, 0}},
              {{0, 0}, {0.15f, -6}, {0.3f, 0}, {0.45f, 6}, {end, 0}},
              {{0, 1}, {0.15f, 1.1f}, {0.3f, 0.97f}, {0.45f, 1.05f}, {end, 1}},
              {{0, 0}, {0.1f, -28}, {0.2f, 0}, {0.3f, -28}, {0.4f, 0}, {0.5f, -28}, {end, 0}}});
    // Sad: sinks, droops to one side and shrinks a little; wings hang.
    Clip& sad = reaction(CharacterAvatar::SAD_1, "Sad",
                         {{{0, 0}, {0.25f, 16}, {0.45f, 16}, {end, 0}},
                          {{0, 0}, {0.25f, -9}, {0.45f, -9}, {end, 0}},
                          {{0, 1}, {0.25f, 0.93f}, {0.45f, 0.93f}, {end, 1}},
                          {{0, 0}, {0.25f, 18}, {0.45f, 18}, {end, 0}}});
    // White leaves the sprite as drawn. The tint is reached at 0.25 s, held to 0.45 s and gone at
    // 0.6 s; on the bee it colours the body but not the wings.
    sad.Colour(bee ? "Character/Body" : "Character/Picture",
               {{0, Color::White()}, {0.25f, Color{0.78f, 0.82f, 0.95f, 1}}, {0.45f, Color{0.78f, 0.82f, 0.95f, 1}},
                {end, Color::White()}},
               Ease::InOutQuad);
    // Thinking: tilts its head one way and the other.
    reaction(CharacterAvatar::THINKING_1, "Thinking",
             {{{0, 0}, {0.3f, -6}, {end, 0}},
              {{0, 0}, {0.15f, 11}, {0.45f, -11}, {end, 0}},
              {{0, 1}},
              {{0, 0}, {0.3f, -12}, {end, 0}}});
    // Hi: a wave; the bee raises its hand.
    Clip& hi = reaction(CharacterAvatar::HI_1, "Hi",
                        {{{0, 0}, {0.2f, -14}, {0.4f, -14}, {end, 0}},
                         {{0, 0}, {0.12f, -12}, {0.27f, 12}, {0.42f, -12}, {end, 0}},
                         {{0, 1}, {0.2f, 1.05f}, {end, 1}},
                         {{0, 0}, {0.15f, -24}, {0.3f, 0}, {0.45f, -24}, {end, 0}}});
    // Both switches share their times, so one body is shown at any moment: BodyWave from 0, Body
    // again from 0.6 s.
    if (bee) {
        hi.Active("Character/Body", {{0, false}, {end, true}}).Active("Character/BodyWave", {{0, true}, {end, false}});
    }
}

void AddViewClips(Animator& animator) {
    // The loop starts and ends at scale 1, so it repeats without a jump. Halfway, a 200 unit view
    // measures 205 by 209.
    animator.AddState(AvatarCamera::BREATHING, "Breathing", 3.0f)
        .Looping()
        .ScaleXY("", {{0, {1, 1}}, {1.5f, {1.025f, 1.045f}}, {3.0f, {1, 1}}}, Ease::InOutQuad);
    animator.AddState(AvatarCamera::IDLE, "Idle", 0.2f).ScaleXY("", {{0, {1, 1}}});
}

}  // namespace

// The name picks both the container's name and the sprite path. The elements belong to the card,
// so the returned pointer must not be deleted.
CharacterAvatar* AvatarBuilder::Build(Element& card, const std::string& character, float size) {
    Element* container = card.CreateChild(character);
    container->Size = {size, size};
    auto texture = std::make_shared<RenderTexture>(TexturePixels, TexturePixels);

    Element* view = container->CreateChild("View");
    view->Size = {size, size};
    // Breathing grows from the feet, not the middle.
    view->Pivot = {0.5f, 0.9f};
    // The pivot lies 0.4 of the height below the middle, so this offset keeps the picture centred:
    // 80 units down for a size of 200.
    view->Position = {0, size * 0.4f};
    auto* raw = view->AddComponent<RawImage>();
    raw->Source = texture;
    raw->RaycastTarget = false;
    AddViewClips(*view->AddComponent<Animator>("AnimState", AvatarCamera::BREATHING));

    Element* cameraElement = container->CreateChild("Camera");
    cameraElement->Size = {size, size};
    auto* camera = cameraElement->AddComponent<Camera>();
    camera->ViewSize = {size, size};
    camera->TargetTexture = texture;
    camera->ClearColor = Color{0, 0, 0, 0};
    camera->CullingMask = AvatarLayer;

    Element* rig = cameraElement->CreateChild("Rig");
    rig->Size = {size, size};
    rig->AddComponent<RenderLayer>(AvatarLayer);
    // Avatars share one render layer, so the mask alone would not tell them apart; the root ties
    // this camera to its own rig.
    camera->Roots = {rig};
    Element* figure = rig->CreateChild("Character");
    const bool bee = character == "Bee";
    // A margin round the picture leaves room for hops and tilts inside the texture.
    const float side = size * 0.8f;
    // A size of 200 gives a figure of 160, with 20 units free on each side; the bee, enlarged
    // below, takes about 179.
    figure->Size = {side, side};
    if (bee) {
        BuildBee(*figure, side * 1.12f);
    } else {
        AddPicture(*figure, "Picture", "Characters/" + character, {side, side});
    }
    auto* avatar = rig->AddComponent<CharacterAvatar>();
    avatar->animator = rig->AddComponent<Animator>("AnimationState", CharacterAvatar::IDLE);
    AddClips(*avatar->animator, *avatar, bee);
    avatar->avatarCamera = cameraElement->AddComponent<AvatarCamera>();
    container->SetActive(false);
    return avatar;
}
