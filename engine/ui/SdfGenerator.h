#pragma once
// Signed distance fields from coverage rasters: an exact Euclidean distance transform on a raster
// drawn `factor` times larger than the field, averaged down. Works for any outline type.
#include <cstdint>
#include <vector>

namespace eng {

class SdfGenerator {
public:
    // coverage: w*h bytes (0..255, >= 128 inside), w and h multiples of factor. Returns
    // (w/factor)*(h/factor) bytes: 128 on the edge, +-127 at +-spread field pixels (inside high).
    static std::vector<uint8_t> FromCoverage(const uint8_t* coverage, int w, int h, int factor, float spread);

private:
    // 1D squared distance transform (Felzenszwalb & Huttenlocher) of f into d, n samples.
    static void Transform1D(const float* f, float* d, int n, int* v, float* z);
    // 2D squared distance to the nearest pixel where `feature` is set.
    static void Transform2D(std::vector<float>& grid, int w, int h);
};

}  // namespace eng
