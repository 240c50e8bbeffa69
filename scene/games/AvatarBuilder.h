#pragma once
#include <cstdint>
#include <string>

namespace zb {
class Element;
}
class CharacterAvatar;

// A character's avatar inside a player card, drawn by its own small camera into a texture:
//
//   <Character>               container, named "Bee", "Kid", "Bunny" or "Chick" (the card shows one of them)
//     View                    RawImage showing the texture + Animator("AnimState"): BREATHING (a slow loop
//                             while the camera is off), IDLE (still, while a reaction plays)
//     Camera                  Camera into the texture, looking only at Rig on the avatar layer + AvatarCamera
//       Rig                   RenderLayer(AvatarLayer) + CharacterAvatar + Animator("AnimationState")
//         Character           the picture(s): the bee's wings and body poses, or the plain character
//
// Reactions (HAPPY_1, SAD_1, THINKING_1, HI_1) are short eased clips that call OnAnimEnd at their end; IDLE
// is the rest pose, so the last picture the camera takes after a reaction is the character at rest.
class AvatarBuilder {
public:
    // The render layer of the avatar rigs: only their own cameras draw it.
    static constexpr uint32_t AvatarLayer = 1u << 4;
    // Pixels of each avatar texture (square).
    static constexpr int TexturePixels = 320;
    static constexpr float ReactionLength = 0.6f;

    // `character` is "Bee", "Kid", "Bunny" or "Chick"; `size` the side of the square the avatar fills.
    static CharacterAvatar* Build(zb::Element& card, const std::string& character, float size);
};
