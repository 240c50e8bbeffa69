#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/AppLanguageType.h"

// The game's languages, one row each, in the order of AppLanguageType (the value stored as "language"): what
// the code needs to know of a language besides its texts. The build writes the rows and AppLanguageType from
// the content's table (assets/languages.tsv, by tools/content/language_table.py), so a new language is a row
// there, its texts (LanguageController) and its content (its voices, the name columns of the deck tables).
class Languages {
public:
    struct Language {
        AppLanguageType Type;
        const char* Code;             // ISO 639-1, also the column of the content's tables ("uk")
        const char* Suffix;           // what its content adds to a name ("EN": "AudioEN", the bee's "GreatingEN")
        const char* Tag;              // in element names ("TitleUk", "BtnUk")
        const char* NativeName;       // its own name, on the language buttons ("Українська")
        const char* Logo;             // the maker's logo on the title screen
        const char* Title;            // the game's title on the title screen
        const char* TitleLine;        // the line below the title
        const char* VoiceFolder;      // the folder of its voice clips ("Audio", "AudioEN", ...)
        const char* ShareBanner;      // the picture a shared drawing is put on
        const char* AlphabetPicture;  // the alphabet on the minigames menu
        std::vector<std::string> DeviceCodes;  // device languages that choose it on a first start
    };

    static const std::array<Language, AppLanguageCount> All;
    // Chosen for a device language none of the rows names.
    static constexpr AppLanguageType DeviceFallback = AppLanguageType::English;

    // The row of a language; a value that is none gives the first row (Ukrainian).
    static const Language& Of(AppLanguageType type);
    // The language a device language code chooses ("uk", "ru", "pl", ..., already without its region).
    static AppLanguageType ForDeviceCode(const std::string& code);
};
