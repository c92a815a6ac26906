/*
 * Turns a RoundSetup into a wired-up round: a new object gets the round controller, the setup's
 * values are copied onto it, then the HUD is built from the same setup. The HUD comes before the
 * result screens because they are built on the UI controller it returns.
 */
#include "game/scenes/RoundSetup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/characters/CharacterHandler.h"
#include "game/core/CommonUIController.h"
#include "game/core/MiniGameController.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/ResultScreensScene.h"
#include "game/core/RoundHud.h"
#include "game/scenes/AutoplayScreens.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/TournamentTrackerTemplate.h"

namespace game {

MiniGameCommonController& BuildRound(const RoundSetup& setup) {
    eng::GameObject& roundGo = eng::GameObject::Create("MiniGameCommonController");
    auto& round = roundGo.AddComponent<MiniGameCommonController>();
    round.minigameType = setup.minigameType;
    round.miniGame = setup.miniGame;
    round.roundDuration = setup.roundDuration;
    // Short soak runs (--round-seconds): autoplay's rounds end sooner, by the same timer.
    if (const double cap = AutoplayScreens::Plan().roundSeconds; Autoplay() && cap > 0.0)
        round.roundDuration = std::min(round.roundDuration, static_cast<float>(cap));
    round.tournamentTrackerTemplate = TournamentTrackerTemplate();
    // Order is kept, so opponents[0] stays contestant 1. The player is not in this list but has
    // its own field.
    for (CharacterHandler* opponent : setup.opponents) round.characters.emplace_back(opponent);
    round.player_CharacterHandler = setup.player;
    RoundHudConfig hud;
    // The player is added to the opponents, so three opponents give 4, and the result screens get
    // the same count.
    hud.contestants = static_cast<int>(setup.opponents.size()) + 1;
    hud.characters = setup.hudCharacters;
    hud.tutorialText = setup.tutorialText;
    round.commonUIController = &RoundHud::Build(hud);
    ResultScreensScene::BuildScreens(round, *round.commonUIController, hud.contestants);
    return round;
}

}  // namespace game
