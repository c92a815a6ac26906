/*
 * Empties the list of objects to destroy and loads scene 0, with one registered instance as the
 * way in.
 */
#include "game/online/ResetBringer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace game {

void ResetBringer::Awake() {
    if (!instance) instance = eng::Ref<ResetBringer>(*this);
}

void ResetBringer::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void ResetBringer::DestroyObjects() {
    eng::Log::Info("Profile erased: restarting from the start-up scene");
    // Each entry leaves the list before its object is destroyed; entries whose object is already
    // gone are simply dropped.
    while (!destroyableObjects.empty()) {
        eng::Ref<eng::GameObject> first = destroyableObjects.front();
        destroyableObjects.erase(destroyableObjects.begin());
        if (eng::GameObject* go = first.get()) eng::Destroy(*go);
    }
    instance = {};
    eng::SceneManager::LoadScene(0);
}

}  // namespace game
