#pragma once
// Reading and writing RIFF/WAVE files: writes 16-bit PCM mono; reads 8/16/24/32-bit PCM and
// 32-bit float, mixing several channels down to mono.
#include <string>

#include "engine/audio/synth/PcmBuffer.h"
#include "engine/audio/synth/SynthResult.h"

namespace eng {

class WavFile {
public:
    // Writes the buffer (clamped to full scale) to path; the result's error says what failed.
    static SynthResult<bool> Write(const std::string& path, const PcmBuffer& pcm);
    static SynthResult<PcmBuffer> Read(const std::string& path);
    // The same from bytes in memory (a file's content); source names it in errors.
    static SynthResult<PcmBuffer> Decode(const std::string& bytes, const std::string& source);
};

}  // namespace eng
