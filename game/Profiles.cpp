/*
 * Maps each child to a set of keys in the preferences store and keeps no list of its own.
 * Children() rebuilds the list from the picture keys on each call, and choosing, adding and
 * removing all start from it, so a child appears when its picture key is written and disappears
 * when that key is deleted. Add and Remove do their writes inside one Prefs::Change, after working
 * out slots and indexes from the state before it.
 */
#include "game/Profiles.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "game/LanguageController.h"

namespace {

const char* const PictureNames[Profiles::CharacterCount] = {"Bee", "Kid", "Bunny", "Chick"};

bool IsCharacter(int picture) { return picture >= 0 && picture < Profiles::CharacterCount; }

} // namespace

// Add and Remove clear and move a child's data by walking this list. A per-child key left out of
// it would outlive its child and pass to the next one given that number.
const std::vector<std::string>& Profiles::ChildKeys() {
    static const std::vector<std::string> keys = {"progress", "language", "pairExplanation", "competitionExplanation",
                                                  PictureKey};
    return keys;
}

std::vector<std::string> Profiles::StoredKeys() {
    std::vector<std::string> keys = {ChosenKey};
    for (int child = 1; child <= MaxCount; ++child) {
        for (const std::string& key : ChildKeys()) {
            keys.push_back(KeyOf(child, key));
        }
    }
    return keys;
}

std::string Profiles::KeyOf(int child, const std::string& key) {
    return child <= 1 ? key : "child" + std::to_string(child) + "." + key;
}

std::string Profiles::Key(const std::string& key) { return KeyOf(Current(), key); }

std::vector<int> Profiles::Children() {
    std::vector<int> children = {1};
    for (int child = 2; child <= MaxCount; ++child) {
        if (zb::Prefs::HasKey(KeyOf(child, PictureKey))) {
            children.push_back(child);
        }
    }
    return children;
}

int Profiles::Count() { return static_cast<int>(Children().size()); }

// A stored number whose child is gone reads as 1; the stale value itself is left in the store.
int Profiles::Current() {
    int chosen = zb::Prefs::GetInt(ChosenKey, 1);
    std::vector<int> children = Children();
    return std::find(children.begin(), children.end(), chosen) != children.end() ? chosen : 1;
}

void Profiles::Choose(int child) {
    std::vector<int> children = Children();
    if (child == Current() || std::find(children.begin(), children.end(), child) == children.end()) {
        return;
    }
    if (child == 1) {
        zb::Prefs::DeleteKey(ChosenKey);
    } else {
        zb::Prefs::SetInt(ChosenKey, child);
    }
}

int Profiles::Picture(int child) {
    int picture = zb::Prefs::GetInt(KeyOf(child, PictureKey), 0);
    return IsCharacter(picture) ? picture : 0;
}

// Child 1 without a stored picture counts as the bee, so with child 1 alone the result is 1, 2, 3.
std::vector<int> Profiles::FreePictures() {
    std::vector<int> taken;
    for (int child : Children()) {
        taken.push_back(Picture(child));
    }
    std::vector<int> free;
    for (int picture = 0; picture < CharacterCount; ++picture) {
        if (std::find(taken.begin(), taken.end(), picture) == taken.end()) {
            free.push_back(picture);
        }
    }
    return free;
}

std::string Profiles::PictureName(int picture) { return PictureNames[IsCharacter(picture) ? picture : 0]; }

std::string Profiles::PicturePath(int picture) { return "Characters/Avatars/" + PictureName(picture); }

int Profiles::Add(int picture) {
    std::vector<int> free = FreePictures();
    if (std::find(free.begin(), free.end(), picture) == free.end()) {
        return 0;
    }
    std::vector<int> children = Children();
    // Takes the lowest unused number, so with children 1 and 3 the new one becomes 2; 0 means none
    // was found.
    int slot = 0;
    for (int child = 2; child <= MaxCount && slot == 0; ++child) {
        if (std::find(children.begin(), children.end(), child) == children.end()) {
            slot = child;
        }
    }
    if (slot == 0) {
        return 0;
    }
    const int language = static_cast<int>(LanguageController::AppLanguage());
    zb::Prefs::Change([&] {
        // Nothing may linger from a child who had this number before.
        for (const std::string& key : ChildKeys()) {
            zb::Prefs::DeleteKey(KeyOf(slot, key));
        }
        zb::Prefs::SetInt(KeyOf(slot, "language"), language);
        zb::Prefs::SetInt(KeyOf(slot, PictureKey), picture);
    });
    return slot;
}

bool Profiles::Remove(int child) {
    std::vector<int> children = Children();
    auto found = std::find(children.begin(), children.end(), child);
    if (children.size() < 2 || found == children.end()) {
        return false;
    }
    const size_t removed = static_cast<size_t>(found - children.begin());
    const size_t current = static_cast<size_t>(std::find(children.begin(), children.end(), Current()) - children.begin());
    // An index into the old list. With children 1, 2, 3 and child 3 playing, removing 2 gives
    // removed 1, current 2 and stays 1, so the chosen number becomes 2, where that child's values
    // now are.
    size_t stays = current == removed ? 0 : current > removed ? current - 1 : current;
    zb::Prefs::Change([&] {
        // Ascending order matters: each child's values are copied down before its own keys are
        // overwritten by the next child's.
        for (size_t i = removed; i + 1 < children.size(); ++i) {
            for (const std::string& key : ChildKeys()) {
                zb::Prefs::CopyKey(KeyOf(children[i + 1], key), KeyOf(children[i], key));
            }
        }
        for (const std::string& key : ChildKeys()) {
            zb::Prefs::DeleteKey(KeyOf(children.back(), key));
        }
        if (stays == 0) {
            zb::Prefs::DeleteKey(ChosenKey);
        } else {
            zb::Prefs::SetInt(ChosenKey, children[stays]);
        }
    });
    return true;
}
