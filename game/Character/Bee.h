#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace zb {
class Animator;
}
class CurrentDeckCard;

// The bee who opens the levels on the game screen. Her clips chain into one another through the end
// callbacks below: a greeting on the very first start, a new-deck speech on a deck's first level, otherwise
// a level opening and a spell on the big card, which turns to show the level's new card while she says its
// name. The chain ends with OnGoPlay, or with OnEnd once every deck is completed.
class Bee : public zb::Component {
public:
    enum AnimationTypes {
        DEFAULT = 0,
        GREATING = 1,
        MAGIC_CAST_1 = 2,
        MAGIC_CAST_2 = 3,
        MAGIC_CAST_3 = 4,
        MAGIC_CAST_4 = 5,
        FIRST_DECK = 6,
        NEW_DECK = 7,
        CARD_NAME = 8,
        GO_TO_PLAY = 9,
        NEW_LEVEL_1 = 10,
        NEW_LEVEL_2 = 11,
        NEW_LEVEL_3 = 12,
        NEW_LEVEL_4 = 13,
        NEW_LEVEL_5 = 14,
        NEW_LEVEL_6 = 15,
        END_OF_GAME = 16,
        MEET = 17,
        STOP_WORD = 18,
        GREATING_EN = 19,
        FIRST_DECK_EN = 20,
        NEW_DECK_EN = 21,
        NEW_LEVEL_1_EN = 22,
        NEW_LEVEL_2_EN = 23,
        NEW_LEVEL_3_EN = 24,
        NEW_LEVEL_4_EN = 25,
        NEW_LEVEL_5_EN = 26,
        NEW_LEVEL_6_EN = 27,
        END_OF_GAME_EN = 28,
        GREATING_PL = 29,
        FIRST_DECK_PL = 30,
        NEW_DECK_PL = 31,
        NEW_LEVEL_1_PL = 32,
        NEW_LEVEL_2_PL = 33,
        NEW_LEVEL_3_PL = 34,
        NEW_LEVEL_4_PL = 35,
        NEW_LEVEL_5_PL = 36,
        NEW_LEVEL_6_PL = 37,
        END_OF_GAME_PL = 38,
    };

    zb::Animator* animator = nullptr;
    ::CurrentDeckCard* CurrentDeckCard = nullptr;
    zb::Action<> OnGoPlay;
    zb::Action<> OnEnd;
    std::shared_ptr<zb::AudioClip> Magic1;
    std::shared_ptr<zb::AudioClip> Magic2;
    std::shared_ptr<zb::AudioClip> Magic3;
    // Makes the spoken state `value` ready to play, as long as its voice of `seconds`, or of a set length when the
    // voice is missing (none given): set by the game screen's builder, which builds a speech the first time she
    // says it, so the speeches of languages she never speaks in are never built. A language's voices may come
    // after the scene is built (the web page fetches them when the language is chosen), so each speech is
    // fitted to its voice when she says it.
    std::function<void(int value, std::optional<float> seconds)> PrepareSpeech;

    // Plays the type's voice or spell sound, then sets "AnimState" to the type (its language variant where it
    // has one); a spoken type's state is first fitted to the voice.
    void StartAnimation(int type);

    // The types the bee says in the current language, in the order of their variants: in a language after
    // the first (AppLanguageType), the k-th says its words in the value FirstLanguageVariant + (language - 1) *
    // the number of spoken types + k (GREATING_EN, ... END_OF_GAME_PL above; a further language follows on).
    static constexpr std::array<int, 10> SpokenTypes = {GREATING,    FIRST_DECK,  NEW_DECK,    NEW_LEVEL_1,
                                                        NEW_LEVEL_2, NEW_LEVEL_3, NEW_LEVEL_4, NEW_LEVEL_5,
                                                        NEW_LEVEL_6, END_OF_GAME};
    static constexpr int FirstLanguageVariant = GREATING_EN;

    // The value written for a type in a language (0 the first language, Ukrainian): the type itself in the
    // first language and for a type she does not say.
    static int LanguageVariant(int type, int language);

    // Clip callbacks.
    void OnMeetEnd();
    void OnGreatingEnd();
    void OnFirstDeckGreatingEnd();
    void OnNewDeckEnd();
    void OnNewLevelEnd();
    void OnMagicCastEnd();
    void OnEndingEnd();

    int State() const;
    void Awake() override;
    std::string DumpState() const override;

private:
    zb::Sequence SayCardName();
    zb::Sequence SayDeckName();
    std::shared_ptr<zb::AudioClip> PlayClipOf(int type);
};
