// Fuzz target: one line of the game's analytics queue, as the ingest endpoint receives it.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed = srv::ParseAnalyticsBatch(FuzzText(data, size));
    if (const auto* b = FuzzParsed(parsed)) {
        FUZZ_CHECK(b->events >= 1 && b->events <= srv::kMaxBatchEvents && b->batch >= 1);
        const auto stored = nlohmann::json::parse(b->eventsJson, nullptr, false);
        FUZZ_CHECK(stored.is_array() && stored.size() == b->events);
    }
    return 0;
}
