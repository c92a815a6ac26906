#pragma once
// Readies what the main menu's build and first frame need while the splash screens wait anyway:
// once the publisher splash has ended (its animation stays smooth), a slice of work at the end of
// each frame reads ahead the menu's UI art (what its last build and first frame asked the art
// cache for: every picture's size, the shown pictures' pixels) and builds the main-menu
// character's part meshes once. The menu's build then finds them in memory and shares them; the
// hold ends after the menu's first frame, so nothing stays held for the run. Each build of the
// menu records its art for the next start. Nothing here changes what the menu shows, when the
// splash ends or what is played: it only moves work earlier.
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/art/ArtCache.h"

namespace eng {
class Engine;
}

namespace game {

class MainMenuPreload final : public eng::EngineService {
public:
    // The name the main menu's build records its art under (eng::art::ArtCache::BeginRecording).
    static constexpr const char* kArtList = "MainScene";
    // Main-thread time given to the work in one frame, s (the splash's frames stay well under
    // the 0.1 s a frame may take without stretching the splash's waits).
    static constexpr double kSliceSeconds = 0.006;

    explicit MainMenuPreload(eng::Engine& engine);
    ~MainMenuPreload() override;

    // Starts readying the main menu in this engine (the game splash's build calls it).
    static void Begin();
    // The main menu's build begins (readying stops; the build's art is recorded) and ends (the
    // hold and the recording end with its first frame).
    static void BeginMenuBuild();
    static void EndMenuBuild();

    void OnEndOfFrame() override;

    // True once everything is readied (until the menu's first frame has been drawn).
    bool readied() const { return stage_ == Stage::Readied; }
    // The character part meshes readied (held until the menu's first frame).
    const std::vector<eng::MeshPtr>& meshes() const { return meshes_; }

private:
    enum class Stage { Waiting, Art, Character, Readied, MenuBuilding, MenuBuilt, Done };
    void Drop();
    Stage stage_ = Stage::Done;
    std::unique_ptr<eng::art::ArtCache::Prefetch> art_;
    std::vector<eng::MeshPtr> meshes_;
    std::vector<eng::TexturePtr> textures_;
};

}  // namespace game
