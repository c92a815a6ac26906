/*
 * Each way out goes through Disable(): "no" and the back key stop there, while "yes" also hands
 * the return to the main menu to the live round controller, which changes scene once
 * DeactivationTime() has passed.
 */
#include "game/core/ConfirmationPopUP.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/MiniGameController.h"
#include "game/core/PlayPiecesDepth.h"
#include "game/services/AnalyticsManager.h"

namespace game {

void ConfirmationPopUP::Enable() {
    BaseMenu::Enable();
    enabledFrame_ = eng::Time::frameCount;
}

bool ConfirmationPopUP::isShowing() const { return gameObject().activeInHierarchy() && !IsHidePending(); }

void ConfirmationPopUP::YesTapped() {
    Disable();
    eng::GameObject* tapped = eng::EventSystem::current().currentSelectedGameObject();
    if (auto* round = MiniGameCommonController::instance.get()) {
        round->ShowMainMenuScreen(DeactivationTime());
        // Blocks a second tap on the same button while the delayed scene change is pending.
        round->DisableCurrentSelectedButton(tapped);
    }
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogCustomEvent("TournamentQuit");
}

void ConfirmationPopUP::NoTapped() { Disable(); }

void ConfirmationPopUP::Update() {
    MyUpdate();
    if (!isShowing() || !eng::Input::backKeyDown() || eng::Time::frameCount == enabledFrame_) return;
    Disable();
    auto* round = MiniGameCommonController::instance.get();
    if (round && round->GetMiniGameType() == MiniGame::DuveroVev &&
        round->GetGameplayState() == GameplayState::GameplayInProgress) {
        // Brings the pieces back from the pop-up depth of 333.06 to 328.2; a mini-game that does
        // not implement PlayPiecesDepth is left alone.
        if (auto* pieces = dynamic_cast<PlayPiecesDepth*>(round->miniGame.get())) pieces->moveposition(kDeadlySeaPlayDepth);
    }
}

}  // namespace game
