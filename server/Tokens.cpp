/*
 * Signs claims into a compact token and checks such a token again later. Sign packs the claims as
 * JSON with one-letter keys and appends a mac made with the signer's key. Verify undoes those
 * steps in reverse and uses ParseTokenPayload for the JSON. No state changes between calls, so a
 * token verifies with any signer that holds the same key.
 */
#include "server/Tokens.h"

#include <nlohmann/json.hpp>

#include "server/Crypto.h"

namespace srv {

std::string TokenSigner::Sign(const TokenClaims& c) const {
    const nlohmann::json j = {{"k", c.kind}, {"s", c.subject}, {"i", c.session}, {"e", c.expires}};
    const std::string head = "v1." + Base64UrlEncode(j.dump());
    // The mac covers the encoded text with its "v1." prefix, so Verify can recompute it from the
    // received characters without rebuilding the JSON.
    return head + "." + Base64UrlEncode(HmacSha256(key_, head));
}

std::optional<TokenClaims> ParseTokenPayload(std::string_view json) {
    const auto j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object() || j.size() != 4) return std::nullopt;
    const auto k = j.find("k"), s = j.find("s"), i = j.find("i"), e = j.find("e");
    if (k == j.end() || s == j.end() || i == j.end() || e == j.end()) return std::nullopt;
    if (!k->is_string() || !s->is_string() || !i->is_string() || !e->is_number_integer()) return std::nullopt;
    TokenClaims c;
    c.kind = k->get<std::string>();
    c.subject = s->get<std::string>();
    c.session = i->get<std::string>();
    c.expires = e->get<int64_t>();
    if (c.subject.empty() || c.subject.size() > 64 || c.session.size() > 64) return std::nullopt;
    return c;
}

TokenError TokenSigner::Verify(std::string_view token, std::string_view kind, int64_t now,
                               TokenClaims& claims) const {
    if (token.size() > 1024 || token.substr(0, 3) != "v1.") return TokenError::malformed;
    const std::size_t dot = token.find('.', 3);
    if (dot == std::string_view::npos) return TokenError::malformed;
    const std::string_view head = token.substr(0, dot);
    std::string mac, payload;
    if (!Base64UrlDecode(token.substr(dot + 1), mac) || !Base64UrlDecode(head.substr(3), payload))
        return TokenError::malformed;
    // The mac is checked before the payload is parsed, so only JSON signed with this key reaches
    // the parser.
    if (!ConstantTimeEquals(mac, HmacSha256(key_, head))) return TokenError::badSignature;
    auto parsed = ParseTokenPayload(payload);
    if (!parsed) return TokenError::malformed;
    if (parsed->kind != kind) return TokenError::wrongKind;
    // The expiry second itself is already too late: with expires 1000, a token passes at 999 and
    // fails at 1000.
    if (parsed->expires <= now) return TokenError::expired;
    claims = std::move(*parsed);
    return TokenError::none;
}

}  // namespace srv
