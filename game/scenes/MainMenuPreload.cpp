#include "game/scenes/MainMenuPreload.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterModel.h"
#include "game/ui/SplashManagers.h"

namespace game {

MainMenuPreload::MainMenuPreload(eng::Engine&) {}
MainMenuPreload::~MainMenuPreload() = default;

void MainMenuPreload::Begin() {
    MainMenuPreload& preload = eng::Engine::Current().Service<MainMenuPreload>();
    preload.Drop();  // a restart from the splash (the profile erased) readies the menu again
    preload.stage_ = Stage::Waiting;
}

void MainMenuPreload::BeginMenuBuild() {
    eng::art::ArtCache::BeginRecording(kArtList);
    eng::Engine::Current().Service<MainMenuPreload>().stage_ = Stage::MenuBuilding;
}

void MainMenuPreload::EndMenuBuild() {
    eng::Engine::Current().Service<MainMenuPreload>().stage_ = Stage::MenuBuilt;
}

void MainMenuPreload::Drop() {
    art_.reset();
    meshes_.clear();
    textures_.clear();
}

void MainMenuPreload::OnEndOfFrame() {
    switch (stage_) {
        case Stage::Waiting:
            // The publisher's animation plays undisturbed; the game splash that follows is still.
            if (!TarskSplashManager::instance || !TarskSplashManager::instance->SplashCompleted()) return;
            art_ = std::make_unique<eng::art::ArtCache::Prefetch>(kArtList);
            stage_ = Stage::Art;
            return;
        case Stage::Art:
            if (art_->Step(kSliceSeconds)) stage_ = Stage::Character;
            return;
        case Stage::Character: {
            // The menu's character model, built once out of sight (inactive: nothing of it wakes,
            // draws or plays) so its part meshes exist when the menu builds its own; then dropped.
            eng::GameObject& holder = eng::GameObject::CreateInactive("MainMenuPreload");
            CharacterModel::Build("MainMenuCharacter", &holder.transform());
            for (eng::MeshRenderer* r : holder.GetComponentsInChildren<eng::MeshRenderer>(true)) {
                if (r->mesh) meshes_.push_back(r->mesh);
                if (r->sharedMaterial && r->sharedMaterial->texture) textures_.push_back(r->sharedMaterial->texture);
            }
            eng::Destroy(holder);
            eng::Log::Info("Main menu readied during the splash: {} pictures ({:.1f} MB of them shown at once) and {} meshes",
                           art_->size(), double(art_->bytes()) / 1048576.0, meshes_.size());
            stage_ = Stage::Readied;
            return;
        }
        case Stage::MenuBuilt:
            // The menu's first frame is drawn: its art is uploaded and its meshes are its own.
            eng::art::ArtCache::EndRecording();
            Drop();
            stage_ = Stage::Done;
            return;
        case Stage::Readied:
        case Stage::MenuBuilding:
        case Stage::Done: return;
    }
}

}  // namespace game
