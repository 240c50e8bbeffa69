#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/AppLanguageType.h"
#include "game/LanguageController.h"
#include "game/Languages.h"

// The game's five sound channels and the one place that knows where voice and effect clips lie.
//
// The scene gives the controller's element five children, each with one AudioSource: "BackgroundAS" and
// "CompetitionAS" (the two looping music sources, PlayOnEnable; background enabled at full volume 0.9,
// competition disabled and silent at the start), "EffectsAS", "CharacterAS" and "MagicEffectsAS". Everything
// is class-wide, so any component plays a sound without holding the controller; the one instance runs the
// timed sequences (the music lowered under the voice, the cross-fades between the two music sources).
//
// Voice clips lie in the audio folder of the current language (its row of Languages: "Audio" Ukrainian,
// "AudioEN" English, "AudioPL" Polish); the four effect clips always in "Audio". Clips are loaded by path each time they play.
class AudioController : public zb::Component {
public:
    static zb::AudioSource* MagicEffectsSource;  // card reveal, path magic, parental-gate answers
    static zb::AudioSource* EffectsSource;       // right, wrong, found, done
    static zb::AudioSource* BackgroundSource;    // normal music
    static zb::AudioSource* CharacterAudioSource;  // the bee's voice and every spoken prompt
    static zb::AudioSource* CompetitionSource;   // competition music
    static std::shared_ptr<zb::AudioClip> Success;  // "Audio/Success"
    static std::shared_ptr<zb::AudioClip> Error;    // "Audio/Error"
    static std::shared_ptr<zb::AudioClip> Done;     // "Audio/Done"
    static std::shared_ptr<zb::AudioClip> Finded;   // "Audio/Finded"
    static AudioController* Instanse;

    static constexpr float minVolumeValue = 0.2f;  // music while the voice speaks: speech stands well above it
    static constexpr float maxVolumeValue = 0.9f;  // normal music; target of the cross-fades
    static constexpr float calmEffectsVolume = 0.5f;  // both effect channels in calm mode; voices stay as they are
    static constexpr float fadeOutStep = 0.016f;
    static constexpr float fadeInStep = 0.008f;
    static constexpr double fadeStepWait = 0.01;
    static constexpr double voiceTail = 0.25;  // the music stays low this long after a prompt ends

    // The audio folder of a language, from its row of Languages ("AudioEN" for English).
    static std::string AudioFolder(AppLanguageType language) { return Languages::Of(language).VoiceFolder; }
    // The audio folder of the current language, read anew on each call.
    static std::string AudioPath() { return AudioFolder(LanguageController::AppLanguage()); }

    // Paths of the voice clips in the current language.
    static std::string VoicePath(const std::string& name) { return AudioPath() + "/" + name; }  // "Hello", ...
    static std::string WhereIsClipPath(int id, bool isVowel);   // <Audio>/WhereIs/WhereIs_<id>[a]
    static std::string WhoIsItClipPath(int id, bool isVowel);   // <Audio>/WhoIsIt/ThisIs_<id>[a]
    static std::string WhichAreClipPath(int id, bool isVowel);  // <Audio>/WhichAre/WhichAre_<id>[a]
    static constexpr const char* MagicEffectPath = "Audio/Effects/Magic1";

    // Voice clips, loaded on every call from the current language's folder.
    static std::shared_ptr<zb::AudioClip> LoadVoice(const std::string& name);  // <Audio>/<name>
    static std::shared_ptr<zb::AudioClip> CupWin();
    static std::shared_ptr<zb::AudioClip> ChooseNewDeck();
    static std::shared_ptr<zb::AudioClip> TheSmartestCupWin();
    static std::shared_ptr<zb::AudioClip> NewLevel1();
    static std::shared_ptr<zb::AudioClip> NewLevel2();
    static std::shared_ptr<zb::AudioClip> NewLevel3();
    static std::shared_ptr<zb::AudioClip> NewLevel4();
    static std::shared_ptr<zb::AudioClip> NewLevel5();
    static std::shared_ptr<zb::AudioClip> LanguageDiscription();
    // The question prompts; id is the game's question counter 1..3, isVowel the asked name's vowel flag.
    static std::shared_ptr<zb::AudioClip> WhereIsClip(int id, bool isVowel);
    static std::shared_ptr<zb::AudioClip> WhoIsItClip(int id, bool isVowel);
    static std::shared_ptr<zb::AudioClip> WhichAreClip(int id, bool isVowel);

    // Every clip path the game can ask for through this controller and the deck catalogue, in every audio
    // folder it is built for (the "a" question variants in "AudioEN" only).
    static std::vector<std::string> AllClipPaths();

    // The volume of both effect channels: full, or calmEffectsVolume in calm mode (read at every play).
    static float EffectsVolume();
    // Effects channel: sets the clip and plays it from the start.
    static void Play(const std::shared_ptr<zb::AudioClip>& audioClip);
    // Magic-effects channel: stops what plays there, then plays the clip.
    static void PlayEffect(const std::shared_ptr<zb::AudioClip>& audioClip);
    // Character channel: stops what plays there and plays the clip; the music of the enabled music sources
    // is lowered to 0.2 until the clip's length plus 0.25 s have passed (a later prompt extends it).
    static void PlayCharacter(const std::shared_ptr<zb::AudioClip>& audioClip);
    // Cross-fade into the competition music and back. Either one stops a running fade and goes on from the
    // volumes reached.
    static void StartCompetition();
    static void EndCompetition();
    // Makes the elements of the two music sources active or inactive (the music setting).
    static void SetMusicElementsActive(bool active);

    // Timed sequences on the instance.
    zb::Sequence IPlayCharacter(float duration);
    zb::Sequence IStartCompetition();
    zb::Sequence IEndCompetition();

    void Awake() override;
    void OnDestroy() override;

private:
    float minVolume = minVolumeValue;
    float maxVolume = maxVolumeValue;
};
