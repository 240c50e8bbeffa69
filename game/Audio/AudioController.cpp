/*
 * Plays sounds through class-wide audio sources and builds voice clip paths from the current
 * language's folder. Awake fills the shared pointers from the element's children, and the static
 * methods then work on those pointers, so callers need no controller. Work that takes time, such
 * as lowering the music under a voice or cross-fading the two tracks, runs as a named sequence on
 * the one instance, and a new call stops the earlier one by that name. The enabled flag of a music
 * source tells which track is in use: the cross-fades set it and the voice lowering reads it.
 */
#include "game/Audio/AudioController.h"

#include "engine/assets/Resources.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "game/Decks/Decks.h"
#include "game/SettingsContoller.h"

// Null until Awake has run and again after OnDestroy, so the static methods test a source or the
// instance before using it.
zb::AudioSource* AudioController::MagicEffectsSource = nullptr;
zb::AudioSource* AudioController::EffectsSource = nullptr;
zb::AudioSource* AudioController::BackgroundSource = nullptr;
zb::AudioSource* AudioController::CharacterAudioSource = nullptr;
zb::AudioSource* AudioController::CompetitionSource = nullptr;
std::shared_ptr<zb::AudioClip> AudioController::Success;
std::shared_ptr<zb::AudioClip> AudioController::Error;
std::shared_ptr<zb::AudioClip> AudioController::Done;
std::shared_ptr<zb::AudioClip> AudioController::Finded;
AudioController* AudioController::Instanse = nullptr;

namespace {

// The "a" suffix picks the recording for a name that starts with a vowel: "AudioEN", "WhoIsIt",
// "ThisIs_", 2 and true give "AudioEN/WhoIsIt/ThisIs_2a".
std::string QuestionPath(const std::string& folder, const char* kind, const char* stem, int id, bool isVowel) {
    return folder + "/" + kind + "/" + stem + std::to_string(id) + (isVowel ? "a" : "");
}

// Returns null after logging one message, the same whether the child or its AudioSource is absent;
// the channel then stays null.
zb::AudioSource* SourceOf(zb::Element* owner, const char* childName) {
    zb::Element* child = owner->Find(childName);
    zb::AudioSource* source = child ? child->GetComponent<zb::AudioSource>() : nullptr;
    if (source == nullptr) {
        zb::Log::Error("audio: the controller has no child \"" + std::string(childName) + "\" with an AudioSource");
    }
    return source;
}

// The voice lowering skips a disabled music source. Were it included, the idle track would be left
// at 0.9 when the voice ends, and the next cross-fade, which runs only while that volume is below
// 0.9, would end without a single step.
bool IsOn(const zb::AudioSource* source) { return source != nullptr && source->IsEnabled(); }

void ChangeVolume(zb::AudioSource* source, float by) {
    if (source != nullptr) {
        source->SetVolume(source->GetVolume() + by);
    }
}

float VolumeOf(const zb::AudioSource* source) { return source != nullptr ? source->GetVolume() : 0.0f; }

// The voice clips of the audio folder that every language has.
const char* const voiceClips[] = {
    "Hello", "FirstPlay", "NewTheme", "Ending",
    "LetsFind_1", "LetsFind_2", "LetsFind_3", "LetsFind_4", "LetsFind_5",
    "NewLevel_1", "NewLevel_2", "NewLevel_3", "NewLevel_4", "NewLevel_5",
    "LevelSuccess_1", "LevelSuccess_2", "LevelSuccess_3",
    "LevelSuccessRecord_1", "LevelSuccessRecord_2", "LevelSuccessRecord_3",
    "Pairs/Question", "Competition/Question", "Competition/CompetitionWin", "Competition/CompetitionLose",
    "CupWin", "ChooseNewDeck", "TheSmartestCupWin", "LanguageDiscription",
};

} // namespace

std::string AudioController::WhereIsClipPath(int id, bool isVowel) {
    return QuestionPath(AudioPath(), "WhereIs", "WhereIs_", id, isVowel);
}
std::string AudioController::WhoIsItClipPath(int id, bool isVowel) {
    // The file stem differs from the folder name here, unlike in the other two question kinds.
    return QuestionPath(AudioPath(), "WhoIsIt", "ThisIs_", id, isVowel);
}
std::string AudioController::WhichAreClipPath(int id, bool isVowel) {
    return QuestionPath(AudioPath(), "WhichAre", "WhichAre_", id, isVowel);
}

std::shared_ptr<zb::AudioClip> AudioController::LoadVoice(const std::string& name) {
    return zb::Resources::LoadAudioClip(VoicePath(name));
}
// The names here and in the methods below are repeated in voiceClips; a clip added in one place
// only is missing from AllClipPaths or has no method of its own.
std::shared_ptr<zb::AudioClip> AudioController::CupWin() { return LoadVoice("CupWin"); }
std::shared_ptr<zb::AudioClip> AudioController::ChooseNewDeck() { return LoadVoice("ChooseNewDeck"); }
std::shared_ptr<zb::AudioClip> AudioController::TheSmartestCupWin() { return LoadVoice("TheSmartestCupWin"); }
std::shared_ptr<zb::AudioClip> AudioController::NewLevel1() { return LoadVoice("NewLevel_1"); }
std::shared_ptr<zb::AudioClip> AudioController::NewLevel2() { return LoadVoice("NewLevel_2"); }
std::shared_ptr<zb::AudioClip> AudioController::NewLevel3() { return LoadVoice("NewLevel_3"); }
std::shared_ptr<zb::AudioClip> AudioController::NewLevel4() { return LoadVoice("NewLevel_4"); }
std::shared_ptr<zb::AudioClip> AudioController::NewLevel5() { return LoadVoice("NewLevel_5"); }
std::shared_ptr<zb::AudioClip> AudioController::LanguageDiscription() { return LoadVoice("LanguageDiscription"); }

std::shared_ptr<zb::AudioClip> AudioController::WhereIsClip(int id, bool isVowel) {
    return zb::Resources::LoadAudioClip(WhereIsClipPath(id, isVowel));
}
std::shared_ptr<zb::AudioClip> AudioController::WhoIsItClip(int id, bool isVowel) {
    return zb::Resources::LoadAudioClip(WhoIsItClipPath(id, isVowel));
}
std::shared_ptr<zb::AudioClip> AudioController::WhichAreClip(int id, bool isVowel) {
    return zb::Resources::LoadAudioClip(WhichAreClipPath(id, isVowel));
}

// Builds the list from names alone and loads nothing. Each language adds its 28 voiceClips entries
// and then its question prompts: 3 ids times 3 kinds make 9, or 18 for English, which has the
// vowel variants too.
std::vector<std::string> AudioController::AllClipPaths() {
    std::vector<std::string> paths = {"Audio/Success", "Audio/Error", "Audio/Done", "Audio/Finded", MagicEffectPath};
    for (const Languages::Language& row : Languages::All) {
        const AppLanguageType language = row.Type;
        const std::string folder = row.VoiceFolder;
        for (const char* clip : voiceClips) {
            paths.push_back(folder + "/" + clip);
        }
        for (int id = 1; id <= 3; ++id) {
            for (bool isVowel : {false, true}) {
                if (isVowel && language != AppLanguageType::English) {
                    continue;
                }
                paths.push_back(QuestionPath(folder, "WhereIs", "WhereIs_", id, isVowel));
                paths.push_back(QuestionPath(folder, "WhoIsIt", "ThisIs_", id, isVowel));
                paths.push_back(QuestionPath(folder, "WhichAre", "WhichAre_", id, isVowel));
            }
        }
    }
    // Deck clips come from the catalogue with their paths complete, so they are appended once,
    // outside the language loop.
    std::vector<std::string> deckClips = Decks::AllClipPaths();
    paths.insert(paths.end(), deckClips.begin(), deckClips.end());
    return paths;
}

float AudioController::EffectsVolume() { return SettingsContoller::GetCalmModeState() ? calmEffectsVolume : 1.0f; }

void AudioController::Play(const std::shared_ptr<zb::AudioClip>& audioClip) {
    if (EffectsSource == nullptr) {
        return;
    }
    EffectsSource->Clip = audioClip;
    // Set on each play, so a change of calm mode takes effect with the next sound.
    EffectsSource->SetVolume(EffectsVolume());
    EffectsSource->Play();
}

void AudioController::PlayEffect(const std::shared_ptr<zb::AudioClip>& audioClip) {
    if (MagicEffectsSource == nullptr) {
        return;
    }
    MagicEffectsSource->Stop();
    MagicEffectsSource->Clip = audioClip;
    MagicEffectsSource->SetVolume(EffectsVolume());
    MagicEffectsSource->Play();
}

// The voice and the lowering of the music are handled apart: without a character source the music
// is still lowered, and without an instance the voice still plays.
void AudioController::PlayCharacter(const std::shared_ptr<zb::AudioClip>& audioClip) {
    if (CharacterAudioSource != nullptr) {
        CharacterAudioSource->Stop();
        CharacterAudioSource->Clip = audioClip;
        CharacterAudioSource->Play();
    }
    if (Instanse != nullptr) {
        // A null clip counts as length 0, so the music is lowered just for the 0.25 s tail.
        float duration = audioClip ? audioClip->Length() : 0.0f;
        // The earlier wait must go first, or it would raise the music in the middle of the new
        // prompt. With a 2 s prompt cut off after 1 s by another, the old sequence would still
        // restore the volume at 2.25 s.
        Instanse->StopSequence("IPlayCharacter");
        Instanse->StartSequence("IPlayCharacter", Instanse->IPlayCharacter(duration));
    }
}

void AudioController::StartCompetition() {
    if (Instanse == nullptr) {
        return;
    }
    // Both fades are stopped because they move the same two volumes in opposite directions. Run
    // together, each source would get +0.008 and -0.016 a round, so both would sink and neither
    // would reach the 0.9 that ends its loop.
    Instanse->StopSequence("IStartCompetition");
    Instanse->StopSequence("IEndCompetition");
    if (CompetitionSource != nullptr) {
        // The sequence changes volumes only, so the incoming source has to be enabled here, before
        // its fade starts.
        CompetitionSource->SetEnabled(true);
    }
    Instanse->StartSequence("IStartCompetition", Instanse->IStartCompetition());
}

void AudioController::EndCompetition() {
    if (Instanse == nullptr) {
        return;
    }
    Instanse->StopSequence("IStartCompetition");
    Instanse->StopSequence("IEndCompetition");
    if (BackgroundSource != nullptr) {
        BackgroundSource->SetEnabled(true);
    }
    Instanse->StartSequence("IEndCompetition", Instanse->IEndCompetition());
}

// Switches the elements and not the components, because the components' enabled flags belong to
// the cross-fades.
void AudioController::SetMusicElementsActive(bool active) {
    for (zb::AudioSource* source : {BackgroundSource, CompetitionSource}) {
        if (source != nullptr) {
            source->GetElement()->SetActive(active);
        }
    }
}

zb::Sequence AudioController::IPlayCharacter(float duration) {
    for (zb::AudioSource* source : {BackgroundSource, CompetitionSource}) {
        if (IsOn(source)) {
            source->SetVolume(minVolume);
        }
    }
    // The length is passed in as a number, so the wait follows the clip's duration and does not
    // ask the source whether it is still playing.
    co_await zb::Wait(duration + voiceTail);
    // Sources are tested again after the wait, since a cross-fade may have enabled or disabled one
    // meanwhile; the one enabled now gets the full volume.
    for (zb::AudioSource* source : {BackgroundSource, CompetitionSource}) {
        if (IsOn(source)) {
            source->SetVolume(maxVolume);
        }
    }
}

// The rising track decides when the fade ends. From 0 to 0.9 in steps of 0.008 takes about 113
// rounds, while the falling track needs about 57 steps of 0.016 from 0.9, so the old music is gone
// about halfway through.
zb::Sequence AudioController::IStartCompetition() {
    while (VolumeOf(CompetitionSource) < maxVolume) {
        ChangeVolume(BackgroundSource, -fadeOutStep);
        ChangeVolume(CompetitionSource, fadeInStep);
        co_await zb::Wait(fadeStepWait);
    }
    // Exactly 0 is set whatever the steps left behind, so the fade back starts from silence.
    // Disabling comes last, as the track must stay audible while it falls.
    if (BackgroundSource != nullptr) {
        BackgroundSource->SetVolume(0.0f);
        BackgroundSource->SetEnabled(false);
    }
}

// Mirror of IStartCompetition: the background volume ends the loop, and the competition source is
// silenced and disabled after it.
zb::Sequence AudioController::IEndCompetition() {
    while (VolumeOf(BackgroundSource) < maxVolume) {
        ChangeVolume(CompetitionSource, -fadeOutStep);
        ChangeVolume(BackgroundSource, fadeInStep);
        co_await zb::Wait(fadeStepWait);
    }
    if (CompetitionSource != nullptr) {
        CompetitionSource->SetVolume(0.0f);
        CompetitionSource->SetEnabled(false);
    }
}

void AudioController::Awake() {
    Instanse = this;
    zb::Element* owner = GetElement();
    BackgroundSource = SourceOf(owner, "BackgroundAS");
    EffectsSource = SourceOf(owner, "EffectsAS");
    CompetitionSource = SourceOf(owner, "CompetitionAS");
    CharacterAudioSource = SourceOf(owner, "CharacterAS");
    MagicEffectsSource = SourceOf(owner, "MagicEffectsAS");
    Success = zb::Resources::PrepareAudioClip("Audio/Success");
    Error = zb::Resources::PrepareAudioClip("Audio/Error");
    Done = zb::Resources::PrepareAudioClip("Audio/Done");
    Finded = zb::Resources::PrepareAudioClip("Audio/Finded");
    // Has to follow the lookups above, since it works on the two music pointers they fill.
    SetMusicElementsActive(SettingsContoller::GetMusicState());
}

void AudioController::OnDestroy() {
    // If another controller has awakened since, the shared pointers and clips are already its own,
    // and clearing them here would silence it.
    if (Instanse != this) {
        return;
    }
    Instanse = nullptr;
    MagicEffectsSource = EffectsSource = BackgroundSource = CharacterAudioSource = CompetitionSource = nullptr;
    Success.reset();
    Error.reset();
    Done.reset();
    Finded.reset();
}
