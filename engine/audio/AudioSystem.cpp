/*
 * Keeps the list of playing voices and moves it forward on real time, with the device following
 * along. Start adds a voice even when the device gives no channel, so what plays, its position and
 * its end come from this list and not from the mixer. At the end of a frame mixers advance first,
 * then voices move, end or get their new volume. Starts, stops and natural ends are also written
 * to a bounded recording.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <deque>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace eng {

namespace {

// Belongs to the process and not to one system, so a mixer may register before any system exists.
// The weak pointers let mixers die; RegisterMixer clears out the dead ones.
std::vector<std::weak_ptr<AudioMixer>>& Mixers() {
    static std::vector<std::weak_ptr<AudioMixer>> mixers;
    return mixers;
}

// Events kept at most; past that the older half goes (a long session never grows without end).
constexpr size_t kMaxRecorded = size_t(1) << 14;

}  // namespace

AudioName::AudioName() : AudioName(&Of({}).str()) {}

AudioName AudioName::Of(std::string_view name) {
    // Nodes never move, so the kept names' addresses hold for the whole process.
    static auto& names = *new std::deque<std::string>();  // outlives events kept at exit
    // The empty name has one fixed entry, so default names compare equal by pointer.
    static const std::string* const empty = &names.emplace_back();
    if (name.empty()) return AudioName(empty);
    for (const std::string& n : names)
        if (n == name) return AudioName(&n);
    return AudioName(&names.emplace_back(name));
}

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), lastRealTime_(Time::realtimeSinceStartup) {
    AudioDevice::Open();
    // Room for the sounds of play, made with the engine: starting a sound allocates nothing.
    voices_.reserve(AudioDevice::kChannels * 2);
    recording_.reserve(kMaxRecorded);
}

// When voices share a clip and channel, Halt skips the device for the earlier ones and stops it
// with the last, because each halted voice gives up its channel.
AudioSystem::~AudioSystem() {
    for (Voice& v : voices_) Halt(v);
}

AudioSystem& AudioSystem::Get() {
    return Engine::Current().Service<AudioSystem>();
}

void AudioSystem::RegisterMixer(const std::shared_ptr<AudioMixer>& mixer) {
    auto& list = Mixers();
    std::erase_if(list, [](const std::weak_ptr<AudioMixer>& m) { return m.expired(); });
    list.push_back(mixer);
}

bool AudioSystem::deviceOpen() const {
    return AudioDevice::isOpen();
}

float AudioSystem::EffectiveVolume(const Voice& v) {
    const AudioSource* s = v.source.get();
    if (!s || s->mute) return 0.0f;
    const float group = s->outputAudioMixerGroup ? s->outputAudioMixerGroup->volume : 1.0f;
    // Clamped once, after multiplying, so a large one-shot scale can make up for a low group: 0.5
    // x 3 x 0.5 x 1 = 0.75.
    return std::clamp(s->volume * v.scale * group * masterVolume, 0.0f, 1.0f);
}

void AudioSystem::Record(AudioEvent::Kind kind, const Voice& v) {
    AudioEvent e;
    e.kind = kind;
    const AudioSource* s = v.source.get();
    e.source = s ? AudioName::Of(s->name()) : AudioName();
    e.clip = v.clip ? v.clip->recordedName() : AudioName();
    e.volume = EffectiveVolume(v);
    e.groupVolume = (s && s->outputAudioMixerGroup) ? s->outputAudioMixerGroup->volume : 1.0f;
    e.loop = v.loop;
    e.realTime = Time::realtimeSinceStartup;
    e.frame = Time::frameCount;
    // Dropping 8192 events at once spares moving the whole list for each new event, and the size
    // stays within the reserved room.
    if (recording_.size() == kMaxRecorded)
        recording_.erase(recording_.begin(), recording_.begin() + std::ptrdiff_t(kMaxRecorded / 2));
    recording_.push_back(e);
}

// The device can finish a sound before this list ends its voice, and then hand the channel to a
// new voice. AudioDevice::Stop detects a different clip by its chunk, but for the same clip the
// voices must be compared here.
void AudioSystem::Halt(Voice& v) {
    if (v.channel < 0 || !v.clip) return;
    // Another live voice of the same clip may have been given this channel since.
    const bool shared = std::any_of(voices_.begin(), voices_.end(), [&](const Voice& o) {
        return &o != &v && o.channel == v.channel && o.clip == v.clip;
    });
    if (!shared) AudioDevice::Stop(v.channel, *v.clip);
    v.channel = -1;
}

void AudioSystem::Start(AudioSource& source, const std::shared_ptr<AudioClip>& clip, bool oneShot,
                        float volumeScale) {
    if (!clip) return;
    if (!oneShot) StopMain(source);
    Voice v;
    v.source = Ref<AudioSource>(source);
    // The address identifies the source in the list; the Ref beside it is what shows whether the
    // source still exists.
    v.sourceKey = &source;
    v.clip = clip;
    v.oneShot = oneShot;
    v.loop = !oneShot && source.loop;
    v.scale = oneShot ? std::max(0.0f, volumeScale) : 1.0f;
    v.startFrame = Time::frameCount;
    // Must come before Play: a reloadable clip gets its samples back here, and the voice then
    // holds them until it is erased.
    v.resident = clip->Resident();
    // Needs source and scale set in v already. A result of -1 is kept, and the voice runs on
    // silently.
    v.channel = AudioDevice::Play(*clip, v.loop, EffectiveVolume(v));
    Record(oneShot ? AudioEvent::Kind::PlayOneShot : AudioEvent::Kind::Play, v);
    voices_.push_back(std::move(v));
}

void AudioSystem::StopMain(const AudioSource& source) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->sourceKey == &source && !it->oneShot) {
            // Recorded before the voice is erased, while its source, clip and volume can still be
            // read.
            Record(AudioEvent::Kind::Stop, *it);
            Halt(*it);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioSystem::StopAll(const AudioSource& source) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->sourceKey == &source) {
            Record(AudioEvent::Kind::Stop, *it);
            Halt(*it);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.sourceKey == &source && !v.oneShot; });
}

float AudioSystem::PlaybackTime(const AudioSource& source) const {
    for (const Voice& v : voices_)
        if (v.sourceKey == &source && !v.oneShot) return static_cast<float>(v.position);
    return 0.0f;
}

int AudioSystem::OneShots(const AudioSource& source) const {
    return static_cast<int>(std::count_if(
        voices_.begin(), voices_.end(), [&](const Voice& v) { return v.sourceKey == &source && v.oneShot; }));
}

std::vector<AudioVoiceInfo> AudioSystem::Voices() const {
    std::vector<AudioVoiceInfo> out;
    for (const Voice& v : voices_) {
        const AudioSource* s = v.source.get();
        out.push_back({s ? s->name() : std::string(), v.clip->name(), EffectiveVolume(v), v.loop, v.oneShot,
                       v.position});
    }
    return out;
}

// Mixers go before voices, so the volumes sent to the device below include this frame's step of a
// fade.
void AudioSystem::OnEndOfFrame() {
    const double now = Time::realtimeSinceStartup;
    const double dt = std::max(0.0, now - lastRealTime_);
    lastRealTime_ = now;
    for (const auto& weak : Mixers())
        if (auto mixer = weak.lock()) mixer->Advance(dt);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = *it;
        if (!v.source) {  // the source died without stopping (it always stops; this is a guard)
            Halt(v);
            it = voices_.erase(it);
            continue;
        }
        // dt also covers time from before such a voice existed.
        if (v.startFrame != Time::frameCount) v.position += dt;  // a voice begun this frame starts at 0
        const double length = v.clip->length();
        // A 2 s loop at 1.9 s with dt 0.3 reaches 2.2 and wraps to 0.2; the while also handles a
        // frame longer than the clip. A loop of zero length would never leave it, so it takes the
        // ending branch.
        if (v.loop && length > 0.0) {
            while (v.position >= length) v.position -= length;
        } else if (v.position >= length) {
            Record(AudioEvent::Kind::End, v);
            v.channel = -1;  // the device finished it too; never halt a channel someone else got
            it = voices_.erase(it);
            continue;
        }
        // Sent each frame so that changes to volume, mute, group or master are heard while a sound
        // plays; channel -1 is ignored there.
        AudioDevice::SetVolume(v.channel, EffectiveVolume(v));
        ++it;
    }
}

}  // namespace eng
