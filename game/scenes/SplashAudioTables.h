#pragma once
// Makes the audio manager's sound and voice-over tables while the publisher splash plays, a few
// rows at the end of each frame, instead of in the game splash's build (which comes 0.2 s into
// the publisher's animation and would hold that frame for ~0.1 s). Whatever is left is made at
// once when the publisher splash ends, 0.3 s before the start-up switches the manager on, so the
// manager always starts with whole tables.
#include <cstddef>

#include "engine/core/EngineService.h"
#include "engine/core/Object.h"

namespace eng {
class Engine;
}

namespace game {

class AudioManager;

class SplashAudioTables final : public eng::EngineService {
public:
    // Main-thread time given to the tables in one frame, s.
    static constexpr double kSliceSeconds = 0.006;

    explicit SplashAudioTables(eng::Engine& engine);
    // Starts filling this (inactive, empty-tabled) manager's tables.
    static void Begin(AudioManager& manager);

    void OnEndOfFrame() override;
    // True once the tables of the last manager begun are whole.
    bool done() const { return !manager_; }

private:
    eng::Ref<AudioManager> manager_;
    size_t next_ = 0;
};

}  // namespace game
