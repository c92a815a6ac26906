// Fuzz target: the push bodies (device registration and an operator's message).
#include <nlohmann/json.hpp>

#include "fuzz/FuzzCommon.h"

// Both parsers read the same bytes independently, so a refusal by one does not keep the other from
// running.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = FuzzText(data, size);
    const auto reg = srv::ParseDeviceRegister(text);
    if (const auto* d = FuzzParsed(reg))
        FUZZ_CHECK(d->platform == "android" || d->platform == "ios" || d->platform == "web" ||
                   d->platform == "desktop");
    const auto send = srv::ParsePushSend(text);
    if (const auto* m = FuzzParsed(send)) {
        FUZZ_CHECK(srv::IsToken(m->deviceId, 64) && m->title.size() <= srv::kMaxPushTitleBytes &&
                   m->body.size() <= srv::kMaxPushBodyBytes && m->dataJson.size() <= srv::kMaxPushDataBytes);
        // With exceptions off, broken or empty text parses to a discarded value, which is not an
        // object and so fails here as an array would.
        FUZZ_CHECK(nlohmann::json::parse(m->dataJson, nullptr, false).is_object());
    }
    return 0;
}
