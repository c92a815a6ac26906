#pragma once
// Signed, expiring bearer tokens: "v1.<payload>.<mac>", payload and mac base64url, the mac an
// HMAC-SHA-256 over "v1.<payload>" with the server's key. The payload is a small JSON object:
// kind ("p" = game-services player, "u" = sign-in user), subject id, session id, expiry (unix s).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace srv {

struct TokenClaims {
    std::string kind;     // "p" or "u"
    std::string subject;  // player id or user id
    std::string session;  // session id ("" for player tokens)
    int64_t expires = 0;  // unix seconds
};

enum class TokenError { none, malformed, badSignature, expired, wrongKind };

class TokenSigner {
public:
    explicit TokenSigner(std::string key) : key_(std::move(key)) {}
    std::string Sign(const TokenClaims& claims) const;
    // Checks form, signature, kind and expiry at `now`; claims are filled only on success.
    TokenError Verify(std::string_view token, std::string_view kind, int64_t now, TokenClaims& claims) const;

private:
    std::string key_;
};

// Parses a token's payload without checking anything else (the fuzzed parser).
std::optional<TokenClaims> ParseTokenPayload(std::string_view json);

}  // namespace srv
