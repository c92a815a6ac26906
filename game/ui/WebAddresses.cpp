/*
 * Assembles the web addresses from build settings, with a fallback for each, and adds the
 * application id to the store address.
 */
#include "game/ui/WebAddresses.h"

#ifndef PG_PUBLISHER_URL
#define PG_PUBLISHER_URL "https://tarsk-games.example"
#endif
#ifndef PG_APP_STORE_URL
#define PG_APP_STORE_URL "https://store.example/apps/details"
#endif

namespace game {
namespace {

std::string WithoutTrailingSlash(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string WebAddresses::Publisher() {
    // The slash is stripped here so that the page paths, which begin with one, do not double it.
    return WithoutTrailingSlash(PG_PUBLISHER_URL);
}
std::string WebAddresses::TermsOfService() {
    return Publisher() + "/terms-of-service";
}
std::string WebAddresses::PrivacyPolicy() {
    return Publisher() + "/privacy-policy";
}
std::string WebAddresses::AppStore() {
    return PG_APP_STORE_URL;
}

std::string WebAddresses::StorePage(std::string_view store, std::string_view appId) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url(store);
    // A store address that already has a query is extended with an ampersand instead of a second
    // question mark.
    url += url.find('?') == std::string::npos ? "?id=" : "&id=";
    for (char ch : appId) {
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            url += ch;
        } else {
            // Two hex digits a byte: a slash is 0x2F, so 2 and 15 give %2F. The unsigned cast
            // keeps both indexes within 0..15.
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

}  // namespace game
