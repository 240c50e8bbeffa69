/*
 * The constructor moves its by-value name into the field, sparing a copy.
 */
#include "game/Decks/WordVowel.h"

#include <utility>

WordVowel::WordVowel(std::string name, bool isVowel) : Name(std::move(name)), IsVowel(isVowel) {}
