#pragma once
// Start-up: TarskSplashManager (start-up scene, build index 0) plays the publisher's animated splash
// while the game splash scene loads beside it; VZovoSplashManager (game splash scene) waits for the
// publisher splash to end, shows the game splash, switches on the run-wide objects (the persistent
// services and the audio manager), starts the menu music and then loads the main menu, which
// unloads both splash scenes.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/AnimationClip.h"

namespace eng {
class GameObject;
}

namespace game {

class TarskSplashManager : public eng::Component {
public:
    static inline eng::Ref<TarskSplashManager> instance;

    eng::Ref<eng::GameObject> tarsk_Splash;  // the publisher's splash animation
    eng::AnimationClipPtr animationClip;     // its length is the time the splash stays up
    int velmoZovoSceneIndex = 1;             // build index of the game splash scene
    bool splashCompleted = false;

    bool SplashCompleted() const { return splashCompleted; }

    void OnEnable() override;
    void OnDestroy() override;

private:
    eng::Routine PlaySplash();
    eng::Routine LoadGameSplash();
};

class VZovoSplashManager : public eng::Component {
public:
    static constexpr float kShowWait = 0.3f;        // the splash is up this long before the services start
    static constexpr float kMusicTransition = 0.15f;

    float splashDelay = 1.5f;                   // seconds the game splash stays up
    int mainMenuSceneIndex = 2;                 // build index of the main menu
    eng::Ref<eng::GameObject> audioManagerObj;  // inactive until switched on
    eng::Ref<eng::GameObject> canvasObj;        // the game splash screen, inactive until shown
    eng::Ref<eng::GameObject> servicesObj;      // the persistent services object, inactive until switched on

    void OnEnable() override;

private:
    eng::Routine Sequence();
};

}  // namespace game
