#pragma once
// Internal to engine/audio: the device's copy of a clip (samples in the device's format and the
// mixer's chunk over them). Its destructor, in AudioDevice.cpp, halts channels still playing it.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

struct Mix_Chunk;

namespace eng {

struct AudioClip::DeviceData {
    DeviceData() = default;
    ~DeviceData();
    DeviceData(const DeviceData&) = delete;
    DeviceData& operator=(const DeviceData&) = delete;

    std::vector<uint8_t> bytes;  // exactly the chunk's length (no slack)
    Mix_Chunk* chunk = nullptr;
};

}  // namespace eng
