#include "game/Popups/LanguageSettings/LanguageButton.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
std::string WithoutUnderline(std::string text) {
    for (const char* tag : {"<u>", "</u>"}) {
        const std::string t = tag;
        for (size_t at = text.find(t); at != std::string::npos; at = text.find(t, at)) {
            text.erase(at, t.size());
        }
    }
    return text;
}
} // namespace

void LanguageButton::SetState(bool isActive) {
    if (Title != nullptr) {
        Title->SetColor(isActive ? zb::Color::FromBytes(255, 186, 0) : zb::Color::FromBytes(243, 243, 243));
        // Never underlined twice: the bare name first, then the tags when it is the language in use.
        std::string name = WithoutUnderline(Title->GetText());
        Title->SetText(isActive ? "<u>" + name + "</u>" : name);
    }
    if (Image != nullptr) {
        Image->SetColor(isActive ? zb::Color(1, 1, 1, 1) : zb::Color(1, 1, 1, 0));
    }
}
