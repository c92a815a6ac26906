#pragma once
// Ready-made looks for a ParticleSystem, in the game's palette. Each sets every field it needs
// (the shape, ranges, modules and drawing) and leaves the stop action and playOnAwake alone;
// sizes are for a scene whose characters are about 1.8 units tall.
#include <glm/vec4.hpp>

namespace eng {

class ParticleSystem;

class ParticlePresets {
public:
    // A one-shot burst of many-coloured flat pieces that tumble as they fall (goals, wins).
    static void Confetti(ParticleSystem& p, int count = 120);
    // Rising, wobbling, translucent bubbles, emitted continuously (underwater scenes).
    static void Bubbles(ParticleSystem& p);
    // A quick pop of star-ish twinkles (a collected candy).
    static void Sparkles(ParticleSystem& p, int count = 24);
    // Droplets of one paint colour thrown up and out, falling under gravity (a paint splash).
    static void Splash(ParticleSystem& p, glm::vec4 paint, int count = 40);
};

}  // namespace eng
