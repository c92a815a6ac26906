#pragma once
// The place that asked for an ad; the value's name is also the placement name given to the
// mediation kit.
namespace game {

enum class AdPlacement {
    ResultScreenRewardedVideo = 0,      // round results: double or quintuple cash
    TournamentScreenRewardedVideo = 1,  // tournament end: open the trophy reward
    OutfitRewardedVideo = 2,            // outfits shop: cash
    DefaultInterstitial = 3,            // between rounds
    DefaultBanner = 4,                  // the bottom banner
    None = 5,                           // nothing requested yet
};

// "ResultScreenRewardedVideo", ... "None".
constexpr const char* AdPlacementName(AdPlacement placement) {
    switch (placement) {
        case AdPlacement::ResultScreenRewardedVideo: return "ResultScreenRewardedVideo";
        case AdPlacement::TournamentScreenRewardedVideo: return "TournamentScreenRewardedVideo";
        case AdPlacement::OutfitRewardedVideo: return "OutfitRewardedVideo";
        case AdPlacement::DefaultInterstitial: return "DefaultInterstitial";
        case AdPlacement::DefaultBanner: return "DefaultBanner";
        case AdPlacement::None: return "None";
    }
    return "None";
}

}  // namespace game
