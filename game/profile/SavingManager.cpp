#include "game/profile/SavingManager.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/profile/LeaderboardCacheText.h"
#include "game/profile/TypedPrefs.h"

namespace game {

using eng::Prefs;

namespace {

bool Has(const char* key) {
    return Prefs::HasKey(key);
}
void SetPresence(const char* key) {
    Prefs::SetString(key, SavingManager::kPresenceValue);
}

}  // namespace

bool SavingManager::IsFirstLaunch() {
    return Has(Key::Initiated);
}
void SavingManager::IsFirstLaunch(bool) {
    SetPresence(Key::Initiated);
}
bool SavingManager::IsCharacterSelectionOpened() {
    return Has(Key::IsCharacterSelectionOpened);
}
void SavingManager::IsCharacterSelectionOpened(bool) {
    SetPresence(Key::IsCharacterSelectionOpened);
}
bool SavingManager::IsFirstLaunchLeaderboard() {
    return !Has(Key::LeaderboardInitiated);
}
void SavingManager::IsFirstLaunchLeaderboard(bool) {
    SetPresence(Key::LeaderboardInitiated);
}
bool SavingManager::HasSavedToLeaderboard() {
    return Has(Key::HasSavedToLeaderboard);
}
void SavingManager::HasSavedToLeaderboard(bool) {
    SetPresence(Key::HasSavedToLeaderboard);
}

int32_t SavingManager::TournamentsPlayed() {
    return Prefs::GetInt(Key::TournamentsPlayed);
}
void SavingManager::TournamentsPlayed(int32_t value) {
    Prefs::SetInt(Key::TournamentsPlayed, value);
}
int32_t SavingManager::NotificationBadge() {
    return Prefs::GetInt(Key::NotificationBadge);
}
void SavingManager::NotificationBadge(int32_t value) {
    Prefs::SetInt(Key::NotificationBadge, value);
}

bool SavingManager::HasSavedXp() {
    return Has(Key::XP);
}
bool SavingManager::HasSavedRank() {
    return Has(Key::Rank);
}
bool SavingManager::HasNameSaved() {
    return Has(Key::PlayerName);
}
bool SavingManager::HasMute() {
    return Has(Key::Mute);
}
bool SavingManager::HasSavedCurrency() {
    return Has(Key::Currency);
}
bool SavingManager::HasSavedDiamonds() {
    return Has(Key::Diamonds);
}
bool SavingManager::HasLastPlayed() {
    return Has(Key::LastPlayedGame);
}

int32_t SavingManager::Xp() {
    return Prefs::GetInt(Key::XP);
}
void SavingManager::Xp(int32_t value) {
    Prefs::SetInt(Key::XP, value);
}
int32_t SavingManager::Rank() {
    return Prefs::GetInt(Key::Rank);
}
void SavingManager::Rank(int32_t value) {
    Prefs::SetInt(Key::Rank, value);
}
int32_t SavingManager::Currency() {
    return Prefs::GetInt(Key::Currency);
}
void SavingManager::Currency(int32_t value) {
    Prefs::SetInt(Key::Currency, value);
}
int32_t SavingManager::Diamonds() {
    return Prefs::GetInt(Key::Diamonds);
}
void SavingManager::Diamonds(int32_t value) {
    Prefs::SetInt(Key::Diamonds, value);
}
std::string SavingManager::Name() {
    return Prefs::GetString(Key::PlayerName);
}
void SavingManager::Name(const std::string& value) {
    Prefs::SetString(Key::PlayerName, value);
}
int32_t SavingManager::Mute() {
    return Prefs::GetInt(Key::Mute, 0);
}
void SavingManager::Mute(int32_t value) {
    Prefs::SetInt(Key::Mute, value);
}
int32_t SavingManager::LastPlayedGame() {
    return Prefs::GetInt(Key::LastPlayedGame, 0);
}
void SavingManager::LastPlayedGame(int32_t value) {
    Prefs::SetInt(Key::LastPlayedGame, value);
}

std::string SavingManager::CooldownKey(TabType tabType) {
    return std::string(Key::CooldownTimePrefix) + std::string(TabTypeName(tabType));
}

std::string SavingManager::UnlockedKey(TabType tabType) {
    return std::string(Key::UnlockedPrefix) + std::string(TabTypeName(tabType));
}

LocalTime SavingManager::GetCooldownSavedTime(TabType tabType) {
    const std::string key = CooldownKey(tabType);
    if (Prefs::HasKey(key)) {
        const std::string text = Prefs::GetString(key);
        if (auto time = WallClock::Parse(text)) return *time;
        eng::Log::Warning("Cooldown time \"{}\" under {} is not readable; the unlock is available now", text,
                          key);
        return WallClock::Now();
    }
    const LocalTime now = WallClock::Now();
    Prefs::SetString(key, WallClock::Format(now));
    return now;
}

void SavingManager::SetCooldownTime(LocalTime time, TabType tabType) {
    Prefs::SetString(CooldownKey(tabType), WallClock::Format(time));
}

void SavingManager::IncrementLaunchedCount() {
    Prefs::SetInt(Key::LaunchedCount, Prefs::GetInt(Key::LaunchedCount) + 1);
}
int32_t SavingManager::GetLaunchedCount() {
    return Prefs::GetInt(Key::LaunchedCount);
}

void SavingManager::InitializeOutfitsLockedStatus(TabType tabType) {
    Prefs::SetString(UnlockedKey(tabType), "0");
}

std::string SavingManager::UnlockedOutfits(TabType tabType) {
    const std::string key = UnlockedKey(tabType);
    if (!Prefs::HasKey(key)) Prefs::SetString(key, "0");
    return Prefs::GetString(key);
}

void SavingManager::UnlockOutfit(TabType tabType, int32_t outfitIndex) {
    Prefs::SetString(UnlockedKey(tabType), UnlockedOutfits(tabType) + "_" + std::to_string(outfitIndex));
}

void SavingManager::InitializeMuteStatus() {
    Prefs::SetInt(Key::Mute, 0);
}
void SavingManager::MuteAudio() {
    Prefs::SetInt(Key::Mute, std::abs(Prefs::GetInt(Key::Mute) - 1));
}
bool SavingManager::IsMute() {
    return Prefs::GetInt(Key::Mute) == 1;
}

std::string SavingManager::LeaderboardCache() {
    return Prefs::GetString(Key::LeaderboardCache);
}
void SavingManager::LeaderboardCache(const std::string& value) {
    Prefs::SetString(Key::LeaderboardCache, value);
}
std::string SavingManager::AllTimeLeaderboardCache() {
    return Prefs::GetString(Key::AllTimeLeaderboardCache);
}
void SavingManager::AllTimeLeaderboardCache(const std::string& value) {
    Prefs::SetString(Key::AllTimeLeaderboardCache, value);
}

void SavingManager::SerializeLeaderBoardData(const LeaderboardDictionary& leaderboardData, bool isWeekly) {
    const std::string text = LeaderboardCacheText::Build(leaderboardData, isWeekly);
    if (isWeekly) {
        LeaderboardCache(text);
    } else {
        AllTimeLeaderboardCache(text);
    }
}

LeaderboardDictionary SavingManager::DeserializedLeaderboardData(bool isWeekly) {
    return LeaderboardCacheText::Parse(isWeekly ? LeaderboardCache() : AllTimeLeaderboardCache(), isWeekly);
}

int32_t SavingManager::CurrentCharacter() {
    return Prefs::GetInt(Key::CurrentCharacter);
}
void SavingManager::CurrentCharacter(int32_t value) {
    Prefs::SetInt(Key::CurrentCharacter, value);
}
std::string SavingManager::CurrentOutfit() {
    return Prefs::GetString(Key::CurrentOutfit);
}
void SavingManager::CurrentOutfit(const std::string& value) {
    Prefs::SetString(Key::CurrentOutfit, value);
}
int32_t SavingManager::Rare() {
    return Prefs::GetInt(Key::Rare);
}
void SavingManager::Rare(int32_t value) {
    Prefs::SetInt(Key::Rare, value);
}
int32_t SavingManager::Legend() {
    return Prefs::GetInt(Key::Legend);
}
void SavingManager::Legend(int32_t value) {
    Prefs::SetInt(Key::Legend, value);
}
int32_t SavingManager::CanVibrate() {
    return Prefs::GetInt(Key::CanVibrate);
}
void SavingManager::CanVibrate(int32_t value) {
    Prefs::SetInt(Key::CanVibrate, value);
}
int32_t SavingManager::FirstTournamentWin() {
    return Prefs::GetInt(Key::FirstTournamentWin);
}
bool SavingManager::AdsPersonalizationResponded() {
    return Has(Key::AdsPersonalizationResponded);
}
void SavingManager::AdsPersonalizationResponded(bool) {
    Prefs::SetInt(Key::AdsPersonalizationResponded, 1);
}
int32_t SavingManager::WeeklyRank() {
    return Prefs::GetInt(Key::WeeklyRank);
}
void SavingManager::WeeklyRank(int32_t value) {
    Prefs::SetInt(Key::WeeklyRank, value);
}
int32_t SavingManager::AllTimeRank() {
    return Prefs::GetInt(Key::AllTimeRank);
}
void SavingManager::AllTimeRank(int32_t value) {
    Prefs::SetInt(Key::AllTimeRank, value);
}

std::string SavingManager::LeaderboardName() {
    return Prefs::GetString(Key::LeaderboardPlayerName);
}
void SavingManager::LeaderboardName(const std::string& value) {
    Prefs::SetString(Key::LeaderboardPlayerName, value);
}
std::string SavingManager::SocialID() {
    return Prefs::GetString(Key::SocialID);
}
void SavingManager::SocialID(const std::string& value) {
    Prefs::SetString(Key::SocialID, value);
}
int64_t SavingManager::GetLong(const char* key) {
    return TypedPrefs::GetLong(key, 0);
}
void SavingManager::SetLong(const char* key, int64_t value) {
    TypedPrefs::SetLong(key, value);
}
bool SavingManager::IsWeeklyReset() {
    return TypedPrefs::GetBool(Key::IsWeeklyReset);
}
void SavingManager::IsWeeklyReset(bool value) {
    TypedPrefs::SetBool(Key::IsWeeklyReset, value);
}
std::vector<int32_t> SavingManager::CostumeIDs() {
    return TypedPrefs::GetIntArray(Key::CostumeIDs);
}
void SavingManager::CostumeIDs(const std::vector<int32_t>& value) {
    TypedPrefs::SetIntArray(Key::CostumeIDs, value);
}

}  // namespace game
