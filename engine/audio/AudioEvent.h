#pragma once
// One line of the audio system's recording: what started or stopped, on which source, how loud.
#include <ostream>
#include <string>
#include <string_view>

namespace eng {

// A name kept once for the whole process (sources and clips are a few dozen names), so recording
// a sound in play copies a pointer and allocates nothing.
class AudioName {
public:
    AudioName();
    // The kept copy of this name (made on its first use).
    static AudioName Of(std::string_view name);
    const std::string& str() const { return *name_; }
    operator const std::string&() const { return *name_; }
    bool empty() const { return name_->empty(); }
    friend bool operator==(const AudioName& a, std::string_view b) { return *a.name_ == b; }
    friend bool operator==(const AudioName& a, const AudioName& b) { return a.name_ == b.name_; }
    friend std::ostream& operator<<(std::ostream& out, const AudioName& n) { return out << *n.name_; }

private:
    explicit AudioName(const std::string* name) : name_(name) {}
    const std::string* name_;
};

struct AudioEvent {
    enum class Kind { Play, PlayOneShot, Stop, End };
    Kind kind = Kind::Play;
    AudioName source;          // the source's object name
    AudioName clip;            // the clip's name
    float volume = 0.0f;       // effective volume when it happened: source x one-shot scale x group x unmuted
    float groupVolume = 1.0f;  // the group's volume then (1 without a group)
    bool loop = false;
    double realTime = 0.0;  // seconds of real time since the engine started
    int frame = 0;          // Time::frameCount
};

}  // namespace eng
