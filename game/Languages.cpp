/*
 * Looks up rows of the generated language table, by enum value or by device code.
 */
#include "game/Languages.h"

#include <algorithm>

// The rows (Languages::All) are written by the build from assets/languages.tsv.

const Languages::Language& Languages::Of(AppLanguageType type) {
    const int index = static_cast<int>(type);
    return All[index >= 0 && index < AppLanguageCount ? static_cast<size_t>(index) : 0];
}

AppLanguageType Languages::ForDeviceCode(const std::string& code) {
    // Rows are tried in table order, so a code listed in two rows chooses the earlier one.
    for (const Language& language : All) {
        if (std::find(language.DeviceCodes.begin(), language.DeviceCodes.end(), code) != language.DeviceCodes.end()) {
            return language.Type;
        }
    }
    return DeviceFallback;
}
