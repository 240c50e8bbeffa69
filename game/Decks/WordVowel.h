#pragma once
#include <string>

// A name as it is shown and spoken, with the flag that its English form begins with a vowel sound (which picks
// the "a" recordings of the English question prompts). Ukrainian and Polish names never carry the flag.
class WordVowel {
public:
    WordVowel() = default;
    WordVowel(std::string name, bool isVowel);

    std::string Name;
    bool IsVowel = false;

    bool operator==(const WordVowel&) const = default;
};
