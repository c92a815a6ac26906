#pragma once
// One line of the audio system's recording: what started or stopped, on which source, how loud.
#include <string>

namespace eng {

struct AudioEvent {
    enum class Kind { Play, PlayOneShot, Stop, End };
    Kind kind = Kind::Play;
    std::string source;        // the source's object name
    std::string clip;          // the clip's name
    float volume = 0.0f;       // effective volume when it happened: source x one-shot scale x group x unmuted
    float groupVolume = 1.0f;  // the group's volume then (1 without a group)
    bool loop = false;
    double realTime = 0.0;  // seconds of real time since the engine started
    int frame = 0;          // Time::frameCount
};

}  // namespace eng
