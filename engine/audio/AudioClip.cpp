#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"

namespace zb {

AudioClip::AudioClip(std::string path, std::shared_ptr<AudioData> data) : path(std::move(path)), data(std::move(data)) {}

float AudioClip::Length() const { return data ? data->LengthSeconds() : 0.0f; }

} // namespace zb
