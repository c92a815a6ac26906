/*
 * Feeds clips to SDL_mixer, turning a clip's samples into a chunk in the output's format and
 * playing it on a channel. State here is shared by the whole process: Open sets it and remembers a
 * failure, and the playing methods do nothing while the output is not open. Clips register through
 * Adopt, so those made before the output opens get their chunks in Open and later ones at once.
 * ChunkOf is the one place where chunks are made, and Play falls back on it when a clip has none.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDeviceData.h"
#include "engine/core/Log.h"

namespace eng {

// The destructor body runs before the members are destroyed, so bytes is still valid memory while
// the channels reading it are halted.
AudioClip::DeviceData::~DeviceData() {
    // Mix_FreeChunk halts every channel still playing the chunk; the bytes are ours.
    if (chunk) Mix_FreeChunk(chunk);
}

namespace {

// Unavailable keeps a failed attempt from being repeated by later Opens; Close goes back to
// Untried, which permits a new attempt.
enum class State { Untried, Open, Unavailable };
State state = State::Untried;
// What the mixer reported at the last successful open, zero before that. DeviceBytes chooses its
// path by these, so it must run after Mix_QuerySpec.
int deviceRate = 0, deviceChannels = 0;
Uint16 deviceFormat = 0;
bool subsystemStarted = false;

// Clips alive now, for giving each its device copy when the device opens.
std::vector<const AudioClip*>& LiveClips() {
    static auto* clips = new std::vector<const AudioClip*>();  // outlives clips freed at exit
    return *clips;
}

// The clip's 16-bit mono samples in the device's format. A 16-bit output at the clip's rate gets
// them as they are (on both channels of a stereo output); any other output (another rate or sample
// format) goes through SDL's converter from the floats the 16-bit values stand for.
bool DeviceBytes(const AudioClip& clip, std::vector<uint8_t>& bytes) {
    const std::vector<int16_t>& mono = clip.storedSamples();
    if (deviceFormat == AUDIO_S16SYS && deviceRate == clip.frequency() &&
        (deviceChannels == 1 || deviceChannels == 2)) {
        const size_t channels = static_cast<size_t>(deviceChannels);
        // 1000 mono samples on a stereo output take 1000 x 2 x 2 = 4000 bytes.
        bytes.resize(mono.size() * channels * sizeof(int16_t));
        uint8_t* out = bytes.data();
        for (int16_t s : mono)
            for (size_t c = 0; c < channels; ++c, out += sizeof s) std::memcpy(out, &s, sizeof s);
        return true;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.frequency(), deviceFormat,
                          static_cast<Uint8>(deviceChannels), deviceRate) < 0) {
        Log::Warning("Audio: cannot convert clip {}: {}", clip.name(), SDL_GetError());
        return false;
    }
    const size_t inBytes = mono.size() * sizeof(float);
    // SDL converts in place and needs len x len_mult bytes, so the buffer starts larger than its
    // input; the max keeps room for the floats themselves.
    std::vector<uint8_t> work(inBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    for (size_t i = 0; i < mono.size(); ++i) {
        // Divides by the scale ToS16 multiplies with, so 32767 becomes exactly 1.0.
        const float f = static_cast<float>(mono[i]) / 32767.0f;
        std::memcpy(work.data() + i * sizeof f, &f, sizeof f);
    }
    cvt.len = static_cast<int>(inBytes);
    cvt.buf = work.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Warning("Audio: converting clip {} failed: {}", clip.name(), SDL_GetError());
        return false;
    }
    // With no conversion needed the floats are already the output, and their length is cvt.len;
    // len_cvt counts after a conversion.
    const size_t outBytes = static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
    bytes.assign(work.begin(), work.begin() + static_cast<std::ptrdiff_t>(outBytes));  // no slack kept
    return true;
}

// Returns the existing chunk or makes one from the stored samples; null when there are no samples
// or a step fails, which leaves the clip's own samples in place for another try.
Mix_Chunk* ChunkOf(const AudioClip& clip) {
    if (auto* d = clip.deviceData()) return d->chunk;
    if (clip.storedSamples().empty()) return nullptr;
    auto data = std::make_unique<AudioClip::DeviceData>();
    if (!DeviceBytes(clip, data->bytes)) return nullptr;
    // The chunk points into data->bytes without copying. Moving the unique_ptr below leaves that
    // buffer where it is, so the pointer stays good.
    data->chunk = Mix_QuickLoad_RAW(data->bytes.data(), static_cast<Uint32>(data->bytes.size()));
    if (!data->chunk) return nullptr;
    Mix_Chunk* chunk = data->chunk;
    clip.SetDeviceData(std::move(data));
    return chunk;
}

}  // namespace

bool AudioDevice::Open() {
    if (state != State::Untried) return state == State::Open;
    // Set before the attempts, so each early return below leaves the failure recorded.
    state = State::Unavailable;
    if (const char* off = std::getenv("PG_AUDIO"); off && std::strcmp(off, "off") == 0) {
        Log::Info("Audio: output switched off (PG_AUDIO=off); running silent");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("Audio: no audio device ({}); running silent", SDL_GetError());
        return false;
    }
    subsystemStarted = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info("Audio: cannot open the mixer ({}); running silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
        return false;
    }
    // The mixer may have opened with another format than the one asked for, so the real one is
    // read before any clip is converted.
    Mix_QuerySpec(&deviceRate, &deviceFormat, &deviceChannels);
    Mix_AllocateChannels(kChannels);
    state = State::Open;
    for (const AudioClip* clip : LiveClips()) ChunkOf(*clip);
    std::atexit(&AudioDevice::Close);
    return true;
}

void AudioDevice::Adopt(const AudioClip& clip) {
    LiveClips().push_back(&clip);
    if (state == State::Open) ChunkOf(clip);
}

// The last entry fills the gap, so the list keeps no order; a clip that is not listed is ignored.
void AudioDevice::Release(const AudioClip& clip) {
    auto& live = LiveClips();
    if (auto it = std::find(live.begin(), live.end(), &clip); it != live.end()) {
        *it = live.back();
        live.pop_back();
    }
}

bool AudioDevice::isOpen() {
    return state == State::Open;
}

// May run more than once, as each successful Open registers it at exit: the second call finds
// nothing open and nothing started.
void AudioDevice::Close() {
    if (state == State::Open) Mix_CloseAudio();
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted = false;
    state = State::Untried;
}

int AudioDevice::Play(const AudioClip& clip, bool loop, float volume) {
    if (state != State::Open) return -1;
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return -1;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // A mixer channel keeps the volume of its previous sound, so it is set for each new one.
    if (channel >= 0) SetVolume(channel, volume);
    return channel;
}

void AudioDevice::SetVolume(int channel, float volume) {
    if (state != State::Open || channel < 0) return;
    // Adding 0.5 rounds to the nearest step: 0.7 x 128 = 89.6 becomes 90.
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

void AudioDevice::Stop(int channel, const AudioClip& clip) {
    if (state != State::Open || channel < 0 || !clip.deviceData()) return;
    // The channel may have passed to another clip, hence the chunk comparison. Mix_GetChunk still
    // gives the last chunk after it has ended, so Mix_Playing is asked first.
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == clip.deviceData()->chunk) Mix_HaltChannel(channel);
}

}  // namespace eng
