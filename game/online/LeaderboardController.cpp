/*
 * Keeps the player's scores, tier and costumes in step between local storage and a cloud document,
 * and loads the two leaderboards for display. A cloud sign-in makes AuthListener fetch the user's
 * document; a missing one is created from zeroed values, an existing one is merged by
 * SyncLeaderboard. Later changes go to local storage and through UpdateUserDoc, which needs the
 * document id set at sign-in. Board requests answer through events that carry either a table or a
 * null pointer with the reason.
 */
#include "game/online/LeaderboardController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"
#include "game/online/AuthController.h"
#include "game/online/OnlineServicesManager.h"
#include "game/online/ResetBringer.h"
#include "game/core/TournamentStatusMenu.h"
#include "game/profile/SavingManager.h"
#include "game/profile/TypedPrefs.h"
#include "game/ui/PersistentServices.h"
#include "platform/online/OnlineKit.h"

namespace game {

using nlohmann::json;
using Key = SavingManager::Key;

namespace {

// Without a backend in the build's settings the boards behave as with no internet: the caches show.
bool Online() {
    return plat::OnlineKit::Default() && eng::Device::internetReachability() != eng::NetworkReachability::NotReachable;
}

// A missing field, a string or a fractional number such as 5.0 gives the fallback, so a malformed
// document cannot make the read throw.
int64_t LongOf(const json& fields, const char* key, int64_t fallback = 0) {
    auto it = fields.find(key);
    return it != fields.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

// An element of a costume list through its decimal text, as the documents' lists may hold any number.
int32_t ElementAsInt(const json& e) {
    // Integers and strings go through text, so 12 and "12" both give 12. Other types become empty
    // text and give 0.
    std::string text = e.is_number_integer() ? std::to_string(e.get<int64_t>()) : e.is_string() ? e.get<std::string>() : "";
    try {
        // std::stol throws on text without a leading number and on values out of range; the catch
        // turns both into 0.
        return text.empty() ? 0 : static_cast<int32_t>(std::stol(text));
    } catch (...) {
        return 0;
    }
}

}  // namespace

// Publishes this store in two places that other code reaches it by. A store already registered
// with the services object is left in place.
void LeaderboardController::Awake() {
    // The menu manager reaches the store through the run-wide services object.
    if (PersistentServices* services = PersistentServices::instance.get())
        if (!services->leaderboardController) services->leaderboardController = this;
    // The tournament end screen credits its score here while the store lives.
    eng::Ref<LeaderboardController> self(*this);
    TournamentStatusMenu::updateUserScore = [self](int score) {
        if (self) self->UpdateUserScore(score);
    };
}

void LeaderboardController::OnDestroy() {
    // Clears the entry only if it points here, so another registered store stays reachable.
    if (PersistentServices* services = PersistentServices::instance.get())
        if (services->leaderboardController == this) services->leaderboardController = nullptr;
    TournamentStatusMenu::updateUserScore = nullptr;
}

void LeaderboardController::Initialize() {
    OnlineServicesManager* services = OnlineServicesManager::instance.get();
    if (services) cloudInitSub_ = services->cloudInitAction.Subscribe([this](bool ready) { CloudInitListener(ready); });
    // Falls back to an AuthController on the same object when no services manager exists.
    AuthController* auth = services ? services->authController.get() : gameObject().GetComponent<AuthController>();
    if (auth) {
        eng::Log::Info("Subscribing social auth");
        cloudAuthSub_ = auth->cloudAuthAction.Subscribe([this](std::string id) { AuthListener(id); });
        socialAuthSub_ = auth->socialAuthAction.Subscribe([this](std::string id, std::string name) { CheckSocialAuth(id, name); });
    }
    leaderboardData = LeaderboardData{};
}

void LeaderboardController::CloudInitListener(bool ready) {
    isCloudReady = ready;
    // GetWeeklyLeaderboard sends no query while this name is empty.
    if (ready) collectionRef = CloudStoreConst::collectionName;
}

// Compares the platform account with the one saved locally. The same id only refreshes the name,
// no saved id means a first login and stores both, and a different id throws the local state away
// and signs out.
void LeaderboardController::CheckSocialAuth(const std::string& socialID, const std::string& socialName) {
    const std::string stored = SavingManager::SocialID();
    if (stored == socialID) {
        CheckSocialNameUpdate(socialName);
        return;
    }
    if (stored.empty()) {
        eng::Log::Info("<color=orange> SocialAuth:: user is logged in for the first time</color>");
        SavingManager::SocialID(socialID);
        SavingManager::LeaderboardName(socialName);
        return;
    }
    eng::Log::Info("<color=orange> SocialAuth:: social account is changed</color>");
    // SyncLeaderboard keeps the larger of the local and cloud scores, so values left from the
    // former account could otherwise end up in the new account's document.
    eng::Prefs::DeleteAll();
    OnlineServicesManager* services = OnlineServicesManager::instance.get();
    AuthController* auth = services ? services->authController.get() : nullptr;
    if (!auth) auth = gameObject().GetComponent<AuthController>();
    if (auth) auth->Signout();
    if (ResetBringer* reset = ResetBringer::instance.get()) reset->DestroyObjects();
}

void LeaderboardController::CheckSocialNameUpdate(const std::string& name) {
    if (SavingManager::LeaderboardName() == name) return;
    eng::Log::Info("<color=orange> SocialAuth:: user name has been updated</color>");
    SavingManager::LeaderboardName(name);
    // Sends the name alone. Before the cloud sign-in has set a document id this write is dropped,
    // but the local name is already saved and goes out with the next full update.
    UpdateUserDoc(json{{Constants::CloudStore::playerName, name}}, false);
}

void LeaderboardController::AuthListener(const std::string& id) {
    isAuthenticated = true;
    eng::Log::Info("Debug: LeaderboardController auth listener. userId: {}", id);
    userId = id;
    // The document is named after the user id. It is set before the request because the handlers
    // of the answer write through it.
    userLeaderboarDocRef = id;
    plat::OnlineKit* kit = plat::OnlineKit::Default();
    if (!kit) return;
    eng::Ref<LeaderboardController> self(*this);
    kit->documents().Get(CloudStoreConst::collectionName, id, [self](plat::DocumentSnapshot doc) {
        if (self) self->HandleUserLeaderboard(doc.ok, doc.exists, doc.fields, doc.error);
    });
}

void LeaderboardController::HandleUserLeaderboard(bool ok, bool exists, const json& fields, const std::string& error) {
    eng::Log::Info("Debug: HandleUserLeaderboard");
    // A failed read must not pass for a missing document: that path would reset the local scores
    // to zero.
    if (!ok) {
        eng::Log::Info("Leaderboard DbError:: {}", error);
        return;
    }
    eng::Log::Info("Debug: HandleUserLeaderboard.");
    // JSON access can throw on unexpected types; the exception is logged here and does not reach
    // the online kit's callback.
    try {
        if (exists) SyncLeaderboard(fields);
        else InitUserLeaderboard();
    } catch (const std::exception& e) {
        eng::Log::Info("Debug: HandleUserLeaderboard exeption. {}", e.what());
    }
}

void LeaderboardController::InitUserLeaderboard() {
    // Points earned before the first document existed stay behind: the new record starts at zero.
    SavingManager::SetLong(Key::WeeklyTier, CloudStoreConst::DEFAULT_TIER);
    SavingManager::SetLong(Key::WeeklyScore, 0);
    SavingManager::SetLong(Key::AllTimeScore, 0);
    // The full update reads its values back from local storage, so the resets above have to come
    // first.
    UpdateUserLeaderboard(true);
}

// Builds the whole record from what is stored locally at this moment, so callers save their
// changes before they call it.
void LeaderboardController::UpdateUserLeaderboard(bool isNew) {
    json fields = {{Constants::CloudStore::playerName, GetUserName()},
                   {Constants::CloudStore::weeklyLeaderboardTier, GetUserTier()},
                   {Constants::CloudStore::weeklyScore, GetUserWeeklyScore()},
                   {Constants::CloudStore::allTimeScore, GetUserAllTimeScore()},
                   {Constants::CloudStore::costumeIDs, GetUserCostumeIDs()}};
    UpdateUserDoc(std::move(fields), isNew);
}

// The single way out to the user's document. Callers may pass a few fields or a full record; isNew
// is true only for the first write. Without a document id or a kit the write is logged and
// dropped, not queued.
void LeaderboardController::UpdateUserDoc(json fields, bool isNew) {
    eng::Log::Info("DEBUG: <color=orange>LeaderboardController.UpdateUserDoc. isNew: </color>{}", isNew ? "True" : "False");
    if (userLeaderboarDocRef.empty()) {
        eng::Log::Info("DEBUG: <color=red>LeaderboardController.UpdateUserDoc. userLeaderboarDocRef is null!</color>");
        return;
    }
    plat::OnlineKit* kit = plat::OnlineKit::Default();
    if (!kit) {
        eng::Log::Info("DEBUG: <color=red>LeaderboardController.UpdateUserDoc. Exception </color>no online kit");
        return;
    }
    kit->documents().Write(CloudStoreConst::collectionName, userLeaderboarDocRef, std::move(fields), !isNew);
}

void LeaderboardController::UpdateUserWeeklyResetKey() {
    eng::Log::Info("DEBUG: <color=orange>LeaderboardController. UpdateUserWeeklyResetKey </color>");
    // Takes the reset flag back in the cloud, so the next sync does not clear the weekly score a
    // second time.
    UpdateUserDoc(json{{Constants::CloudStore::isWeeklyReset, false}}, false);
}

// Merges the cloud document into local storage and writes the result back. The values the cloud
// decides are copied first, so they no longer count as differences; if nothing else differs, the
// write is saved.
void LeaderboardController::SyncLeaderboard(const json& fields) {
    ManipulateResetKeys(fields);
    if (!HasConflict(fields)) return;
    const char* resetKey = Constants::CloudStore::isWeeklyReset;
    if (fields.contains(resetKey) && fields[resetKey].is_boolean() && fields[resetKey].get<bool>() != SavingManager::IsWeeklyReset())
        SavingManager::IsWeeklyReset(fields[resetKey].get<bool>());
    // A local 120 against a cloud 90 keeps 120. After a weekly reset the merge is skipped, because
    // the cloud's old 90 would win over the fresh local 0.
    if (!SavingManager::IsWeeklyReset())
        SetUserWeeklyScore(std::max(GetUserWeeklyScore(), LongOf(fields, Constants::CloudStore::weeklyScore)));
    SetUserAllTimeScore(std::max(GetUserAllTimeScore(), LongOf(fields, Constants::CloudStore::allTimeScore)));
    const char* costumeKey = Constants::CloudStore::costumeIDs;
    // The cloud's costumes are taken only when none are stored locally; otherwise the local list
    // wins and is sent up below.
    if (fields.contains(costumeKey) && fields[costumeKey].is_array() && !fields[costumeKey].empty() && GetUserCostumeIDs().empty()) {
        std::vector<int32_t> ids;
        for (const json& e : fields[costumeKey]) ids.push_back(ElementAsInt(e));
        SavingManager::CostumeIDs(ids);
    }
    // Sends the merged values, which after a reset also replaces the old weekly score in the cloud
    // with 0.
    UpdateUserLeaderboard(false);
}

// Takes the tier and last week's results from the document as they are, even when lower, unlike
// the scores, where the larger value wins. It then applies a weekly reset if the document asks for
// one.
void LeaderboardController::ManipulateResetKeys(const json& fields) {
    const char* tierKey = Constants::CloudStore::weeklyLeaderboardTier;
    if (fields.contains(tierKey) && fields[tierKey].is_number_integer() && fields[tierKey].get<int64_t>() != GetUserTier())
        SavingManager::SetLong(Key::WeeklyTier, fields[tierKey].get<int64_t>());
    // Each key serves both as the document's field name and as the local storage key.
    for (const char* key : {Key::LastWeekPosition, Key::LastWeekTier, Key::LastWeekTierPosition, Key::LastWeekScore}) {
        auto it = fields.find(key);
        if (it != fields.end() && it->is_number_integer() && it->get<int64_t>() != SavingManager::GetLong(key))
            SavingManager::SetLong(key, it->get<int64_t>());
    }
    auto reset = fields.find(Constants::CloudStore::isWeeklyReset);
    if (reset != fields.end() && reset->is_boolean() && reset->get<bool>()) {
        // The score is cleared and the flag saved before the event, so listeners that read either
        // one see the state after the reset.
        SetUserWeeklyScore(0);
        SavingManager::IsWeeklyReset(true);
        userWeeklyReset.Invoke(true);
        UpdateUserWeeklyResetKey();
    } else {
        // A missing flag or one of another type counts as no reset.
        SavingManager::IsWeeklyReset(false);
        userWeeklyReset.Invoke(false);
    }
}

// Looks for the first document field that differs from the local value stored under the same name.
// Only fields in the document are visited, so an empty document has no conflict and a value held
// only locally goes unnoticed. Fractional numbers, nulls and nested objects are ignored.
bool LeaderboardController::HasConflict(const json& fields) const {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        const json& value = it.value();
        if (value.is_boolean()) {
            if (value.get<bool>() != TypedPrefs::GetBool(key)) return true;
        } else if (value.is_number_integer()) {
            if (value.get<int64_t>() != TypedPrefs::GetLong(key)) return true;
        } else if (value.is_string()) {
            if (value.get<std::string>() != eng::Prefs::GetString(key)) return true;
        } else if (value.is_array()) {
            const std::vector<int32_t> local = TypedPrefs::GetIntArray(key);
            // Equal lengths are checked first, which keeps value[i] in range in the loop below.
            // Order matters: 1, 2 and 2, 1 conflict.
            if (local.size() != value.size()) return true;
            for (size_t i = 0; i < local.size(); ++i)
                if (ElementAsInt(value[i]) != local[i]) return true;
        }
    }
    return false;
}

// Turns one document into a table row. Fields that are missing or of the wrong type leave a
// default behind, so one damaged document does not cost the whole board. The rank comes from the
// caller, as it is not read from the document.
PlayerLeaderboardData LeaderboardController::GetPlayerLeaderboard(const json& fields, int32_t rank) {
    PlayerLeaderboardData row;
    auto text = fields.find(Constants::CloudStore::playerName);
    if (text != fields.end() && text->is_string()) row.playerName = text->get<std::string>();
    row.weeklyTier = LongOf(fields, Constants::CloudStore::weeklyLeaderboardTier);
    row.weeklyScore = LongOf(fields, Constants::CloudStore::weeklyScore);
    row.allTimeScore = LongOf(fields, Constants::CloudStore::allTimeScore);
    row.lastWeekScore = LongOf(fields, Constants::CloudStore::lastWeekScore);
    row.lastWeekTier = LongOf(fields, Constants::CloudStore::lastWeekTier);
    row.lastWeekTierPosition = LongOf(fields, Constants::CloudStore::lastWeekTierPosition);
    row.lastWeekPosition = LongOf(fields, Constants::CloudStore::lastWeekPosition);
    auto reset = fields.find(Constants::CloudStore::isWeeklyReset);
    row.isWeeklyReset = reset != fields.end() && reset->is_boolean() && reset->get<bool>();
    auto costume = fields.find(Constants::CloudStore::costumeIDs);
    if (costume != fields.end() && costume->is_array())
        for (const json& e : *costume) row.costumeIDs.push_back(std::to_string(ElementAsInt(e)));
    row.allTimeLeaderboardRank = rank;
    return row;
}

// Saves locally first, so the choice survives when the cloud write is dropped. The flag stays
// raised after this write and lets a later SaveUserCostumeIDsToDB send the list again.
void LeaderboardController::SetUserCostumeIDs(const std::vector<int32_t>& ids) {
    eng::Log::Info("<color=orange> DEBUG: SetUserCostumeIDs </color>");
    SavingManager::CostumeIDs(ids);
    isCostumeIDsUpdated = true;
    UpdateUserDoc(json{{Constants::CloudStore::costumeIDs, ids}}, false);
}

void LeaderboardController::SetUserCostumeIDs(const OutFitAndCharacterIDs& ids) {
    // The position in the list tells the parts apart: head, body, legs, then character.
    SetUserCostumeIDs(std::vector<int32_t>{ids.head, ids.body, ids.legs, ids.characterID});
}

// Adds points to both totals. The sums are computed once from the stored values and used for the
// cloud and for local storage, so both get the same numbers: 40 weekly and 500 all-time plus 15
// give 55 and 515.
void LeaderboardController::UpdateUserScore(int64_t score) {
    const int64_t weekly = GetUserWeeklyScore() + score;
    const int64_t allTime = GetUserAllTimeScore() + score;
    UpdateUserDoc(json{{Constants::CloudStore::weeklyScore, weekly}, {Constants::CloudStore::allTimeScore, allTime}}, false);
    SetUserWeeklyScore(weekly);
    SetUserAllTimeScore(allTime);
    if (inEditor) return;
    plat::OnlineKit* kit = plat::OnlineKit::Default();
    if (!kit || !kit->games().authenticated()) {
        eng::Log::Info("DEBUG: Social ReportScore. failed");
        return;
    }
    // The platform board receives the new all-time total, 515 in that example, not the 15 points
    // just earned.
    kit->games().ReportScore(allTime, allTimeBoardId, [](bool ok) { eng::Log::Info("DEBUG: Social ReportScore. {}", ok ? "success" : "failed"); });
}

// Requests the top weekly scores. The connection is checked before the sign-in, so a player who is
// both offline and signed out is reported as offline.
void LeaderboardController::GetWeeklyLeaderboard() {
    if (!Online()) {
        weeklyLeaderboardUpdate.Invoke(nullptr, LeaderboardReturnState::offline);
        return;
    }
    if (!isAuthenticated) {
        weeklyLeaderboardUpdate.Invoke(nullptr, LeaderboardReturnState::unauthenticated);
        return;
    }
    plat::OnlineKit* kit = plat::OnlineKit::Default();
    if (collectionRef.empty() || !kit) return;
    // Covers a store destroyed while the query is under way.
    eng::Ref<LeaderboardController> self(*this);
    kit->documents().QueryDescending(collectionRef, Constants::CloudStore::weeklyScore, CloudStoreConst::WEEKLY_LEADERBOARD_MAX_COUNT,
                                     [self](bool ok, std::vector<plat::DocumentSnapshot> docs) {
                                         if (!self) return;
                                         if (!ok) {
                                             self->weeklyLeaderboardUpdate.Invoke(nullptr, LeaderboardReturnState::unknown);
                                             return;
                                         }
                                         LeaderboardDictionary map;
                                         // Rows go in by document id in the query's order, highest
                                         // weekly score first, and carry the default rank.
                                         for (const auto& d : docs) map.Set(d.id, GetPlayerLeaderboard(d.fields));
                                         // Replaced only after a successful answer, so a failed
                                         // refresh keeps the previous table. Listeners get a
                                         // pointer into this member, and its contents change with
                                         // the next success.
                                         self->leaderboardData.weeklyLeaderboardDict = map;
                                         self->weeklyLeaderboardUpdate.Invoke(&self->leaderboardData.weeklyLeaderboardDict,
                                                                              LeaderboardReturnState::success);
                                     });
}

// Loads the platform's board in two requests, first the scores and then the display names for
// their player ids. Success is announced only after the second. It depends on the platform
// sign-in, not on the cloud one that the weekly board needs.
void LeaderboardController::GetAllTimeSocialLeaderboard() {
    eng::Log::Info("GetAllTimeSocialLeaderboard");
    if (!Online()) {
        allTimeSocialLeaderboardUpdate.Invoke(nullptr, LeaderboardReturnState::offline);
        eng::Log::Info("GetAllTimeSocialLeaderboard:: internetReachability");
        return;
    }
    plat::OnlineKit* kit = plat::OnlineKit::Default();
    if (!kit || !kit->games().authenticated()) {
        allTimeSocialLeaderboardUpdate.Invoke(nullptr, LeaderboardReturnState::unauthenticated);
        eng::Log::Info("GetAllTimeSocialLeaderboard:: authenticated");
        return;
    }
    const int count = SOCIAL_LEADERBOARD_PAGE_COUNT_ANDROID;
    eng::Log::Info("PASSING FOLLOWING DATA:: \nLeaderboard ID: {}\nPage Count: {}\n", allTimeBoardId, count);
    eng::Ref<LeaderboardController> self(*this);
    kit->games().LoadScores(allTimeBoardId, count, [self](bool valid, std::vector<plat::PlatformScore> scores) {
        if (!self) return;
        if (!valid) {
            self->allTimeSocialLeaderboardUpdate.Invoke(nullptr, LeaderboardReturnState::unknown);
            return;
        }
        // Shared ownership keeps the half-filled table alive until the second request answers,
        // after this callback has returned.
        auto map = std::make_shared<LeaderboardDictionary>();
        std::vector<std::string> ids(scores.size());
        for (const auto& s : scores) {
            PlayerLeaderboardData row;
            row.allTimeLeaderboardRank = s.rank;
            row.allTimeScore = s.value;
            map->Set(s.playerId, row);
            // Ranks start at 1, so rank 3 goes to index 2. With 5 scores, a rank of 0 or 6 has no
            // slot and is skipped, which keeps the write inside the vector.
            if (s.rank >= 1 && static_cast<size_t>(s.rank) <= ids.size()) ids[static_cast<size_t>(s.rank - 1)] = s.playerId;
        }
        plat::OnlineKit* k = plat::OnlineKit::Default();
        if (!k) return;
        k->games().LoadUsers(ids, [self, map](std::vector<plat::PlatformProfile> profiles) {
            if (!self || profiles.empty()) return;
            // Names are matched by player id, not by position, so profiles may arrive in any
            // order; one without a row is passed over.
            for (const auto& p : profiles)
                if (PlayerLeaderboardData* row = map->Find(p.playerId)) row->playerName = p.displayName;
            // Copied into the member before the event, because the pointer given to listeners must
            // outlast the shared table.
            self->leaderboardData.allTimeSocialleaderboardDict = *map;
            std::string rows, names;
            for (const auto& [key, row] : *map) rows += key + " " + row.playerName + " " + std::to_string(row.allTimeScore) + "\n";
            for (const auto& p : profiles) names += p.playerId + " " + p.displayName + "\n";
            eng::Log::Info("LEADERBOARD DATA:: {}\nRECEIVED:: {}", map->Count(), rows);
            eng::Log::Info("LEADERBOARD DATA2:: {}\nRECEIVED:: {}", profiles.size(), names);
            self->allTimeSocialLeaderboardUpdate.Invoke(&self->leaderboardData.allTimeSocialleaderboardDict,
                                                        LeaderboardReturnState::success);
        });
    });
}

// The getters read local storage on each call and keep no copy, so a value saved by one step is
// seen by the next, as the merge in SyncLeaderboard requires.
std::string LeaderboardController::GetUserName() const { return SavingManager::LeaderboardName(); }
int64_t LeaderboardController::GetUserTier() const { return SavingManager::GetLong(Key::WeeklyTier); }
int64_t LeaderboardController::GetUserWeeklyScore() const { return SavingManager::GetLong(Key::WeeklyScore); }
int64_t LeaderboardController::GetUserAllTimeScore() const { return SavingManager::GetLong(Key::AllTimeScore); }
std::vector<int32_t> LeaderboardController::GetUserCostumeIDs() const { return SavingManager::CostumeIDs(); }
int64_t LeaderboardController::GetUserLastWeekTier() const { return SavingManager::GetLong(Key::LastWeekTier); }
int64_t LeaderboardController::GetUserLastWeekTierPosition() const { return SavingManager::GetLong(Key::LastWeekTierPosition); }
bool LeaderboardController::GetUserWeeklyResetState() const { return SavingManager::IsWeeklyReset(); }
void LeaderboardController::SetUserWeeklyScore(int64_t value) { SavingManager::SetLong(Key::WeeklyScore, value); }
void LeaderboardController::SetUserAllTimeScore(int64_t value) { SavingManager::SetLong(Key::AllTimeScore, value); }

// Sends the list as it is stored now, and only if SetUserCostumeIDs ran since the last call; a
// repeated call does nothing.
void LeaderboardController::SaveUserCostumeIDsToDB() {
    if (!isCostumeIDsUpdated) return;
    UpdateUserDoc(json{{Constants::CloudStore::costumeIDs, GetUserCostumeIDs()}}, false);
    isCostumeIDsUpdated = false;
}

// Leaves the cloud list alone. With no local costumes, the next SyncLeaderboard that finds a
// conflict takes the cloud's list back.
void LeaderboardController::RemoveUserCostumeIDsLocally() { SavingManager::CostumeIDs({}); }

}  // namespace game
