// Fuzz target: the sign-in bodies (device account, device sign-in, token grant) and bearer tokens.
#include "fuzz/FuzzCommon.h"
#include "server/Tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = FuzzText(data, size);
    const auto account = srv::ParseAccountCreate(text);
    if (const auto* a = FuzzParsed(account); a && a->displayName)
        FUZZ_CHECK(srv::IsCleanName(*a->displayName, srv::kMaxNameBytes));
    const auto device = srv::ParseDeviceSignIn(text);
    if (const auto* d = FuzzParsed(device))
        FUZZ_CHECK(srv::IsToken(d->playerId, 64) && srv::IsToken(d->deviceKey, 128));
    const auto grant = srv::ParseTokenGrant(text);
    if (const auto* g = FuzzParsed(grant)) FUZZ_CHECK(srv::IsToken(g->secret, 128));
    // A token made of the input verifies only if it was signed with the key, which it never is.
    static const srv::TokenSigner signer("fuzzing key, not a secret at all");
    srv::TokenClaims claims;
    FUZZ_CHECK(signer.Verify(text, "u", 0, claims) != srv::TokenError::none);
    if (auto c = srv::ParseTokenPayload(text)) FUZZ_CHECK(!c->subject.empty() && c->subject.size() <= 64);
    return 0;
}
