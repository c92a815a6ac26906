#pragma once
// Small wrappers over OpenSSL's libcrypto: random bytes, SHA-256, HMAC-SHA-256, base64url.
#include <cstdint>
#include <string>
#include <string_view>

namespace srv {

// Cryptographically strong random bytes (throws std::runtime_error if the generator fails).
std::string RandomBytes(std::size_t n);
// n random bytes as lower-case hex (2n characters).
std::string RandomHex(std::size_t n);
// SHA-256 of data as lower-case hex; used to keep secrets (device keys, codes, refresh tokens)
// out of the database in the clear.
std::string Sha256Hex(std::string_view data);
// Raw 32-byte HMAC-SHA-256 of data under key.
std::string HmacSha256(std::string_view key, std::string_view data);
// Base64url without padding.
std::string Base64UrlEncode(std::string_view data);
// False on any character outside the alphabet or an impossible length.
bool Base64UrlDecode(std::string_view text, std::string& out);
// Compares two secrets in time that does not depend on where they differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace srv
