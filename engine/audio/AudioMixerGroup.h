#pragma once
// A mixer group: a bus that sources send to, with one volume that snapshots move.
#include <string>

namespace eng {

class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name, float volume = 1.0f)
        : name_(std::move(name)), volume(volume) {}

    const std::string& name() const { return name_; }

private:
    std::string name_;

public:
    float volume;  // linear gain 0..1 applied to every source sent here (snapshots write it)
};

}  // namespace eng
