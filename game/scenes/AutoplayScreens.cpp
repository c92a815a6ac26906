#include "game/scenes/AutoplayScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace game {

AutoplayScreens::AutoplayScreens(eng::Engine& engine) { (void)engine; }

eng::Button* AutoplayScreens::FindPreferred() const {
    std::vector<eng::Button*> buttons;
    auto& scenes = eng::Engine::Current().scenes();
    auto collect = [&](eng::Scene& scene) {
        for (eng::GameObject* root : scene.GetRootGameObjects())
            for (eng::Button* b : root->GetComponentsInChildren<eng::Button>())
                if (b->interactable && b->isActiveAndEnabled()) buttons.push_back(b);
    };
    for (auto& scene : scenes.loaded()) collect(*scene);
    collect(scenes.persistent());
    for (std::string_view name : preferred)
        for (eng::Button* b : buttons)
            if (b->gameObject().name == name) return b;
    return nullptr;
}

void AutoplayScreens::OnReadInput() {
    const double now = eng::Engine::Current().realTime();
    if (now < nextTap_) return;
    nextTap_ = now + interval;
    eng::Button* button = FindPreferred();
    if (!button) return;
    // A screen-space element's world position is its position on the screen, in pixels.
    const glm::vec3 p = button->transform().position();
    ++taps_;
    eng::Log::Info("Autoplay: pressing {}", button->gameObject().name);
    eng::Engine::Current().Service<eng::EventSystem>().Tap({p.x, p.y});
}

}  // namespace game
