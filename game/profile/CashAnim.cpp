/*
 * Plays the notes one after another: a coroutine started on enable shows and hides them, while the
 * per-frame update moves whichever one tempCash names.
 */
#include "game/profile/CashAnim.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiImage.h"

namespace game {

void CashAnim::Awake() {
    cash.clear();
    for (int i = 0; i < transform().childCount() && i < kNotes; ++i) {
        eng::GameObject& note = transform().GetChild(i)->gameObject();
        note.SetActive(false);
        cash.push_back(&note);
    }
}

// Only Awake fills the list, so enabling the object again after a full run finds it empty and
// switches the object straight off.
void CashAnim::OnEnable() { StartCoroutine(ShowNotes(), "ShowNotes"); }

eng::Routine CashAnim::ShowNotes() {
    while (!cash.empty()) {
        eng::Ref<eng::GameObject> note = cash.front();
        if (eng::GameObject* n = note.get()) n->SetActive(true);
        tempCash = note;
        co_await eng::WaitForSeconds(kNoteSeconds);
        if (eng::GameObject* n = note.get()) n->SetActive(false);
        // Tested again because the list is public and may have been emptied during the wait.
        if (!cash.empty()) cash.erase(cash.begin());
        if (auto* image = GetComponent<eng::UiImage>()) image->color.a -= kFadeStep;
    }
    tempCash.reset();
    gameObject().SetActive(false);
}

void CashAnim::Update() {
    if (eng::GameObject* note = tempCash.get()) {
        glm::vec3 p = note->transform().localPosition();
        p.y += kRiseSpeed * eng::Time::deltaTime;
        note->transform().SetLocalPosition(p);
    }
}

}  // namespace game
