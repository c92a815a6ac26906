#pragma once
// The web pages the game opens, from the build's settings: the publisher's site (its terms of
// service and privacy policy pages) and the app store's app-details page. Each comes from a build
// setting (PG_PUBLISHER_URL, PG_APP_STORE_URL; cache variables of the same names in CMake), with
// a placeholder address when the build names none.
#include <string>
#include <string_view>

namespace game {

struct WebAddresses {
    // The publisher's site, without a trailing slash ("https://tarsk-games.example").
    static std::string Publisher();
    // The publisher's terms-of-service and privacy-policy pages.
    static std::string TermsOfService();
    static std::string PrivacyPolicy();
    // The store's app-details address, without a query ("https://store.example/apps/details").
    static std::string AppStore();
    // The page of the application `appId` at the store address `store` (an app-details address):
    // `store` with the query key id=<appId>. The identifier is percent-encoded, so nothing in it
    // can add a query key or change the address.
    static std::string StorePage(std::string_view store, std::string_view appId);
};

}  // namespace game
