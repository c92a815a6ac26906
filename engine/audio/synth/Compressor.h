#pragma once
// A feed-forward compressor with a smoothed peak follower, for evening out speech.

namespace eng {

class Compressor {
public:
    // thresholdDb: level where gain reduction starts (dBFS, e.g. -20); ratio: 1..20 (4 is firm);
    // attack and release: follower times in seconds; makeupDb: gain added afterwards.
    Compressor(double thresholdDb, double ratio, double attack, double release, double makeupDb,
               int sampleRate);
    float Tick(float x);

private:
    double threshold_, ratio_, attackCoef_, releaseCoef_, makeup_;
    double level_ = 0.0;
    double gain_ = 1.0;
    unsigned counter_ = 0;
};

}  // namespace eng
