#pragma once
#include <string>
#include <vector>

// Up to four children on one device, each with a picture (one of the game's four characters) and their own
// progress (levels, bests, cups), language and one-time explanations. No names, no accounts: everything is
// in the preferences store on the device.
//
// Child 1 is the store as the game has always kept it: its keys are the plain ones ("progress", "language",
// "pairExplanation", "competitionExplanation"; "picture", absent for the bee). Children 2 to 4 keep the same
// keys with their number in front ("child2.progress", "child2.picture", ...); a child is there while its
// picture is. "child" is the one chosen now (absent: child 1). A family that never adds a child never sees
// any of these keys written. Sound, the reminder, calm mode and the other flags are the device's, shared by
// every child.
//
// Adding and removing are a parent's (behind the gate); each is one write of the store, so a crash leaves
// the children as they were before or after, never half of one.
class Profiles {
public:
    static constexpr int MaxCount = 4;
    static constexpr int CharacterCount = 4;  // CharacterCard::CharacterType: BEE 0, KID 1, BUNNY 2, CHICK 3

    // The keys each child has a value of its own for.
    static const std::vector<std::string>& ChildKeys();
    // Every key of every child, and "child": for SettingsContoller::StoredKeys.
    static std::vector<std::string> StoredKeys();

    // The children in use, in order: child 1 first, then the others by number.
    static std::vector<int> Children();
    static int Count();
    // The child playing now: "child" when it names a child in use, else 1.
    static int Current();
    // A child's own choice on the title screen. Nothing is written when that child already plays.
    static void Choose(int child);

    // The store key of `key` for the child playing now, and for a given child: "progress" for child 1,
    // "child2.progress" for child 2.
    static std::string Key(const std::string& key);
    static std::string KeyOf(int child, const std::string& key);

    // A child's picture, a CharacterType (the bee when absent or not a character).
    static int Picture(int child);
    // The character pictures no child has yet, in character order.
    static std::vector<int> FreePictures();
    // A character's name ("Bee", "Kid", "Bunny", "Chick") and the resource path of its picture.
    static std::string PictureName(int picture);
    static std::string PicturePath(int picture);

    // A parent adds a child with a free picture and the language of the child playing now; it starts at the
    // beginning of every deck. Returns its number, or 0 when four are there or the picture is taken.
    static int Add(int picture);
    // A parent removes a child and everything it has; the children after it move up one, child 1's keys
    // included, so what remains is always children 1..N. The one playing stays chosen (child 1 when it was
    // the one removed). The last child cannot be removed. Returns whether one was removed.
    static bool Remove(int child);

    static constexpr const char* ChosenKey = "child";
    static constexpr const char* PictureKey = "picture";
};
