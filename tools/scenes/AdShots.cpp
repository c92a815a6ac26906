// Screenshots of the house ads: "ad-interstitial" (a card a second into its countdown) and
// "ad-rewarded" (a rewarded video about half watched).
#include "engine/app/ShotRegistry.h"
#include "engine/core/GameObject.h"
#include "game/services/AdsManager.h"
#include "game/services/HouseAdScreen.h"
#include "platform/ads/AdKit.h"
#include "platform/ads/AdUnit.h"
#include "platform/ads/HouseAdMediation.h"

namespace game {
namespace {

AdsManager& StartAds(int creative) {
    platform::HouseAdMediation& kit = platform::AdKit::House();
    kit.SetNetworkCheck([] { return true; });
    kit.SetNextCreative(creative);
    eng::GameObject::Create("HouseAdScreen").AddComponent<HouseAdScreen>();
    return eng::GameObject::Create("AdsManager").AddComponent<AdsManager>();
}

PG_SHOT("ad-interstitial", [](eng::ShotContext& shot) {
    AdsManager& ads = StartAds(1);
    shot.StepSeconds(1.2);
    ads.ShowAd(platform::AdUnit::Interstitial, AdPlacement::DefaultInterstitial);
    shot.StepSeconds(1.1);
});

PG_SHOT("ad-rewarded", [](eng::ShotContext& shot) {
    AdsManager& ads = StartAds(2);
    shot.StepSeconds(1.2);
    ads.ShowAd(platform::AdUnit::RewardedVideo, AdPlacement::ResultScreenRewardedVideo);
    shot.StepSeconds(7.6);
});

}  // namespace
}  // namespace game
