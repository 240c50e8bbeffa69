#pragma once
#include "engine/core/Component.h"

namespace zb {
class Image;
class Text;
}

// One language's button: its name, orange and underlined while it is the language in use, with a highlight
// behind it.
class LanguageButton : public zb::Component {
public:
    zb::Text* Title = nullptr;
    zb::Image* Image = nullptr;

    void SetState(bool isActive);
};
