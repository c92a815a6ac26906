#pragma once
// Falling banknotes: a self-running effect over the first seven children of its object. Each note
// shows for 0.3 seconds while drifting up, then goes, and the object's own image fades by 0.1; when
// every note has gone the object switches itself off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace game {

class CashAnim : public eng::Component {
public:
    static constexpr int kNotes = 7;              // children taken as banknotes
    static constexpr float kNoteSeconds = 0.3f;   // each shows this long
    static constexpr float kRiseSpeed = 30.0f;    // units per second the moving note rises
    static constexpr float kFadeStep = 0.1f;      // alpha the object's image loses per note

    std::vector<eng::Ref<eng::GameObject>> cash;  // the notes still to show
    eng::Ref<eng::GameObject> tempCash;           // the note moving now

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    eng::Routine ShowNotes();
};

}  // namespace game
