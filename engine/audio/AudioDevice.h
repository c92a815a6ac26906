#pragma once
// The process's sound output through SDL2_mixer, opened once on first use. When it cannot be
// opened (no device, or PG_AUDIO=off) everything still runs without output: the audio system
// keeps its own model of what plays, so headless runs and tests observe the same behaviour.
#include <memory>

namespace eng {

class AudioClip;

class AudioDevice {
public:
    // Opens the output if that has not been tried yet; true when sound goes out.
    static bool Open();
    static bool isOpen();
    // Closes the output (at exit; later Opens may open it again).
    static void Close();

    // Starts the clip on a free channel; returns the channel or -1 (no device, no channel).
    static int Play(const AudioClip& clip, bool loop, float volume);
    // Sets a channel's volume (0..1).
    static void SetVolume(int channel, float volume);
    // Stops the channel if it still plays this clip.
    static void Stop(int channel, const AudioClip& clip);

    // Channels mixed at once.
    static constexpr int kChannels = 32;
    // Every live clip gets its device copy when it is made or when the device opens, so the first
    // play of a sound in a round allocates nothing (AudioClip calls these).
    static void Adopt(const AudioClip& clip);
    static void Release(const AudioClip& clip);
};

}  // namespace eng
