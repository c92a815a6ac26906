#pragma once
// Typed access to the saved profile in the preference store. Every member acts on the store at
// once and caches nothing. Properties are pairs of overloads: Rank() reads, Rank(5) writes.
// A stored value of the wrong type or out of range (a negative balance, a rank below 1, a "Mute"
// or "CanVibrate" other than 0 or 1, an outfit index past the last outfit) reads as absent, with one log line (StoredValue); the Has* tests
// agree, so a starting value is written in its place where the game writes one for an absent key.
//
// Value encodings:
//  - presence flag: the text "True" under the key; only the key's presence is ever tested;
//  - tab keys: the tab's enumeration name follows the key's stem ("Unlocked_head");
//  - cooldown time: local wall-clock time as "yyyy-MM-dd HH:mm:ss" (WallClock);
//  - unlocked outfit list: outfit indices in unlocking order joined by "_", starting "0";
//  - leaderboard caches: LeaderboardCacheText;
//  - the leaderboard record's booleans, 64-bit integers and integer array: TypedPrefs.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/profile/TabType.h"
#include "game/profile/LeaderboardDictionary.h"
#include "game/profile/WallClock.h"

namespace game {

class SavingManager {
public:
    // Every key of the saved profile. Keys are case-sensitive: PlayerName and playerName differ.
    struct Key {
        static constexpr const char* Initiated = "Initiated";
        static constexpr const char* IsCharacterSelectionOpened = "IsCharacterSelectionOpened";
        static constexpr const char* LeaderboardInitiated = "LeaderboardInitiated";
        static constexpr const char* HasSavedToLeaderboard = "HasSavedToLeaderboard";
        static constexpr const char* TournamentsPlayed = "TournamentsPlayed";
        static constexpr const char* NotificationBadge = "NotificationBadge";
        static constexpr const char* XP = "XP";
        static constexpr const char* Rank = "Rank";
        static constexpr const char* PlayerName = "PlayerName";
        static constexpr const char* Currency = "Currency";
        static constexpr const char* Diamonds = "Diamonds";
        static constexpr const char* Mute = "Mute";
        static constexpr const char* LastPlayedGame = "LastPlayedGame";
        static constexpr const char* CooldownTimePrefix = "CooldownTime_";  // + tab name
        static constexpr const char* LaunchedCount = "LaunchedCount";
        static constexpr const char* UnlockedPrefix = "Unlocked_";  // + tab name
        static constexpr const char* LeaderboardCache = "LeaderboardCache";
        static constexpr const char* AllTimeLeaderboardCache = "AllTimeLeaderboardCache";
        static constexpr const char* CurrentCharacter = "CurrentCharacter";
        static constexpr const char* CurrentOutfit = "CurrentOutfit";
        static constexpr const char* Rare = "Rare";
        static constexpr const char* Legend = "Legend";
        static constexpr const char* CanVibrate = "CanVibrate";
        static constexpr const char* FirstTournamentWin = "FirstTournamentWin";
        static constexpr const char* AdsPersonalizationResponded = "ADSPERSONALIZATIONRESPONDED";
        static constexpr const char* LeaderboardPlayerName = "playerName";
        static constexpr const char* SocialID = "socialID";
        static constexpr const char* WeeklyTier = "weeklyTier";                      // 64-bit
        static constexpr const char* WeeklyScore = "weeklyScore";                    // 64-bit
        static constexpr const char* AllTimeScore = "allTimeScore";                  // 64-bit
        static constexpr const char* LastWeekScore = "lastWeekScore";                // 64-bit
        static constexpr const char* LastWeekTier = "lastWeekTier";                  // 64-bit
        static constexpr const char* LastWeekTierPosition = "lastWeekTierPosition";  // 64-bit
        static constexpr const char* LastWeekPosition = "lastWeekPosition";          // 64-bit
        static constexpr const char* IsWeeklyReset = "isWeeklyReset";                // boolean
        static constexpr const char* CostumeIDs = "costumeIDs";                      // integer array
        static constexpr const char* WeeklyRank = "WeeklyRank";
        static constexpr const char* AllTimeRank = "AllTimeRank";
    };
    static constexpr const char* kPresenceValue = "True";

    // "Initiated": true once the first launch has been completed. Writing any value sets the flag.
    static bool IsFirstLaunch();
    static void IsFirstLaunch(bool value);
    // "IsCharacterSelectionOpened": presence; writing any value sets the flag.
    static bool IsCharacterSelectionOpened();
    static void IsCharacterSelectionOpened(bool value);
    // "LeaderboardInitiated": true while the leaderboard tutorial is still to be shown; writing
    // any value sets the flag (the tutorial is done).
    static bool IsFirstLaunchLeaderboard();
    static void IsFirstLaunchLeaderboard(bool value);
    // "HasSavedToLeaderboard": presence; writing any value sets the flag.
    static bool HasSavedToLeaderboard();
    static void HasSavedToLeaderboard(bool value);

    // "TournamentsPlayed": tournaments finished or quit, 0 when absent.
    static int32_t TournamentsPlayed();
    static void TournamentsPlayed(int32_t value);
    // Writes played + 1, held at the 32-bit limit (played is the count read at HUD start).
    static void CountTournamentPlayed(int32_t played);
    // "NotificationBadge": 1 when some outfit is affordable, else 0.
    static int32_t NotificationBadge();
    static void NotificationBadge(int32_t value);

    // Presence of "XP", "Rank", "PlayerName", "Mute", "Currency", "Diamonds", "LastPlayedGame".
    static bool HasSavedXp();
    static bool HasSavedRank();
    static bool HasNameSaved();
    static bool HasMute();
    static bool HasSavedCurrency();
    static bool HasSavedDiamonds();
    static bool HasLastPlayed();

    // "XP": experience inside the current rank.
    static int32_t Xp();
    static void Xp(int32_t value);
    // "Rank": the player's rank (level), 1 and up once created.
    static int32_t Rank();
    static void Rank(int32_t value);
    // "Currency": cash.
    static int32_t Currency();
    static void Currency(int32_t value);
    // "Diamonds".
    static int32_t Diamonds();
    static void Diamonds(int32_t value);
    // "PlayerName": the local display name ("" when absent).
    static std::string Name();
    static void Name(const std::string& value);
    // "Mute": 1 muted, 0 sound on; 0 when absent.
    static int32_t Mute();
    static void Mute(int32_t value);
    // "LastPlayedGame": the mini-game last started from the carousel; 0 when absent.
    static int32_t LastPlayedGame();
    static void LastPlayedGame(int32_t value);

    // "CooldownTime_<tab>": when the tab's watch-ad unlock is available again. A tab never used
    // gets the current time written and returned. A stored text that does not read as a time is
    // logged and the current time is returned (the unlock is available); the text stays stored.
    static LocalTime GetCooldownSavedTime(TabType tabType);
    static void SetCooldownTime(LocalTime time, TabType tabType);

    // "LaunchedCount": launches so far.
    static void IncrementLaunchedCount();
    static int32_t GetLaunchedCount();

    // "Unlocked_<tab>": writes "0" (only outfit 0 unlocked).
    static void InitializeOutfitsLockedStatus(TabType tabType);
    // The unlocked list text, e.g. "0_4_11"; writes "0" first when the key is absent.
    static std::string UnlockedOutfits(TabType tabType);
    // Appends "_" and the index to the list (an absent list starts as "0"). Duplicates are kept.
    static void UnlockOutfit(TabType tabType, int32_t outfitIndex);

    // "Mute": writes 0.
    static void InitializeMuteStatus();
    // "Mute": toggles, writing |stored - 1|.
    static void MuteAudio();
    // True when "Mute" holds 1.
    static bool IsMute();

    // The two leaderboard cache texts ("" when there is no cache).
    static std::string LeaderboardCache();
    static void LeaderboardCache(const std::string& value);
    static std::string AllTimeLeaderboardCache();
    static void AllTimeLeaderboardCache(const std::string& value);
    // Writes a board's rows as the weekly (isWeekly) or the all-time cache text.
    static void SerializeLeaderBoardData(const LeaderboardDictionary& leaderboardData, bool isWeekly);
    // The rows of the weekly or the all-time cache; empty when there is no cache. Never writes.
    static LeaderboardDictionary DeserializedLeaderboardData(bool isWeekly);

    // Keys read and written by their own screens; plain reads (0 or "" when absent).
    static int32_t CurrentCharacter();  // "CurrentCharacter": base character index
    static void CurrentCharacter(int32_t value);
    static std::string CurrentOutfit();  // "CurrentOutfit": "head-body-legs", e.g. "7-3-12"
    static void CurrentOutfit(const std::string& value);
    // The saved choices when they can be worn: a character index below characterCount, and three
    // outfit indices 0..17 and nothing else; nullopt when absent or not usable (logged once).
    static std::optional<int32_t> SavedCharacter(int32_t characterCount);
    static std::optional<std::array<int32_t, 3>> SavedOutfit();
    static int32_t Rare();  // "Rare": 1 popup shown, 2 outfits menu scrolled there
    static void Rare(int32_t value);
    static int32_t Legend();  // "Legend": as Rare, for the legendary outfits
    static void Legend(int32_t value);
    static int32_t CanVibrate();  // "CanVibrate": the settings toggle, 0 or 1
    static void CanVibrate(int32_t value);
    static int32_t FirstTournamentWin();                  // "FirstTournamentWin": never written, reads 0
    static bool AdsPersonalizationResponded();            // presence of "ADSPERSONALIZATIONRESPONDED"
    static void AdsPersonalizationResponded(bool value);  // writes 1, whatever the value
    static int32_t WeeklyRank();                          // "WeeklyRank"
    static void WeeklyRank(int32_t value);
    static int32_t AllTimeRank();  // "AllTimeRank"
    static void AllTimeRank(int32_t value);

    // The local copy of the player's leaderboard record.
    static std::string LeaderboardName();  // "playerName"
    static void LeaderboardName(const std::string& value);
    static std::string SocialID();  // "socialID": "" when nobody signed in yet
    static void SocialID(const std::string& value);
    static int64_t GetLong(const char* key);  // one of the 64-bit keys; 0 when absent
    static void SetLong(const char* key, int64_t value);
    static bool IsWeeklyReset();  // "isWeeklyReset"
    static void IsWeeklyReset(bool value);
    static std::vector<int32_t> CostumeIDs();  // "costumeIDs": head, body, legs, character
    static void CostumeIDs(const std::vector<int32_t>& value);

    // "CooldownTime_<tab>" / "Unlocked_<tab>".
    static std::string CooldownKey(TabType tabType);
    static std::string UnlockedKey(TabType tabType);
};

}  // namespace game
