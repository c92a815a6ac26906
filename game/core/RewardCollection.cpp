#include "game/core/RewardCollection.h"

#include "game/core/CommonUIController.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/TournamentTracker.h"
#include "game/profile/CurrencyManager.h"

namespace game {

namespace {

void PayIntoWallet(CurrencyManager& wallet, bool includeDiamonds) {
    TournamentTracker* tracker = TournamentTracker::instance.get();
    wallet.IncreaseCurrencyValue(tracker ? tracker->GetRoundCashEarned() : 0);
    wallet.EnableSkipper();
    if (!includeDiamonds) {
        wallet.SplashCurrency(false);
        return;
    }
    wallet.IncreaseDiamondsValue(tracker ? tracker->GetRoundDiamondsEarned() : 0);
    wallet.SplashCurrency(true);
}

// The HUD's own collection flow when it has one.
template <typename Hud>
void PayThrough(Hud* hud, CurrencyManager* wallet, bool includeDiamonds) {
    if constexpr (requires(Hud& h) { h.CollectionFlow(includeDiamonds); }) {
        if (hud) {
            hud->CollectionFlow(includeDiamonds);
            return;
        }
    }
    if (wallet) PayIntoWallet(*wallet, includeDiamonds);
}

}  // namespace

void RewardCollection::Pay(bool includeDiamonds) {
    MiniGameCommonController* controller = MiniGameCommonController::instance.get();
    if (!controller) return;
    PayThrough(controller->CommonUIControllerObj(), controller->CurrencyManagerObj(), includeDiamonds);
}

std::string MiniGameName(MiniGame miniGame) {
    switch (miniGame) {
        case MiniGame::RozeriZirod: return "RozeriZirod";
        case MiniGame::DuveroVev: return "DuveroVev";
        case MiniGame::VurizoDoroz: return "VurizoDoroz";
        case MiniGame::DudurEdeZadir: return "DudurEdeZadir";
    }
    return "RozeriZirod";
}

}  // namespace game
