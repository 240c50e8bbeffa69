#include "scene/screens/ScreenParts.h"

#include <vector>

#include "engine/anim/Animator.h"

using namespace zb;

namespace ScreenParts {

void AddScreenClips(Animator& animator, const std::vector<std::string>& panels, std::function<void()> onShowEnd,
                    std::function<void()> onHideEnd) {
    Clip& show = animator.AddState(0, "ShowPanels", 0.45f);
    Clip& hide = animator.AddState(1, "HidePanels", 0.3f);
    Clip& showed = animator.AddState(2, "Showed", 0.0f);
    Clip& hided = animator.AddState(3, "Hided", 0.0f);
    for (const std::string& path : panels) {
        show.Alpha(path, {{0, 0}, {0.35f, 1}}, Ease::OutQuad).Scale(path, {{0, 0.92f}, {0.45f, 1}}, Ease::OutBack);
        hide.Alpha(path, {{0, 1}, {0.3f, 0}}, Ease::InQuad).Scale(path, {{0, 1}, {0.3f, 0.95f}}, Ease::InQuad);
        showed.Alpha(path, {{0, 1}}).Scale(path, {{0, 1}});
        hided.Alpha(path, {{0, 0}}).Scale(path, {{0, 1}});
    }
    // Showed puts the panels in place at once (a popup closing over the screen): its end is a show's end, so
    // the buttons work again.
    showed.Event(0.0f, onShowEnd);
    show.Event(0.45f, std::move(onShowEnd));
    hide.Event(0.3f, std::move(onHideEnd));
}

} // namespace ScreenParts
