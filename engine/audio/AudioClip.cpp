#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioDeviceData.h"

namespace eng {

AudioClip::AudioClip(std::string name, PcmBuffer pcm)
    : name_(std::move(name)), recorded_(AudioName::Of(name_)), pcm_(std::move(pcm)) {
    AudioDevice::Adopt(*this);
}

AudioClip::~AudioClip() { AudioDevice::Release(*this); }

void AudioClip::SetDeviceData(std::unique_ptr<DeviceData> data) const {
    device_ = std::move(data);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, PcmBuffer pcm) {
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm));
}

}  // namespace eng
