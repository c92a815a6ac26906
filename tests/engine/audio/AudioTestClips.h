#pragma once
// Small clips for audio tests: a tone of a given length, cheap to make.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng::test {

inline std::shared_ptr<AudioClip> ToneClip(const std::string& name, double seconds, double hz = 440.0) {
    PcmBuffer pcm;
    pcm.samples.resize(static_cast<size_t>(seconds * pcm.sampleRate));
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] =
            0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / pcm.sampleRate));
    return AudioClip::Create(name, std::move(pcm));
}

}  // namespace eng::test
