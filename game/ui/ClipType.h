#pragma once
// The game's sound effects and music; the numbers are fixed (5 is unused).
#include <optional>
#include <string_view>

namespace game {

enum class ClipType {
    mainMenuBG = 0,
    genericTap = 1,
    crossTap = 2,
    cashPurchase = 3,
    diamondPurchase = 4,
    popupAppear = 6,
    iconSlideIn = 7,
    iconSelection = 8,
    roundWin = 9,
    roundLose = 10,
    levelUp = 11,
    tournamentWin = 12,
    tournamentLose = 13,
    claimCash = 14,
    claimDiamonds = 15,
    soccerBG = 16,
    deadlySeaBG = 17,
    pinataPanicBG = 18,
    tapToJump = 19,
    readyGo = 20,
    gameoverCountdown = 21,
    scorePoint = 22,
    diamondCollectionInGame = 23,
    balloonPopBg = 24,
    balloonPop = 25,
    steelClash = 26,
    collideWithPinata = 27,
    pinataExplodesP1 = 28,
    pinataExplodesP2 = 29,
    bubbleTrail = 30,
    pufferFishCharged = 31,
    collideWithPufferFish = 32,
    pufferHitOof = 33,
    hitBall = 34,
    ballInNet = 35,
    crowdCheerForGoal = 36,
    startCountdown = 37,
    gameOverGo = 38,
    painttheworldBG = 39,
    paintTrail = 40,
    paintBucketSplash = 41,
    paintBucketCollect = 42,
    bubblePop = 43,
};

// The value's name as written above ("genericTap"); empty for a number that is no value.
std::string_view ClipTypeName(ClipType type);
// The value with this name.
std::optional<ClipType> ParseClipType(std::string_view name);

}  // namespace game
