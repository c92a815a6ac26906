// The player's leaderboard document as the game reconciles it with the local record when it has
// been read at sign-in (LeaderboardController), and a board row as the screens read it.
// Input: a flag byte (the local record's state), then the document's fields as JSON text.
// Beyond not crashing:
//  - the all-time score kept locally never goes down, and the weekly one only when the document
//    says the week was closed;
//  - a costume list kept locally is never replaced by the document's;
//  - the document reaches only the record's own keys: the wallet, XP, name, worn outfit and the
//    other stored values stay as they were, whatever keys it holds;
//  - a board row reads every field the document has with the right type, and 0 or "" otherwise.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "fuzz/game/FuzzCheck.h"
#include "game/online/LeaderboardController.h"
#include "game/profile/SavingManager.h"
#include "game/profile/TypedPrefs.h"

namespace {

using game::LeaderboardController;
using game::SavingManager;
using game::TypedPrefs;
using Key = SavingManager::Key;
using nlohmann::json;

struct World {
    eng::Engine engine{eng::EngineConfig{1.0 / 60.0, 1, true}};
    LeaderboardController* board = nullptr;
    World() { board = &eng::GameObject::Create("OnlineServices").AddComponent<LeaderboardController>(); }
};

// Values the document has no business changing.
const char* const kOthers[] = {Key::Currency, Key::Diamonds, Key::XP, Key::Rank, Key::PlayerName, Key::CurrentOutfit,
                               Key::CurrentCharacter, Key::TournamentsPlayed, Key::Mute, Key::LaunchedCount};

int64_t Expected(const json& fields, const char* key) {
    auto it = fields.find(key);
    return it != fields.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static World world;
    eng::Prefs::UseMemory();
    fuzz::Input in(data, size);
    const uint8_t flags = in.Byte();
    const std::string_view text = in.Rest();
    json fields = json::parse(text, nullptr, false);
    if (fields.is_discarded() || !(fields.is_object() || fields.is_null())) return 0;

    const int64_t weekly = 700, allTime = 5000;
    SavingManager::SetLong(Key::WeeklyScore, weekly);
    SavingManager::SetLong(Key::AllTimeScore, allTime);
    SavingManager::IsWeeklyReset((flags & 1) != 0);
    const std::vector<int32_t> costume = {3, 1, 4};
    if (flags & 2) SavingManager::CostumeIDs(costume);
    std::vector<std::string> before;
    for (const char* key : kOthers) {
        eng::Prefs::SetString(key, std::string("kept-") + key);
        before.push_back(eng::Prefs::GetString(key));
    }

    world.board->HandleUserLeaderboard(true, true, fields, "");

    const bool closed = fields.is_object() && fields.contains("isWeeklyReset") && fields["isWeeklyReset"].is_boolean() &&
                        fields["isWeeklyReset"].get<bool>();
    FUZZ_CHECK(SavingManager::GetLong(Key::AllTimeScore) >= allTime);
    if (!closed) FUZZ_CHECK(SavingManager::GetLong(Key::WeeklyScore) >= weekly);
    if (flags & 2) FUZZ_CHECK(TypedPrefs::GetIntArray(Key::CostumeIDs) == costume);
    for (size_t i = 0; i < std::size(kOthers); ++i) FUZZ_CHECK(eng::Prefs::GetString(kOthers[i]) == before[i]);

    if (fields.is_object()) {
        const game::PlayerLeaderboardData row = LeaderboardController::GetPlayerLeaderboard(fields, 7);
        FUZZ_CHECK(row.weeklyScore == Expected(fields, "weeklyScore"));
        FUZZ_CHECK(row.allTimeScore == Expected(fields, "allTimeScore"));
        FUZZ_CHECK(row.weeklyTier == Expected(fields, "weeklyTier"));
        auto name = fields.find("playerName");
        FUZZ_CHECK(row.playerName == (name != fields.end() && name->is_string() ? name->get<std::string>() : std::string()));
    }
    return 0;
}
