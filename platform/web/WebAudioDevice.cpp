#include "platform/web/WebAudioDevice.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace zb {

namespace {

constexpr double ListenEvery = 1.0;

void ListenAgain(void* device) { static_cast<WebAudioDevice*>(device)->Listen(); }

} // namespace

WebAudioDevice::WebAudioDevice(std::unique_ptr<SdlAudioDevice> mixer) : mixer(std::move(mixer)) { ListenSoon(); }

WebAudioDevice::~WebAudioDevice() {
    if (timer != 0) {
        emscripten_clear_timeout(timer);
    }
}

AudioDevice::VoiceId WebAudioDevice::Play(const std::shared_ptr<AudioData>& data, const std::string& channel,
                                          const std::string& label, float volume, bool loop) {
    if (!paused) {
        Resume();
    }
    quietSeconds = 0;
    return mixer->Play(data, channel, label, volume, loop);
}

void WebAudioDevice::PauseAll(bool nowPaused) {
    paused = nowPaused;
    mixer->PauseAll(paused);
    if (paused) {
        Suspend();
    } else if (mixer->Sounding()) {
        Resume();
    } else {
        ListenSoon();
    }
}

void WebAudioDevice::Listen() {
    timer = 0;
    if (suspended || paused) {
        return;
    }
    const bool running = EM_ASM_INT({ return Module.zbPage.soundRunning() ? 1 : 0; }) != 0;
    quietSeconds = running && !mixer->Sounding() ? quietSeconds + ListenEvery : 0;
    if (quietSeconds >= QuietSeconds) {
        Suspend();
    } else {
        ListenSoon();
    }
}

void WebAudioDevice::ListenSoon() {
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
    if (suspended) {
        suspended = false;
        EM_ASM(Module.zbPage.resumeSound());
    }
    quietSeconds = 0;
    ListenSoon();
}

} // namespace zb
