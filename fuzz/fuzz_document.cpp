// Fuzz target: the body of a "Leaderboards" document replace or merge.
#include "fuzz/FuzzCommon.h"

// A refusal ends the run once FuzzParsed has checked it; in an accepted body, only the fields
// present are checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed = srv::ParseDocumentWrite(FuzzText(data, size));
    const auto* w = FuzzParsed(parsed);
    if (!w) return 0;
    if (w->playerName) FUZZ_CHECK(srv::IsCleanName(*w->playerName, srv::kMaxNameBytes));
    if (w->weeklyTier) FUZZ_CHECK(*w->weeklyTier >= 1 && *w->weeklyTier <= srv::kDefaultTier);
    // `*s` tests presence and `**s` is the score, so a 0 is checked too.
    for (const auto* s : {&w->weeklyScore, &w->allTimeScore})
        if (*s) FUZZ_CHECK(**s >= 0 && **s <= srv::kMaxScore);
    if (w->costumeIDs) {
        FUZZ_CHECK(w->costumeIDs->size() <= srv::kMaxCostumeIds);
        for (int64_t id : *w->costumeIDs) FUZZ_CHECK(id >= 0 && id <= srv::kMaxCostumeId);
    }
    // An accepted body may carry this flag only as false.
    if (w->isWeeklyReset) FUZZ_CHECK(!*w->isWeeklyReset);
    return 0;
}
