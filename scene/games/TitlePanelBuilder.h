#pragma once
#include "engine/core/Vector2.h"

namespace zb {
class Element;
}

// The panel "TitlePanel" over a question board, with the asked name in its text "Title". Its animator
// ("AnimationState") shows it at 1 and hides it at 2; at 0 (each activation) it is out of sight.
zb::Element* BuildTitlePanel(zb::Element& parent, zb::Vector2 position);
