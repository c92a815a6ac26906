#pragma once
// The kinds of voice-over line; the numbers are fixed (14 and 15 are unused).
#include <optional>
#include <string_view>

namespace game {

enum class VoiceOverType {
    createCharacter = 0,
    scoreSoccerGoal = 1,
    hitByPufferFish = 2,
    pinataExplodes = 3,
    popOpponentsBalloon = 4,
    startRound = 5,
    endRound = 6,
    postRoundPopup = 7,
    tournamentWin = 8,
    tournamentLose = 9,
    claimTrophy = 10,
    costumePurchase = 11,
    badGenericCallouts = 12,
    leaderBoardReward = 13,
    levelUp = 16,
    rateUs = 17,
};

std::string_view VoiceOverTypeName(VoiceOverType type);
std::optional<VoiceOverType> ParseVoiceOverType(std::string_view name);

}  // namespace game
