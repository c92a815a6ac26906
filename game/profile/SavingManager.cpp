/*
 * Reads and writes the saved profile as single entries of the preference store, holding no state
 * of its own, so a write shows in the next read. Balances, rank, mute and the chosen character are
 * checked on reading through StoredValue, where a bad value turns into the reader's default.
 * Setters store what they are given unchecked, so an out-of-range write is only noticed by a later
 * read. Tab entries build their key from the tab name first, and board rows pass through
 * LeaderboardCacheText both ways under one isWeekly flag.
 */
#include "game/profile/SavingManager.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/profile/LeaderboardCacheText.h"
#include "game/profile/OutfitText.h"
#include "game/profile/StoredValue.h"
#include "game/profile/TypedPrefs.h"

namespace game {

using eng::Prefs;

namespace {

// Looks at the key alone, so a flag counts as set whatever type or content is stored under it.
bool Has(const char* key) {
    return Prefs::HasKey(key);
}
// The flag setters that call this ignore their argument: passing false sets the flag just as true
// does, and nothing in this class removes the key again.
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
    // Negated, unlike IsFirstLaunch(): this one is true before its key is written, the other one
    // after.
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
    return StoredValue::Int(Key::TournamentsPlayed, 0).value_or(0);
}
void SavingManager::CountTournamentPlayed(int32_t played) {
    // The count comes from the caller, not from the store, so two calls with the same played write
    // the same number. A negative count is treated as 0: -3 writes 1, 4 writes 5, and 2147483647
    // stays there.
    Prefs::SetInt(Key::TournamentsPlayed, StoredValue::SaturatingAdd(std::max(played, 0), 1));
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
    // Uses the same bounds as Xp(), so true here means Xp() returns the stored number and not its
    // fallback. The other pairs of test and reader built on StoredValue::Int match in the same
    // way; change the bounds of both together.
    return StoredValue::Int(Key::XP, 0).has_value();
}
bool SavingManager::HasSavedRank() {
    return StoredValue::Int(Key::Rank, 1).has_value();
}
bool SavingManager::HasNameSaved() {
    return Has(Key::PlayerName);
}
bool SavingManager::HasMute() {
    return StoredValue::Int(Key::Mute, 0, 1).has_value();
}
bool SavingManager::HasSavedCurrency() {
    return StoredValue::Int(Key::Currency, 0).has_value();
}
bool SavingManager::HasSavedDiamonds() {
    return StoredValue::Int(Key::Diamonds, 0).has_value();
}
bool SavingManager::HasLastPlayed() {
    // No bounds are given, so any stored integer counts, negative ones included.
    return StoredValue::Int(Key::LastPlayedGame).has_value();
}

int32_t SavingManager::Xp() {
    return StoredValue::Int(Key::XP, 0).value_or(0);
}
void SavingManager::Xp(int32_t value) {
    Prefs::SetInt(Key::XP, value);
}
int32_t SavingManager::Rank() {
    // The fallback 0 lies below the lowest accepted rank, so a result of 0 means that no usable
    // rank is stored.
    return StoredValue::Int(Key::Rank, 1).value_or(0);
}
void SavingManager::Rank(int32_t value) {
    Prefs::SetInt(Key::Rank, value);
}
int32_t SavingManager::Currency() {
    return StoredValue::Int(Key::Currency, 0).value_or(0);
}
void SavingManager::Currency(int32_t value) {
    Prefs::SetInt(Key::Currency, value);
}
int32_t SavingManager::Diamonds() {
    return StoredValue::Int(Key::Diamonds, 0).value_or(0);
}
void SavingManager::Diamonds(int32_t value) {
    Prefs::SetInt(Key::Diamonds, value);
}
std::string SavingManager::Name() {
    return StoredValue::Text(Key::PlayerName).value_or("");
}
void SavingManager::Name(const std::string& value) {
    Prefs::SetString(Key::PlayerName, value);
}
int32_t SavingManager::Mute() {
    return StoredValue::Int(Key::Mute, 0, 1).value_or(0);
}
void SavingManager::Mute(int32_t value) {
    Prefs::SetInt(Key::Mute, value);
}
int32_t SavingManager::LastPlayedGame() {
    return StoredValue::Int(Key::LastPlayedGame).value_or(0);
}
void SavingManager::LastPlayedGame(int32_t value) {
    Prefs::SetInt(Key::LastPlayedGame, value);
}

std::string SavingManager::CooldownKey(TabType tabType) {
    // TabTypeName gives a string_view, which has to become a std::string before it can be joined
    // with +.
    return std::string(Key::CooldownTimePrefix) + std::string(TabTypeName(tabType));
}

std::string SavingManager::UnlockedKey(TabType tabType) {
    return std::string(Key::UnlockedPrefix) + std::string(TabTypeName(tabType));
}

// Three outcomes: a readable time is returned as stored, an unreadable one gives the current time
// without a write, and an absent one is filled in with the current time.
LocalTime SavingManager::GetCooldownSavedTime(TabType tabType) {
    const std::string key = CooldownKey(tabType);
    if (Prefs::HasKey(key)) {
        const std::string text = Prefs::GetString(key);
        if (auto time = WallClock::Parse(text)) return *time;
        // Goes straight to the log and not through StoredValue::Reject, so it repeats on each call
        // until SetCooldownTime replaces the text. The text is escaped because it may hold any
        // bytes.
        eng::Log::Warning("Cooldown time \"{}\" under {} is not readable; the unlock is available now",
                          StoredValue::ForLog(text), key);
        return WallClock::Now();
    }
    const LocalTime now = WallClock::Now();
    // Storing the time fixes it: later calls return this first moment and not one that moves with
    // the clock.
    Prefs::SetString(key, WallClock::Format(now));
    return now;
}

void SavingManager::SetCooldownTime(LocalTime time, TabType tabType) {
    Prefs::SetString(CooldownKey(tabType), WallClock::Format(time));
}

void SavingManager::IncrementLaunchedCount() {
    // A damaged or negative count reads as 0, so the next launch writes 1; at the 32-bit limit the
    // count stays put instead of turning negative.
    Prefs::SetInt(Key::LaunchedCount, StoredValue::SaturatingAdd(GetLaunchedCount(), 1));
}
int32_t SavingManager::GetLaunchedCount() {
    return StoredValue::Int(Key::LaunchedCount, 0).value_or(0);
}

void SavingManager::InitializeOutfitsLockedStatus(TabType tabType) {
    // Replaces whatever list is there, so calling this for a tab that already has unlocks discards
    // them.
    Prefs::SetString(UnlockedKey(tabType), "0");
}

std::string SavingManager::UnlockedOutfits(TabType tabType) {
    const std::string key = UnlockedKey(tabType);
    // The default is written as well as returned, so the key exists after any call and the list
    // begins with outfit 0.
    if (!Prefs::HasKey(key)) Prefs::SetString(key, "0");
    return Prefs::GetString(key);
}

void SavingManager::UnlockOutfit(TabType tabType, int32_t outfitIndex) {
    // Reads the whole list, extends it and writes it back: "0_4" with index 11 becomes "0_4_11",
    // and an absent list becomes "0_11". The index is not checked against the number of outfits.
    Prefs::SetString(UnlockedKey(tabType), UnlockedOutfits(tabType) + "_" + std::to_string(outfitIndex));
}

void SavingManager::InitializeMuteStatus() {
    Prefs::SetInt(Key::Mute, 0);
}
void SavingManager::MuteAudio() {
    // Mute() yields only 0 or 1, so the result is again one of the two: 0 gives |-1| = 1 and 1
    // gives 0. A stored 7 reads as 0, so the toggle then writes 1.
    Prefs::SetInt(Key::Mute, std::abs(Mute() - 1));
}
bool SavingManager::IsMute() {
    return Mute() == 1;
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
    // The flag selects both the form of the text and the key it goes under, so a board must be
    // read back with the same flag it was written with.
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
    // Only negative indices are refused here, since the number of characters is not known;
    // SavedCharacter also applies the upper bound.
    return StoredValue::Int(Key::CurrentCharacter, 0).value_or(0);
}
std::optional<int32_t> SavingManager::SavedCharacter(int32_t characterCount) {
    // The highest accepted index is one below the count: 4 characters accept 0..3. Raising the
    // count to at least 1 keeps the range from being empty, so a count of 0 accepts only index 0.
    return StoredValue::Int(Key::CurrentCharacter, 0, std::max(characterCount, 1) - 1);
}
void SavingManager::CurrentCharacter(int32_t value) {
    Prefs::SetInt(Key::CurrentCharacter, value);
}
std::string SavingManager::CurrentOutfit() {
    // Hands out the text as stored, with no look at its form; SavedOutfit() is the reader that
    // validates it.
    return Prefs::GetString(Key::CurrentOutfit);
}
std::optional<std::array<int32_t, 3>> SavingManager::SavedOutfit() {
    // The checks come in two stages: Text() refuses and logs an entry of another type, then Read()
    // judges the form of the text. An absent outfit returns without a log line.
    const std::optional<std::string> text = StoredValue::Text(Key::CurrentOutfit);
    if (!text) return std::nullopt;
    const auto ids = OutfitText::Read(*text);
    // Read() logs nothing itself, so the refusal is reported here. Reject puts the stored value
    // into the log line as given, which is why it is quoted and escaped first. "7-3-18" ends up
    // here, as 17 is the last index.
    if (!ids)
        StoredValue::Reject(Key::CurrentOutfit, "\"" + StoredValue::ForLog(*text) + "\"",
                            "not three outfit indices 0.." + std::to_string(kOutfitsPerTab - 1));
    return ids;
}
void SavingManager::CurrentOutfit(const std::string& value) {
    Prefs::SetString(Key::CurrentOutfit, value);
}
int32_t SavingManager::Rare() {
    // A direct read without the type and range checks of StoredValue, as for Legend and the two
    // leaderboard ranks.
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
    return StoredValue::Int(Key::CanVibrate, 0, 1).value_or(0);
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
    // Stores an integer where the other flags store a text; the reader tests only the key, so the
    // difference does not matter to it.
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
    // This entry is separate from the one Name() uses, so writing either name leaves the other
    // unchanged.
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
    // The key is the caller's choice: pass one of the Key constants marked 64-bit, and use SetLong
    // to write it, so that both directions share the TypedPrefs encoding.
    return TypedPrefs::GetLong(key, 0);
}
void SavingManager::SetLong(const char* key, int64_t value) {
    TypedPrefs::SetLong(key, value);
}
bool SavingManager::IsWeeklyReset() {
    return TypedPrefs::GetBool(Key::IsWeeklyReset);
}
void SavingManager::IsWeeklyReset(bool value) {
    // Here the argument counts, unlike in the presence flags: false is passed on to be stored.
    TypedPrefs::SetBool(Key::IsWeeklyReset, value);
}
std::vector<int32_t> SavingManager::CostumeIDs() {
    // Costume values are integers here, while PlayerLeaderboardData carries them as decimal texts,
    // so moving them between the two needs a conversion.
    return TypedPrefs::GetIntArray(Key::CostumeIDs);
}
void SavingManager::CostumeIDs(const std::vector<int32_t>& value) {
    TypedPrefs::SetIntArray(Key::CostumeIDs, value);
}

}  // namespace game
