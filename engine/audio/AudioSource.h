#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace zb {

// Plays one clip at a time. Sound is heard only while the component is enabled and its element active;
// disabling either stops it. A looping source with PlayOnEnable starts again when it is enabled.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> Clip;
    bool Loop = false;
    bool PlayOnEnable = false;  // music sources: enabling the source starts its clip

    // From the start, stopping what was playing; nothing when the source is disabled, its element inactive or
    // the clip empty.
    void Play();
    void Stop();
    // False once the clip has played to its end.
    bool IsPlaying() const;

    float GetVolume() const { return volume; }
    void SetVolume(float value);  // clamped to 0..1

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string DumpState() const override;

private:
    float volume = 1.0f;
    AudioDevice* device = nullptr;  // the device the voice plays on
    AudioDevice::VoiceId voice = AudioDevice::noVoice;
};

} // namespace zb
