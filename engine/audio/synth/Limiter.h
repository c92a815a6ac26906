#pragma once
// A look-ahead peak limiter for rendered audio: the gain ramps down before a peak and recovers
// slowly after it, so no sample ever exceeds the ceiling and nothing clicks.
#include <vector>

namespace eng {

class Limiter {
public:
    // ceilingDb: highest peak let through (dBFS, usually -1); attack: seconds of the duck ahead of
    // a peak (~4 ms); release: seconds to recover (~80 ms).
    explicit Limiter(double ceilingDb = -1.0, double attack = 0.004, double release = 0.08);

    // Limits the buffer in place. circular: the buffer is a loop, so the ramps wrap around the join.
    void Process(std::vector<float>& samples, int sampleRate, bool circular) const;

private:
    double ceiling_, attack_, release_;
};

}  // namespace eng
