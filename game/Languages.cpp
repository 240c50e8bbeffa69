#include "game/Languages.h"

#include <algorithm>

const std::array<Languages::Language, AppLanguageCount> Languages::All = {{
    {AppLanguageType::Ukrainian, "uk", "Audio", "ShareBanner", "UI/Alphabet/Uk", {"uk", "ru"}},
    {AppLanguageType::English, "en", "AudioEN", "ShareBannerEN", "UI/Alphabet/En", {"en"}},
    {AppLanguageType::Polish, "pl", "AudioPL", "ShareBannerPL", "UI/Alphabet/Pl", {"pl"}},
}};

const Languages::Language& Languages::Of(AppLanguageType type) {
    const int index = static_cast<int>(type);
    return All[index >= 0 && index < AppLanguageCount ? static_cast<size_t>(index) : 0];
}

AppLanguageType Languages::ForDeviceCode(const std::string& code) {
    for (const Language& language : All) {
        if (std::find(language.DeviceCodes.begin(), language.DeviceCodes.end(), code) != language.DeviceCodes.end()) {
            return language.Type;
        }
    }
    return DeviceFallback;
}
