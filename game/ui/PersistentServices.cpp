/*
 * Keeps one live services object across scene loads: the first to wake registers itself in
 * `instance`, and a later one marks itself a duplicate and is destroyed. A profile erase goes
 * through ResetAndRestart.
 */
#include "game/ui/PersistentServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace game {

void PersistentServices::Awake() {
    if (instance && instance.get() != this) {
        // A second start-up sequence meets the first run's object: the first one stays.
        duplicate_ = true;
        eng::Log::Info("Persistent services already live: the new object gives way");
        eng::Destroy(gameObject());
        return;
    }
    instance = eng::Ref<PersistentServices>(*this);
    eng::DontDestroyOnLoad(gameObject());
}

void PersistentServices::OnDestroy() {
    // A duplicate's end must not clear the reference to the object that stayed.
    if (instance.get() == this) instance = {};
}

void PersistentServices::ResetAndRestart() {
    for (auto& object : resetList)
        if (eng::GameObject* go = object.get()) eng::Destroy(*go);
    resetList.clear();
    eng::SceneManager::LoadScene(0);
}

}  // namespace game
