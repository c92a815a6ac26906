// A clip holds its samples once: 16-bit mono until the output device has its own copy, then only
// the device's copy; and the device still receives exactly the bytes SDL's converter made from the
// clip's floats (so nothing sounds different). A reloadable clip (a music loop) holds samples only
// while a voice plays it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioDeviceData.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tools/scenes/TestWorld.h"

namespace eng {
namespace {

// Values across the range, including the ones a converter gets wrong first: full scale, just
// inside it, the quantisation step's edges, tiny values of both signs, and clipped samples.
PcmBuffer Awkward() {
    PcmBuffer pcm;
    pcm.samples = {0.0f, 1.0f, 1.5f, 0.99999f, -0.99999f, 1.0f / 32767.0f, -1.0f / 32767.0f, 0.5f / 32767.0f,
                   -0.5f / 32767.0f, 1e-9f, -1e-9f, 0.25f, -0.25f, 0.123456f, -0.654321f};
    for (int i = 0; i < 2001; ++i) pcm.samples.push_back(static_cast<float>(i - 1000) / 1001.3f);
    // A whole number of SDL's vector blocks (four stereo frames): its scalar tail truncates instead.
    EXPECT_EQ(pcm.samples.size() % 4, 0u);
    return pcm;
}

// What the device got before clips kept 16-bit samples: SDL's conversion of the floats.
std::vector<uint8_t> SdlConversion(const PcmBuffer& pcm, int rate, Uint16 format, int channels) {
    SDL_AudioCVT cvt;
    const Uint8 outChannels = static_cast<Uint8>(channels);
    EXPECT_GE(SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, pcm.sampleRate, format, outChannels, rate), 0);
    const size_t floats = pcm.samples.size() * sizeof(float);
    std::vector<uint8_t> bytes(floats * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(bytes.data(), pcm.samples.data(), floats);
    cvt.len = static_cast<int>(floats);
    cvt.buf = bytes.data();
    if (cvt.needed) {
        EXPECT_EQ(SDL_ConvertAudio(&cvt), 0);
    }
    bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    return bytes;
}

TEST(AudioClipStorageTest, ToS16ClampsScalesAndRoundsToNearest) {
    struct Case {
        float in;
        int16_t out;
    };
    const Case cases[] = {
        {0.0f, 0},          {1.0f, 32767},        {2.0f, 32767},         {-1.0f, -32767},
        {-3.0f, -32767},    {0.99999f, 32767},    {0.5f / 32767.0f, 0},  {1.5f / 32767.0f, 2},
        {2.5f / 32767.0f, 2}, {-1.5f / 32767.0f, -2}, {0.51f / 32767.0f, 1}, {0.25f, 8192}};
    for (const Case& c : cases) EXPECT_EQ(AudioClip::ToS16(c.in), c.out) << c.in;
}

TEST(AudioClipStorageTest, WithoutADeviceAClipKeepsOnly16BitMono) {
    AudioDevice::Close();
    const PcmBuffer pcm = Awkward();
    auto clip = AudioClip::Create("awkward", pcm);
    EXPECT_EQ(clip->deviceData(), nullptr);
    ASSERT_EQ(clip->storedSamples().size(), pcm.samples.size());
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        EXPECT_EQ(clip->storedSamples()[i], AudioClip::ToS16(pcm.samples[i])) << i;
    EXPECT_EQ(clip->heldBytes(), pcm.samples.size() * sizeof(int16_t));
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(pcm.Duration()));
    EXPECT_EQ(clip->frames(), pcm.samples.size());
}

TEST(AudioClipStorageTest, TheDevicesCopyIsTheOnlyCopyAndHoldsTheBytesSdlMade) {
    AudioDevice::Close();
    const PcmBuffer pcm = Awkward();
    auto early = AudioClip::Create("early", pcm);  // made before the device opens
    ASSERT_TRUE(AudioDevice::Open()) << "the tests run on SDL's dummy audio driver";
    auto late = AudioClip::Create("late", pcm);  // made while it is open

    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    const std::vector<uint8_t> expected = SdlConversion(pcm, rate, format, channels);
    for (const auto& clip : {early, late}) {
        ASSERT_NE(clip->deviceData(), nullptr) << clip->name();
        EXPECT_TRUE(clip->storedSamples().empty()) << clip->name();
        const std::vector<uint8_t>& bytes = clip->deviceData()->bytes;
        EXPECT_EQ(bytes, expected) << clip->name();
        EXPECT_EQ(clip->heldBytes(), expected.size()) << clip->name();  // no slack past the chunk
        EXPECT_EQ(clip->deviceData()->chunk->alen, expected.size());
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(pcm.Duration()));
    }
    EXPECT_GE(AudioDevice::Play(*late, false, 1.0f), 0);
}

TEST(AudioClipStorageTest, AReloadableClipHoldsSamplesOnlyWhileAVoicePlaysIt) {
    test::TestWorld world{1.0 / 60.0};
    ASSERT_TRUE(AudioDevice::Open());
    PcmBuffer pcm;
    pcm.samples.resize(pcm.sampleRate / 2);
    for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = 0.5f * std::sin(0.0627f * float(i));
    const auto plain = AudioClip::Create("plain", pcm);  // the same samples, held for good
    int reads = 0;
    auto loop = AudioClip::CreateReloadable("loop", pcm, [&](PcmBuffer& out) {
        ++reads;
        out = pcm;
        return true;
    });
    EXPECT_EQ(loop->heldBytes(), 0u);
    EXPECT_FLOAT_EQ(loop->length(), 0.5f);  // known without samples

    auto& a = GameObject::Create("MusicA").AddComponent<AudioSource>();
    auto& b = GameObject::Create("MusicB").AddComponent<AudioSource>();
    for (AudioSource* s : {&a, &b}) {
        s->clip = loop;
        s->loop = true;
        s->Play();
    }
    EXPECT_EQ(reads, 1);  // read once for both voices
    ASSERT_NE(loop->deviceData(), nullptr);
    EXPECT_EQ(loop->deviceData()->bytes, plain->deviceData()->bytes);  // the same sound as a plain clip
    EXPECT_EQ(loop->heldBytes(), plain->heldBytes());
    world.StepSeconds(1.2);  // loops on past its length
    a.Stop();
    EXPECT_GT(loop->heldBytes(), 0u);  // b still plays it
    b.Stop();
    EXPECT_EQ(loop->heldBytes(), 0u);
    EXPECT_EQ(loop->deviceData(), nullptr);

    a.Play();  // played again: read again
    EXPECT_EQ(reads, 2);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_GT(loop->heldBytes(), 0u);
    Destroy(a.gameObject());
    world.Step(1);
    EXPECT_EQ(loop->heldBytes(), 0u);  // a destroyed source lets go too
}

TEST(AudioClipStorageTest, AReloadThatFailsPlaysSilentButStillPlays) {
    test::TestWorld world{1.0 / 60.0};
    LogCapture log;
    PcmBuffer pcm;
    pcm.samples.assign(4410, 0.25f);
    auto clip = AudioClip::CreateReloadable("gone", pcm, [](PcmBuffer&) { return false; });
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.clip = clip;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());  // the model plays it for its length
    EXPECT_EQ(clip->heldBytes(), 0u);
    EXPECT_TRUE(log.Contains("gone cannot be read again"));
    world.StepSeconds(0.2);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace eng
