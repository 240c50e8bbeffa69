#pragma once

// One answer while the who-is-it game chooses its answers: a card id and whether its name takes the
// vowel form of the English question.
struct IdVowel {
    int Id = 0;
    bool IsVowel = false;
};
