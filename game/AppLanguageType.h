#pragma once

// The interface language; the value indexes every three-language text (Ukrainian, English, Polish).
enum class AppLanguageType : int {
    Ukrainian = 0,
    English = 1,
    Polish = 2,
};

constexpr int AppLanguageCount = 3;
