/*
 * Turns the tournament's JSON text into a checked set of payouts, loaded on first use and kept for
 * the run. Get loads the text and hands it to Parse, whose readers check one key at a time and
 * stop at the first fault. The result is all or nothing: one bad key makes every payout 0 and
 * leaves its reason in the error field. ApplyTo then copies the range arrays onto a tracker.
 */
#include "game/core/TournamentEconomy.h"

#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/core/TournamentTracker.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Accepts only values stored as whole numbers, so 12 passes but 12.0 does not. An unsigned value
// too big for int64 turns negative in the conversion and fails the lower bound.
bool IsInt32(const Json& v) {
    if (!v.is_number_integer()) return false;
    const int64_t n = v.get<int64_t>();
    return n >= 0 && n <= std::numeric_limits<int32_t>::max();
}

// A range array: at least one non-negative 32-bit element, the last not below the first.
bool ReadRange(const Json& j, const char* key, std::vector<int32_t>& out, std::string& error) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->empty()) {
        error = std::string(key) + " must be a non-empty integer array";
        return false;
    }
    out.clear();
    for (const Json& v : *it) {
        if (!IsInt32(v)) {
            error = std::string(key) + " holds a value that is not a whole number from 0 to 2147483647";
            return false;
        }
        out.push_back(v.get<int32_t>());
    }
    // Only the ends are compared, so a single-element array such as [50] passes as a fixed amount,
    // while [60, 40] is refused.
    if (out.back() < out.front()) {
        error = std::string(key) + ": the last element is below the first";
        return false;
    }
    return true;
}

bool ReadAmount(const Json& j, const char* key, int32_t& out, std::string& error) {
    const auto it = j.find(key);
    if (it == j.end() || !IsInt32(*it)) {
        error = std::string(key) + " must be a whole number from 0 to 2147483647";
        return false;
    }
    out = it->get<int32_t>();
    return true;
}

}  // namespace

namespace {

// Each range gets one 0 rather than staying empty, so code reading its first or last element still
// finds one. The plain amounts are already 0 by default.
TournamentEconomy PaysNothing(std::string error) {
    TournamentEconomy zero;
    zero.roundCash = zero.tournamentWonCash = zero.tournamentLostCash = {0};
    zero.tournamentWinScores = zero.tournamentLossScores = {0};
    zero.error = std::move(error);
    return zero;
}

}  // namespace

TournamentEconomy TournamentEconomy::Parse(std::string_view json) {
    TournamentEconomy e;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the next check.
    const Json j = Json::parse(json.begin(), json.end(), nullptr, false);
    if (!j.is_object()) return PaysNothing("not a JSON object");
    std::string error;
    const bool ok = ReadRange(j, "roundCash", e.roundCash, error) &&
                    ReadRange(j, "tournamentWonCash", e.tournamentWonCash, error) &&
                    ReadRange(j, "tournamentLostCash", e.tournamentLostCash, error) &&
                    ReadAmount(j, "tournamentWonDiamonds", e.tournamentWonDiamonds, error) &&
                    ReadRange(j, "tournamentWinScores", e.tournamentWinScores, error) &&
                    ReadRange(j, "tournamentLossScores", e.tournamentLossScores, error) &&
                    ReadAmount(j, "tournamentXp", e.tournamentXp, error);
    // On failure the half-filled result is dropped, so keys read before the bad one pay nothing
    // either.
    return ok ? e : PaysNothing(error);
}

const TournamentEconomy& TournamentEconomy::Get() {
    static const TournamentEconomy economy = [] {
        const eng::TextResource text = eng::Resources::LoadText(kResource);
        if (!text) return PaysNothing(text.error);  // the resource loader has logged it
        TournamentEconomy e = Parse(text.text);
        if (!e.error.empty()) eng::Log::Error("Tournament economy {}: {}; rewards pay 0", text.path, e.error);
        return e;
    }();
    return economy;
}

void TournamentEconomy::ApplyTo(TournamentTracker& tracker) const {
    tracker.roundCashWon_Arr = roundCash;
    tracker.tournamentWonCash_Arr = tournamentWonCash;
    tracker.tournamentLostCash_Arr = tournamentLostCash;
    tracker.tournamentWinScores_Arr = tournamentWinScores;
    tracker.tournamentLossScores_Arr = tournamentLossScores;
}

}  // namespace game
