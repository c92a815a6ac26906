/*
 * Runs the start-up sequence in coroutines across two scenes. The publisher splash plays while a
 * second coroutine loads the game splash scene beside it. The game splash then polls the static
 * `instance` for completion, switches on the run-wide objects, starts the music and loads the main
 * menu in place of both.
 */
#include "game/ui/SplashManagers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/ui/AudioManager.h"

namespace game {

// ---- Publisher splash ----

void TarskSplashManager::OnEnable() {
    instance = eng::Ref<TarskSplashManager>(*this);
    splashCompleted = false;
    StartCoroutine(PlaySplash(), "PlaySplash");
    StartCoroutine(LoadGameSplash(), "LoadGameSplash");
}

void TarskSplashManager::OnDestroy() {
    if (instance.get() == this) instance = {};
}

eng::Routine TarskSplashManager::PlaySplash() {
    if (eng::GameObject* splash = tarsk_Splash.get()) splash->SetActive(true);
    // With no clip the wait is zero, and the splash is hidden and reported complete almost at
    // once.
    co_await eng::WaitForSeconds(animationClip ? animationClip->length() : 0.0f);
    if (eng::GameObject* splash = tarsk_Splash.get()) splash->SetActive(false);
    splashCompleted = true;
}

eng::Routine TarskSplashManager::LoadGameSplash() {
    co_await eng::WaitForSeconds(0.2f);
    auto load = eng::SceneManager::LoadSceneAsync(velmoZovoSceneIndex, eng::LoadSceneMode::Additive);
    if (!load) co_return;
    auto loaded = [load] { return load->isDone; };
    co_await eng::WaitUntil(loaded);
}

// ---- Game splash ----

void VZovoSplashManager::OnEnable() { StartCoroutine(Sequence(), "Sequence"); }

eng::Routine VZovoSplashManager::Sequence() {
    // The wait also lasts as long as no publisher splash manager exists, not just while its splash
    // plays.
    co_await eng::WaitUntil([] { return TarskSplashManager::instance && TarskSplashManager::instance->SplashCompleted(); });
    if (eng::GameObject* canvas = canvasObj.get()) canvas->SetActive(true);
    co_await eng::WaitForSeconds(kShowWait);
    if (eng::GameObject* services = servicesObj.get()) services->SetActive(true);
    if (eng::GameObject* audio = audioManagerObj.get()) audio->SetActive(true);
    if (AudioManager* audio = AudioManager::instance.get()) {
        audio->PlayClip(ClipType::mainMenuBG, kMusicTransition);
        audio->isSplash = true;
    }
    // With the defaults, the menu load starts 0.3 + 1.5 = 1.8 s after the canvas is shown.
    co_await eng::WaitForSeconds(splashDelay);
    auto load = eng::SceneManager::LoadSceneAsync(mainMenuSceneIndex, eng::LoadSceneMode::Single);
    if (!load) co_return;
    auto loaded = [load] { return load->isDone; };
    co_await eng::WaitUntil(loaded);
}

}  // namespace game
