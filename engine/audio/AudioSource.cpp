/*
 * Plays a clip on the platform's audio device and follows it by one voice id. Play() ends the
 * earlier voice, then remembers the new one with the device that gave it; the other methods reach
 * the device only while that pair is set. The enable, disable and destroy hooks lead into Play()
 * and Stop().
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

namespace zb {

void AudioSource::Play() {
    Stop();
    // Clip->Data() is tested last because it may load the file. The old voice has already ended,
    // even when this returns early.
    if (!IsActiveAndEnabled() || !Clip || !Clip->Data()) {
        return;
    }
    device = Platform::Get().GetAudioDevice();
    if (device == nullptr) {
        return;
    }
    voice = device->Play(Clip->Data(), GetElement()->Name, Clip->Path(), volume, Loop);
    if (!Loop && GetTree() != nullptr) {
        GetTree()->Demand().NoteActivity(Time::PreciseTime());  // a spoken line wakes the idle screen
    }
}

void AudioSource::Stop() {
    if (voice != AudioDevice::noVoice && device != nullptr) {
        device->Stop(voice);
    }
    voice = AudioDevice::noVoice;
}

bool AudioSource::IsPlaying() const {
    return voice != AudioDevice::noVoice && device != nullptr && device->IsPlaying(voice);
}

void AudioSource::SetVolume(float value) {
    // NaN needs its own test because clamp's comparisons would let it through: NaN gives 0, 1.5
    // gives 1. The value is kept for the next Play().
    volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (voice != AudioDevice::noVoice && device != nullptr) {
        device->SetVolume(voice, volume);
    }
}

void AudioSource::OnEnable() {
    if (PlayOnEnable) {
        Play();
    }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

std::string AudioSource::DumpState() const {
    char volumeText[16];
    std::snprintf(volumeText, sizeof volumeText, "%.2f", volume);
    return "AudioSource clip=" + (Clip ? Clip->Path() : std::string("none")) + " playing=" + (IsPlaying() ? "1" : "0") +
           " volume=" + volumeText;
}

} // namespace zb
