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

AudioClip::DeviceData::~DeviceData() {
    // Mix_FreeChunk halts every channel still playing the chunk; the bytes are ours.
    if (chunk) Mix_FreeChunk(chunk);
}

namespace {

enum class State { Untried, Open, Unavailable };
State state = State::Untried;
int deviceRate = 0, deviceChannels = 0;
Uint16 deviceFormat = 0;
bool subsystemStarted = false;

// Clips alive now, for giving each its device copy when the device opens.
std::vector<const AudioClip*>& LiveClips() {
    static auto* clips = new std::vector<const AudioClip*>();  // outlives clips freed at exit
    return *clips;
}

Mix_Chunk* ChunkOf(const AudioClip& clip) {
    if (auto* d = clip.deviceData()) return d->chunk;
    const PcmBuffer& pcm = clip.pcm();
    if (pcm.samples.empty()) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, pcm.sampleRate, deviceFormat,
                          static_cast<Uint8>(deviceChannels), deviceRate) < 0) {
        Log::Warning("Audio: cannot convert clip {}: {}", clip.name(), SDL_GetError());
        return nullptr;
    }
    auto data = std::make_unique<AudioClip::DeviceData>();
    const size_t inBytes = pcm.samples.size() * sizeof(float);
    data->bytes.resize(inBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(data->bytes.data(), pcm.samples.data(), inBytes);
    cvt.len = static_cast<int>(inBytes);
    cvt.buf = data->bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Warning("Audio: converting clip {} failed: {}", clip.name(), SDL_GetError());
        return nullptr;
    }
    data->bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    data->chunk = Mix_QuickLoad_RAW(data->bytes.data(), static_cast<Uint32>(data->bytes.size()));
    if (!data->chunk) return nullptr;
    Mix_Chunk* chunk = data->chunk;
    clip.SetDeviceData(std::move(data));
    return chunk;
}

}  // namespace

bool AudioDevice::Open() {
    if (state != State::Untried) return state == State::Open;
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
    if (channel >= 0) SetVolume(channel, volume);
    return channel;
}

void AudioDevice::SetVolume(int channel, float volume) {
    if (state != State::Open || channel < 0) return;
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

void AudioDevice::Stop(int channel, const AudioClip& clip) {
    if (state != State::Open || channel < 0 || !clip.deviceData()) return;
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == clip.deviceData()->chunk) Mix_HaltChannel(channel);
}

}  // namespace eng
