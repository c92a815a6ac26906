#pragma once
// A feedback delay (a bouncing echo), one sample at a time.
#include <cstddef>
#include <vector>

namespace eng {

class Echo {
public:
    // delay: seconds between repeats (0.05..1); feedback: share fed back (0..0.9);
    // mix: share of the echo added to the dry signal (0..1).
    Echo(double delay, double feedback, double mix, int sampleRate);
    float Tick(float x);

private:
    std::vector<float> line_;
    size_t pos_ = 0;
    float feedback_, mix_;
};

}  // namespace eng
