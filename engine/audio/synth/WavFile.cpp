/*
 * Converts between PcmBuffer and the bytes of a WAVE file. Write builds the whole file in memory
 * and stores it in one go. Read loads a file and passes it to Decode, which walks the chunks to
 * find the format and the data, checks both, and then averages the channels of every frame into
 * one sample. Problems come back as an error in the result that names the path or source.
 */
#include "engine/audio/synth/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

// Low byte first, as RIFF requires, whatever the machine's own byte order: 0x1234 is stored as 34
// 12.
void Put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, static_cast<uint16_t>(v & 0xffff));
    Put16(s, static_cast<uint16_t>(v >> 16));
}
// Little-endian read of 1 to 4 bytes, going from the highest byte down. It does no bounds check:
// the caller must make sure that at + bytes lies within the string.
uint32_t Get(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
    return v;
}

}  // namespace

SynthResult<bool> WavFile::Write(const std::string& path, const PcmBuffer& pcm) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // The RIFF size leaves out its own 8 leading bytes: the 44-byte header minus 8 is 36, plus the
    // data.
    Put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    Put32(bytes, 16);
    Put16(bytes, 1);  // PCM
    Put16(bytes, 1);  // mono
    Put32(bytes, static_cast<uint32_t>(pcm.sampleRate));
    // Bytes per second, then bytes per frame (2) and bits per sample (16); all three follow from
    // 16-bit mono and must change together.
    Put32(bytes, static_cast<uint32_t>(pcm.sampleRate * 2));
    Put16(bytes, 2);
    Put16(bytes, 16);
    bytes += "data";
    Put32(bytes, dataBytes);
    for (float s : pcm.samples) {
        // Clamping first keeps the value within int16_t, so loud samples flatten instead of
        // wrapping round. 0.5 becomes 16384 and -1 becomes -32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(bytes, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return SynthResult<bool>::Fail("cannot write " + path);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return SynthResult<bool>::Fail("writing " + path + " failed");
    return SynthResult<bool>::Ok(true);
}

SynthResult<PcmBuffer> WavFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return SynthResult<PcmBuffer>::Fail("cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return Decode(text.str(), path);
}

SynthResult<PcmBuffer> WavFile::Decode(const std::string& b, const std::string& source) {
    using Result = SynthResult<PcmBuffer>;
    // The size test comes first because compare at offset 8 needs those bytes to exist.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return Result::Fail(source + ": not a WAVE file");
    int format = 0, channels = 0, bits = 0, rate = 0;
    size_t dataAt = 0, dataBytes = 0;
    // Needs 8 bytes for a chunk's id and size, which also means body never passes the end and the
    // subtraction below cannot wrap.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        size_t size = Get(b, at + 4, 4);
        const size_t body = at + 8;
        // Streamed writers (espeak-ng to a pipe) leave the size at its maximum: take what is there.
        if (size > b.size() - body) size = b.size() - body;
        // The 16 bytes required here cover the bit depth at offset 14; the extensible case needs
        // 26 for the real format code at offset 24.
        if (id == "fmt " && size >= 16) {
            format = static_cast<int>(Get(b, body, 2));
            channels = static_cast<int>(Get(b, body + 2, 2));
            rate = static_cast<int>(Get(b, body + 4, 4));
            bits = static_cast<int>(Get(b, body + 14, 2));
            if (format == 0xFFFE && size >= 26)
                format = static_cast<int>(Get(b, body + 24, 2));  // extensible
        } else if (id == "data") {
            dataAt = body;
            dataBytes = size;
            // The walk ends at the first data chunk, so a fmt chunk has to come before it;
            // otherwise channels stays 0 and the check below fails.
            break;
        }
        // Chunks are padded to an even length and the pad byte is not in the size: a 5-byte chunk
        // moves on by 6.
        at = body + size + (size & 1);
    }
    if (channels < 1 || rate < 1000 || rate > 384000) return Result::Fail(source + ": no usable fmt chunk");
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && bits == 32;
    if (!pcm && !flt) return Result::Fail(source + ": unsupported sample format");
    // 0 can mean "not found", as a chunk body starts at byte 20 at the earliest.
    if (dataAt == 0) return Result::Fail(source + ": no data chunk");
    const size_t bytesPer = static_cast<size_t>(bits / 8);
    // Rounds down, dropping an incomplete last frame: 1003 bytes of 16-bit stereo give 250 frames.
    const size_t frames = dataBytes / (bytesPer * static_cast<size_t>(channels));
    PcmBuffer out;
    out.sampleRate = rate;
    out.samples.resize(frames);
    for (size_t f = 0; f < frames; ++f) {
        double sum = 0.0;
        for (int c = 0; c < channels; ++c) {
            const size_t at =
                dataAt + (f * static_cast<size_t>(channels) + static_cast<size_t>(c)) * bytesPer;
            const uint32_t raw = Get(b, at, static_cast<int>(bytesPer));
            double v = 0.0;
            if (flt) {
                float x;
                std::memcpy(&x, &raw, 4);
                // NaN or infinity becomes 0, since one such value would spoil the mix and later
                // sums.
                v = std::isfinite(x) ? x : 0.0;
            } else if (bits == 8) {
                // 8-bit WAVE samples are unsigned with silence at 128: 0 becomes -1 and 255 about
                // 0.992.
                v = (static_cast<int>(raw) - 128) / 128.0;
            } else {
                // Sign-extend from the sample's width.
                const int shift = 32 - bits;
                // Moving the sample to the top of 32 bits puts its sign bit in place and lets one
                // divisor serve all widths: 16-bit 0x4000 becomes 0x40000000, which is 0.5.
                v = static_cast<int32_t>(raw << shift) / 2147483648.0;
            }
            sum += v;
        }
        // Averaging rather than summing keeps integer formats within full scale when the channels
        // agree.
        out.samples[f] = static_cast<float>(sum / channels);
    }
    return Result::Ok(std::move(out));
}

}  // namespace eng
