#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioDeviceData.h"
#include "engine/core/Log.h"

namespace eng {

int16_t AudioClip::ToS16(float sample) {
    if (!(sample == sample)) return 0;  // NaN: silence
    const float scaled = std::clamp(sample, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(std::lrint(scaled));  // to nearest, ties to even (the default mode)
}

AudioClip::AudioClip(std::string name, const PcmBuffer& pcm)
    : name_(std::move(name)), recorded_(AudioName::Of(name_)), rate_(pcm.sampleRate) {
    Store(pcm);
    AudioDevice::Adopt(*this);
}

AudioClip::AudioClip(std::string name, const PcmBuffer& pcm, Reload reload)
    : name_(std::move(name)),
      recorded_(AudioName::Of(name_)),
      rate_(pcm.sampleRate),
      frames_(pcm.samples.size()),
      reload_(std::move(reload)) {
    if (!reload_) Store(pcm);
    AudioDevice::Adopt(*this);  // a reloadable clip gets its device copy when it first plays
}

void AudioClip::Store(const PcmBuffer& pcm) const {
    frames_ = pcm.samples.size();
    samples_.resize(frames_);
    for (size_t i = 0; i < frames_; ++i) samples_[i] = ToS16(pcm.samples[i]);
}

void AudioClip::LetGo() const {
    device_.reset();
    std::vector<int16_t>().swap(samples_);
}

std::shared_ptr<void> AudioClip::Resident() const {
    if (!reload_) return nullptr;
    if (auto held = resident_.lock()) return held;
    if (samples_.empty() && !device_) {
        PcmBuffer pcm;
        if (reload_(pcm) && pcm.sampleRate == rate_)
            Store(pcm);
        else
            Log::Warning("Audio: clip {} cannot be read again; it plays silent", name_);
    }
    // The last voice to let go drops the samples; the clip lives at least as long as its voices.
    std::shared_ptr<const AudioClip> self = shared_from_this();
    // (It points at the clip, so it tests true; the deleter only lets go of the samples.)
    std::shared_ptr<void> held(const_cast<AudioClip*>(this), [self](void*) { self->LetGo(); });
    resident_ = held;
    return held;
}

AudioClip::~AudioClip() {
    AudioDevice::Release(*this);
}

size_t AudioClip::heldBytes() const {
    return samples_.capacity() * sizeof(int16_t) + (device_ ? device_->bytes.capacity() : 0);
}

void AudioClip::SetDeviceData(std::unique_ptr<DeviceData> data) const {
    device_ = std::move(data);
    if (device_) std::vector<int16_t>().swap(samples_);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, const PcmBuffer& pcm) {
    return std::make_shared<AudioClip>(std::move(name), pcm);
}

std::shared_ptr<AudioClip> AudioClip::CreateReloadable(std::string name, const PcmBuffer& pcm,
                                                       Reload reload) {
    return std::make_shared<AudioClip>(std::move(name), pcm, std::move(reload));
}

}  // namespace eng
