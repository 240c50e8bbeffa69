/*
 * Splits sound between two players behind one set of voice ids. LoadStreamed decides which player
 * a piece gets by the type of object it returns, and Play enters each PageMelody voice in
 * `melodies`, which the other calls consult to find out whom to address. A piece the page reports
 * as failed moves to the mixer under its old id, so the caller notices nothing. Alongside this, a
 * repeating timer measures the mixer's silence; it shares `suspended`, `paused` and `quietSeconds`
 * with Play and PauseAll, which wake the audio again.
 */
#include "platform/web/WebAudioDevice.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Log.h"

namespace zb {

namespace {

// In seconds: both the wait between two checks and what each quiet check adds to quietSeconds, so
// the count stays close to real time.
constexpr double ListenEvery = 1.0;

// Set by the constructor and cleared by the destructor, the latter only if no newer device has
// taken its place.
WebAudioDevice* theDevice = nullptr;  // the page's one, for the page's calls

void ListenAgain(void* device) { static_cast<WebAudioDevice*>(device)->Listen(); }

// A piece of music the browser plays from its file; streamed by the mixer where the browser cannot decode it.
class PageMelody : public AudioData {
public:
    PageMelody(std::string filePath, float length) : FilePath(std::move(filePath)), length(length) {}
    float LengthSeconds() const override { return length; }

    const std::string FilePath;
    std::shared_ptr<AudioData> MixerStream;  // loaded once the browser could not decode it
    // Kept with the piece, not the voice: once one voice has failed, later plays of the same data
    // go straight to the mixer.
    bool BrowserCannot = false;

private:
    float length;
};

} // namespace

WebAudioDevice::WebAudioDevice(std::unique_ptr<SdlAudioDevice> mixer) : mixer(std::move(mixer)) {
    theDevice = this;
    ListenSoon();
}

WebAudioDevice::~WebAudioDevice() {
    if (theDevice == this) {
        theDevice = nullptr;
    }
    // A timer left running would call Listen on a destroyed device.
    if (timer != 0) {
        emscripten_clear_timeout(timer);
    }
    for (const auto& [voice, melody] : melodies) {
        EM_ASM(Module.zbPage.melody.stop($0), voice);
    }
}

std::shared_ptr<AudioData> WebAudioDevice::LoadStreamed(const std::string& filePath) {
    if (EM_ASM_INT({ return Module.zbPage.melody.available() ? 1 : 0; }) == 0) {
        return mixer->LoadStreamed(filePath);
    }
    float length = mixer->FileLength(filePath);
    if (length < 0) {
        Log::Error("sound: cannot read " + filePath + " as music");
        return nullptr;
    }
    return std::make_shared<PageMelody>(filePath, length);
}

AudioDevice::VoiceId WebAudioDevice::Play(const std::shared_ptr<AudioData>& data, const std::string& channel,
                                          const std::string& label, float volume, bool loop) {
    // The cast gives null for the mixer's own sounds, which then keep the id the mixer hands out.
    auto* melody = dynamic_cast<PageMelody*>(data.get());
    if (melody == nullptr) {
        return PlayOnMixer(data, channel, label, volume, loop);
    }
    VoiceId voice = nextMelody++;
    // Entered before the page is asked to play, so that a failure report finds the voice. The
    // reference stays valid because a std::map does not move its entries.
    Melody& playing = melodies[voice];
    playing = Melody{data, channel, label, volume, melody->BrowserCannot, noVoice};
    if (playing.onMixer) {
        playing.mixerVoice = PlayOnMixer(melody->MixerStream, channel, label, volume, true);
    } else {
        EM_ASM(Module.zbPage.melody.play($0, UTF8ToString($1), $2), voice, melody->FilePath.c_str(), volume);
    }
    return voice;
}

AudioDevice::VoiceId WebAudioDevice::PlayOnMixer(const std::shared_ptr<AudioData>& data, const std::string& channel,
                                                 const std::string& label, float volume, bool loop) {
    // While paused the audio stays suspended; PauseAll(false) resumes it if the mixer is sounding
    // by then.
    if (!paused) {
        Resume();
    }
    quietSeconds = 0;
    return mixer->Play(data, channel, label, volume, loop);
}

void WebAudioDevice::MelodyFailed(VoiceId voice) {
    auto found = melodies.find(voice);
    // The voice may have been stopped before the page's report came in; there is nothing left to
    // move then.
    if (found == melodies.end()) {
        return;
    }
    Melody& playing = found->second;
    // The static cast holds because Play adds entries for PageMelody data alone.
    auto* melody = static_cast<PageMelody*>(playing.data.get());
    // Several voices can share one piece and each may fail; the stream is loaded for the first and
    // reused.
    if (!melody->BrowserCannot) {
        melody->BrowserCannot = true;
        melody->MixerStream = mixer->LoadStreamed(melody->FilePath);
    }
    playing.onMixer = true;
    playing.mixerVoice = PlayOnMixer(melody->MixerStream, playing.channel, playing.label, playing.volume, true);
}

AudioDevice::VoiceId WebAudioDevice::MixerVoiceOf(VoiceId voice) const {
    auto found = melodies.find(voice);
    // A mixer voice stands for itself; a melody still played by the browser gives noVoice.
    return found == melodies.end() ? voice : found->second.mixerVoice;
}

void WebAudioDevice::Stop(VoiceId voice) {
    // Must come before the erase: with the entry gone, a melody's id would be passed to the mixer
    // unchanged.
    mixer->Stop(MixerVoiceOf(voice));
    if (melodies.erase(voice) != 0) {
        EM_ASM(Module.zbPage.melody.stop($0), voice);
    }
}

void WebAudioDevice::SetVolume(VoiceId voice, float volume) {
    mixer->SetVolume(MixerVoiceOf(voice), volume);
    if (auto found = melodies.find(voice); found != melodies.end()) {
        // Remembered so that MelodyFailed can start the piece on the mixer at its current volume.
        found->second.volume = volume;
        EM_ASM(Module.zbPage.melody.volume($0, $1), voice, volume);
    }
}

bool WebAudioDevice::IsPlaying(VoiceId voice) const {
    auto found = melodies.find(voice);
    if (found == melodies.end()) {
        return mixer->IsPlaying(voice);
    }
    // A melody in the browser counts as playing for as long as its entry exists, since Stop is
    // what erases it.
    return !found->second.onMixer || mixer->IsPlaying(found->second.mixerVoice);
}

void WebAudioDevice::PauseAll(bool nowPaused) {
    paused = nowPaused;
    mixer->PauseAll(paused);
    EM_ASM(Module.zbPage.melody.pause($0 != 0), paused ? 1 : 0);
    if (paused) {
        Suspend();
    } else if (mixer->Sounding()) {
        Resume();
    } else {
        ListenSoon();
    }
}

void WebAudioDevice::Listen() {
    // This timeout has just fired, and ListenSoon sets a new one only when `timer` is 0.
    timer = 0;
    if (suspended || paused) {
        return;
    }
    const bool running = EM_ASM_INT({ return Module.zbPage.soundRunning() ? 1 : 0; }) != 0;
    // Silence counts only while the browser runs the audio, and any sound starts the count again:
    // ten quiet checks in a row reach 10 seconds and suspend, but a sound heard at the ninth puts
    // it back to 0.
    quietSeconds = running && !mixer->Sounding() ? quietSeconds + ListenEvery : 0;
    if (quietSeconds >= QuietSeconds) {
        Suspend();
    } else {
        ListenSoon();
    }
}

void WebAudioDevice::ListenSoon() {
    // Allows one pending timer at most, however many callers ask.
    if (timer == 0 && !suspended) {
        timer = emscripten_set_timeout(ListenAgain, ListenEvery * 1000.0, this);
    }
}

void WebAudioDevice::Suspend() {
    if (timer != 0) {
        emscripten_clear_timeout(timer);
        timer = 0;
    }
    // Only audio the browser lets run is suspended here; before the first touch it holds it itself.
    if (!suspended && EM_ASM_INT({ return Module.zbPage.suspendSound() ? 1 : 0; }) != 0) {
        suspended = true;
    }
}

void WebAudioDevice::Resume() {
    // Touches only audio suspended here, not audio the browser is holding back itself. The flag is
    // cleared first because ListenSoon refuses to start while it is set.
    if (suspended) {
        suspended = false;
        EM_ASM(Module.zbPage.resumeSound());
    }
    quietSeconds = 0;
    ListenSoon();
}

} // namespace zb

extern "C" {

// The browser could not decode a piece of music it was to play (pre.js).
EMSCRIPTEN_KEEPALIVE void zb_page_melody_failed(int voice) {
    // A report can arrive when no device exists, for instance after the destructor has run.
    if (zb::theDevice != nullptr) {
        zb::theDevice->MelodyFailed(voice);
    }
}

} // extern "C"
