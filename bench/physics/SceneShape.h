#pragma once
// What both benchmark scenes hold: the Duvero Vev arena (floor, ceiling, four walls), four
// ragdolls and one heavy body pushed about the arena. Kick sizes come from one seeded stream.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace bench {

inline constexpr int kRagdolls = 4;
inline constexpr float kStep = 0.02f;
inline constexpr int kSubsteps = 2;
inline constexpr int kIterations = 10;

struct WallSpec {
    glm::vec3 position, size;
};
inline constexpr WallSpec kWalls[] = {
    {{0, -0.5f, 0}, {14, 1, 6}}, {{0, 10.5f, 0}, {14, 1, 6}}, {{-7.5f, 5, 0}, {1, 12, 6}},
    {{7.5f, 5, 0}, {1, 12, 6}},  {{0, 5, 3.5f}, {14, 12, 1}}, {{0, 5, -3.5f}, {14, 12, 1}},
};
inline glm::vec3 RagdollPosition(int i) { return {-4.5f + 3.0f * static_cast<float>(i), 4.0f, 0.0f}; }
inline constexpr glm::vec3 kFishPosition{0, 7, 0};
inline constexpr glm::vec3 kFishSize{2.1f, 1.8f, 2.0f};
inline constexpr float kFishMass = 1000.0f;

// The kick of ragdoll r at kick number n: which bone and what velocity change.
struct Kick {
    int bone;
    glm::vec3 deltaV;
};
inline Kick KickFor(int ragdoll, int n) {
    // A small integer hash: deterministic and identical for both scenes.
    unsigned h = static_cast<unsigned>(ragdoll * 7919 + n * 104729 + 17);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    const auto unit = [&](int shift) { return static_cast<float>((h >> shift) & 255u) / 127.5f - 1.0f; };
    glm::vec3 d{unit(0), unit(8) * 0.5f + 0.5f, unit(16)};
    const float speed = 10.0f + 25.0f * static_cast<float>((h >> 24) & 255u) / 255.0f;
    return {static_cast<int>(h % 11u), d * (speed / (glm::length(d) + 1e-6f))};
}
// The heavy body's push each step: round the arena.
inline glm::vec3 FishForce(int step) {
    const float t = static_cast<float>(step) * kStep;
    return glm::vec3(2500.0f * (t - static_cast<float>(static_cast<int>(t / 4.0f)) * 4.0f < 2.0f ? 1.0f : -1.0f), 0, 0);
}

}  // namespace bench
