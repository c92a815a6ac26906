/*
 * Turns a coverage raster into a smaller distance field. FromCoverage thresholds the raster into
 * two grids of 0 and kInf, one for each side of the edge, runs Transform2D on both and averages
 * the signed distances of each block into one byte. Transform2D runs Transform1D down the columns,
 * then along the rows of the column results.
 */
#include "engine/ui/SdfGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {
constexpr float kInf = 1e20f;
}

// Builds the lower envelope of the parabolas (x - q)^2 + f[q]: v holds the positions of those on
// it and z the bounds between them, so z needs n + 1 entries. For f = {0, kInf, kInf}, d is {0, 1,
// 4}.
void SdfGenerator::Transform1D(const float* f, float* d, int n, int* v, float* z) {
    int k = 0;
    v[0] = 0;
    z[0] = -kInf;
    z[1] = kInf;
    for (int q = 1; q < n; ++q) {
        float s = ((f[q] + float(q) * float(q)) - (f[v[k]] + float(v[k]) * float(v[k]))) / float(2 * q - 2 * v[k]);
        // The last parabola is lowest nowhere if the new one takes over before its start, so it is
        // dropped. With f in 0..kInf and a divisor of at least 2, s stays above z[0] and k cannot
        // fall below 0.
        while (s <= z[k]) {
            --k;
            s = ((f[q] + float(q) * float(q)) - (f[v[k]] + float(v[k]) * float(v[k]))) / float(2 * q - 2 * v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kInf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < float(q)) ++k;
        const float dq = float(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

void SdfGenerator::Transform2D(std::vector<float>& grid, int w, int h) {
    const int n = std::max(w, h);
    std::vector<float> f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = grid[size_t(y) * w + x];
        Transform1D(f.data(), d.data(), h, v.data(), z.data());
        for (int y = 0; y < h; ++y) grid[size_t(y) * w + x] = d[y];
    }
    for (int y = 0; y < h; ++y) {
        float* row = &grid[size_t(y) * w];
        std::copy(row, row + w, f.begin());
        Transform1D(f.data(), d.data(), w, v.data(), z.data());
        std::copy(d.begin(), d.begin() + w, row);
    }
}

std::vector<uint8_t> SdfGenerator::FromCoverage(const uint8_t* coverage, int w, int h, int factor, float spread) {
    const size_t count = size_t(w) * size_t(h);
    // toInside: squared distance to the nearest inside pixel; toOutside likewise.
    std::vector<float> toInside(count), toOutside(count);
    for (size_t i = 0; i < count; ++i) {
        const bool inside = coverage[i] >= 128;
        toInside[i] = inside ? 0.0f : kInf;
        toOutside[i] = inside ? kInf : 0.0f;
    }
    Transform2D(toInside, w, h);
    Transform2D(toOutside, w, h);

    const int ow = w / factor, oh = h / factor;
    std::vector<uint8_t> out(size_t(ow) * size_t(oh));
    const float inv = 1.0f / float(factor * factor);
    for (int oy = 0; oy < oh; ++oy) {
        for (int ox = 0; ox < ow; ++ox) {
            float sum = 0;
            for (int sy = 0; sy < factor; ++sy) {
                for (int sx = 0; sx < factor; ++sx) {
                    const size_t i = size_t(oy * factor + sy) * w + size_t(ox * factor + sx);
                    // Distances are between pixel centres; the edge lies half a pixel away.
                    const float signedDist = toInside[i] == 0.0f ? std::sqrt(toOutside[i]) - 0.5f
                                                                 : -(std::sqrt(toInside[i]) - 0.5f);
                    sum += signedDist;
                }
            }
            const float dist = sum * inv / float(factor);  // in field pixels
            // With factor 4 and spread 2, a mean of 4 raster pixels is 1 field pixel: 128 + 63.5,
            // stored as 191. The clamp also takes the huge distances of a raster with no edge.
            const float value = 128.0f + dist / spread * 127.0f;
            out[size_t(oy) * ow + ox] = uint8_t(std::clamp(value, 0.0f, 255.0f));
        }
    }
    return out;
}

}  // namespace eng
