/*
 * Checks the table of languages, whose rows are found by the number of the enum. Each row must
 * stand at the index equal to its Type, and Of must return that very row, compared by address.
 * Each device code must lead back to the row that lists it, and values outside the table must fall
 * back.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/Languages.h"

TEST(Languages, RowsStandInTheOrderOfTheStoredValueEachWithItsOwnFoldersAndCodes) {
    std::set<std::string> codes, folders, banners, alphabets, deviceCodes;
    for (int i = 0; i < AppLanguageCount; ++i) {
        const Languages::Language& language = Languages::All[static_cast<size_t>(i)];
        EXPECT_EQ(static_cast<int>(language.Type), i);
        EXPECT_EQ(&Languages::Of(language.Type), &language);
        codes.insert(language.Code);
        folders.insert(language.VoiceFolder);
        banners.insert(language.ShareBanner);
        alphabets.insert(language.AlphabetPicture);
        for (const std::string& code : language.DeviceCodes) {
            // insert gives false in second when the code was already there, in this row or an
            // earlier one.
            EXPECT_TRUE(deviceCodes.insert(code).second) << code << " chooses two languages";
            EXPECT_EQ(Languages::ForDeviceCode(code), language.Type) << code;
        }
    }
    // Sets drop duplicates, so a full count proves the values differ.
    for (const auto* values : {&codes, &folders, &banners, &alphabets}) {
        EXPECT_EQ(values->size(), static_cast<size_t>(AppLanguageCount));
    }
}

TEST(Languages, AValueOfNoLanguageGivesTheFirstRowAndAnUnknownDeviceCodeTheFallback) {
    EXPECT_EQ(Languages::Of(static_cast<AppLanguageType>(AppLanguageCount)).Type, AppLanguageType::Ukrainian);
    EXPECT_EQ(Languages::Of(static_cast<AppLanguageType>(-1)).Type, AppLanguageType::Ukrainian);
    // Matching is case-sensitive: "UK" isn't a known code.
    for (const char* code : {"de", "", "UK"}) {
        EXPECT_EQ(Languages::ForDeviceCode(code), Languages::DeviceFallback) << code;
    }
}
