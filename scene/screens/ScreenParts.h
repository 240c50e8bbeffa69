#pragma once
#include <functional>
#include <string>
#include <vector>

namespace zb {
class Animator;
}

// What only the screens have: the frame animation of their panels. Their pictures, labels and buttons are the
// house's parts (scene/look/Parts).
namespace ScreenParts {

// The frame animation of a screen on "AnimationState": ShowPanels (fade and rise, OnShowEnd at its end),
// HidePanels (fade out, OnHideEnd at its end), Showed (at rest, OnShowEnd at once) and Hided (at rest). `panels` are the paths of the
// animated children.
void AddScreenClips(zb::Animator& animator, const std::vector<std::string>& panels, std::function<void()> onShowEnd,
                    std::function<void()> onHideEnd);

} // namespace ScreenParts
