// Names of the audio enumerations, as the content files spell them.
#include <array>
#include <utility>

#include "game/ui/ClipType.h"
#include "game/ui/SoundEffectType.h"
#include "game/ui/VoiceOverType.h"

namespace game {

namespace {

// Translates audio enumeration values to their content names and back. Each enumeration has one
// table of pairs, and the two templates NameOf and ValueOf search it in either direction; the
// public functions only choose the table. AudioSetup depends on both directions: it asks for clips
// by ClipTypeName and reads voice-over rows through the parsers. A value added to ClipType needs a
// row here, or its name comes back empty and its clip is requested without a name.
constexpr std::pair<ClipType, std::string_view> kClipNames[] = {
    {ClipType::mainMenuBG, "mainMenuBG"},
    {ClipType::genericTap, "genericTap"},
    {ClipType::crossTap, "crossTap"},
    {ClipType::cashPurchase, "cashPurchase"},
    {ClipType::diamondPurchase, "diamondPurchase"},
    {ClipType::popupAppear, "popupAppear"},
    {ClipType::iconSlideIn, "iconSlideIn"},
    {ClipType::iconSelection, "iconSelection"},
    {ClipType::roundWin, "roundWin"},
    {ClipType::roundLose, "roundLose"},
    {ClipType::levelUp, "levelUp"},
    {ClipType::tournamentWin, "tournamentWin"},
    {ClipType::tournamentLose, "tournamentLose"},
    {ClipType::claimCash, "claimCash"},
    {ClipType::claimDiamonds, "claimDiamonds"},
    {ClipType::soccerBG, "soccerBG"},
    {ClipType::deadlySeaBG, "deadlySeaBG"},
    {ClipType::pinataPanicBG, "pinataPanicBG"},
    {ClipType::tapToJump, "tapToJump"},
    {ClipType::readyGo, "readyGo"},
    {ClipType::gameoverCountdown, "gameoverCountdown"},
    {ClipType::scorePoint, "scorePoint"},
    {ClipType::diamondCollectionInGame, "diamondCollectionInGame"},
    {ClipType::balloonPopBg, "balloonPopBg"},
    {ClipType::balloonPop, "balloonPop"},
    {ClipType::steelClash, "steelClash"},
    {ClipType::collideWithPinata, "collideWithPinata"},
    {ClipType::pinataExplodesP1, "pinataExplodesP1"},
    {ClipType::pinataExplodesP2, "pinataExplodesP2"},
    {ClipType::bubbleTrail, "bubbleTrail"},
    {ClipType::pufferFishCharged, "pufferFishCharged"},
    {ClipType::collideWithPufferFish, "collideWithPufferFish"},
    {ClipType::pufferHitOof, "pufferHitOof"},
    {ClipType::hitBall, "hitBall"},
    {ClipType::ballInNet, "ballInNet"},
    {ClipType::crowdCheerForGoal, "crowdCheerForGoal"},
    {ClipType::startCountdown, "startCountdown"},
    {ClipType::gameOverGo, "gameOverGo"},
    {ClipType::painttheworldBG, "painttheworldBG"},
    {ClipType::paintTrail, "paintTrail"},
    {ClipType::paintBucketSplash, "paintBucketSplash"},
    {ClipType::paintBucketCollect, "paintBucketCollect"},
    {ClipType::bubblePop, "bubblePop"},
};

// Kept apart from the clip names because some spellings occur in both: "levelUp", "tournamentWin"
// and "tournamentLose" name a clip type and a voice-over type.
constexpr std::pair<VoiceOverType, std::string_view> kVoiceNames[] = {
    {VoiceOverType::createCharacter, "createCharacter"},
    {VoiceOverType::scoreSoccerGoal, "scoreSoccerGoal"},
    {VoiceOverType::hitByPufferFish, "hitByPufferFish"},
    {VoiceOverType::pinataExplodes, "pinataExplodes"},
    {VoiceOverType::popOpponentsBalloon, "popOpponentsBalloon"},
    {VoiceOverType::startRound, "startRound"},
    {VoiceOverType::endRound, "endRound"},
    {VoiceOverType::postRoundPopup, "postRoundPopup"},
    {VoiceOverType::tournamentWin, "tournamentWin"},
    {VoiceOverType::tournamentLose, "tournamentLose"},
    {VoiceOverType::claimTrophy, "claimTrophy"},
    {VoiceOverType::costumePurchase, "costumePurchase"},
    {VoiceOverType::badGenericCallouts, "badGenericCallouts"},
    {VoiceOverType::leaderBoardReward, "leaderBoardReward"},
    {VoiceOverType::levelUp, "levelUp"},
    {VoiceOverType::rateUs, "rateUs"},
};

// These are the modes a voice-over row may carry. PlayVOClip treats only Random specially; a row
// with another mode plays its first variant.
constexpr std::pair<SoundEffectType, std::string_view> kEffectNames[] = {
    {SoundEffectType::PlayOnce, "PlayOnce"},         {SoundEffectType::Loop, "Loop"},
    {SoundEffectType::StartLoopEnd, "StartLoopEnd"}, {SoundEffectType::Random, "Random"},
    {SoundEffectType::PitchShift, "PitchShift"},
};

// Taking the array by reference lets the compiler deduce its length N, so a table can grow without
// a separate count. The returned view points at a string literal and stays valid for the whole
// run.
template <typename E, size_t N>
std::string_view NameOf(const std::pair<E, std::string_view> (&table)[N], E value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    // An empty view stands for a value without a row.
    return {};
}

// The match is exact, including case: "genericTap" is found, "GenericTap" is not. Should a name
// appear twice, the first row wins.
template <typename E, size_t N>
std::optional<E> ValueOf(const std::pair<E, std::string_view> (&table)[N], std::string_view name) {
    for (const auto& [v, n] : table)
        if (n == name) return v;
    // Unknown text gives nullopt rather than a default value, so the caller can tell a misspelt
    // name from a real one and, as DefaultVoiceOvers does, drop the row.
    return std::nullopt;
}

}  // namespace

// Covers all 43 values of ClipType, including the five that kPlayed leaves out.
std::string_view ClipTypeName(ClipType type) {
    return NameOf(kClipNames, type);
}
std::optional<ClipType> ParseClipType(std::string_view name) {
    return ValueOf(kClipNames, name);
}
std::string_view VoiceOverTypeName(VoiceOverType type) {
    return NameOf(kVoiceNames, type);
}
// The content file's type column comes through here; the result must be tested before it is
// dereferenced.
std::optional<VoiceOverType> ParseVoiceOverType(std::string_view name) {
    return ValueOf(kVoiceNames, name);
}
std::optional<SoundEffectType> ParseSoundEffectType(std::string_view name) {
    return ValueOf(kEffectNames, name);
}

}  // namespace game
