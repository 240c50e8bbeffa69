/*
 * Holds a sound under its resource path, either handed over loaded or prepared from a file. For a
 * prepared clip, Data() makes the single load attempt and keeps the result in mutable members, so
 * it works through const access; Length() gives the prepared length until there is data to ask.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace zb {

AudioClip::AudioClip(std::string path, std::shared_ptr<AudioData> data)
    : path(std::move(path)), data(std::move(data)), loadTried(true) {}

AudioClip::AudioClip(std::string path, std::string filePath, float length, bool streamed)
    : path(std::move(path)), filePath(std::move(filePath)), length(length), streamed(streamed) {}

float AudioClip::Length() const { return data ? data->LengthSeconds() : length; }

const std::shared_ptr<AudioData>& AudioClip::Data() const {
    if (!data && !loadTried) {
        // Set before the attempt, so a failed load is neither repeated nor logged again; later
        // calls return null.
        loadTried = true;
        AudioDevice* device = Platform::Get().GetAudioDevice();
        Resources::NoteOpened(path);
        data = device == nullptr ? nullptr : streamed ? device->LoadStreamed(filePath) : device->Load(filePath);
        if (!data) {
            Log::Error("resource '" + path + "' cannot be decoded from '" + filePath + "'");
        }
    }
    return data;
}

} // namespace zb
