// Fuzz target: the body of an all-time board score report.
#include "fuzz/FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed = srv::ParseScoreReport(FuzzText(data, size));
    if (const auto* r = FuzzParsed(parsed)) FUZZ_CHECK(r->score >= 0 && r->score <= srv::kMaxScore);
    return 0;
}
