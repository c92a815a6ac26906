#pragma once
// The online clients of one run, over one transport to the backend: the game-services platform,
// the sign-in service, the document database and push messaging. There is one default kit per
// process (as the outside kits have), made by Configure and reached through Default().
#include <functional>
#include <memory>
#include <string>

#include "platform/online/AnalyticsUploader.h"
#include "platform/online/DocumentClient.h"
#include "platform/online/GameServicesClient.h"
#include "platform/online/HttpTransport.h"
#include "platform/online/KitStore.h"
#include "platform/online/PushClient.h"
#include "platform/online/SignInClient.h"

namespace plat {

struct OnlineKitSettings {
    std::string backendUrl;  // "http://127.0.0.1:8470"; empty: no backend, no kit
    std::string statePath;   // the remembered accounts ("" keeps nothing)
    int timeoutMs = 3000;
};

class OnlineKit {
public:
    static constexpr const char* kStateFileName = "online-accounts.json";

    explicit OnlineKit(const OnlineKitSettings& settings);
    OnlineKit(std::unique_ptr<HttpTransport> transport, const std::string& statePath);

    // Makes the default kit (replacing one made before); an empty backend address ends it.
    static void Configure(const OnlineKitSettings& settings);
    static OnlineKit* Default();
    static void Shutdown();

    // The kit's dependency check: done("available") when a backend is configured; answered on
    // the main thread, never inside the call.
    static void CheckDependencies(std::function<void(std::string)> done);

    GameServicesClient& games() { return games_; }
    SignInClient& signIn() { return signIn_; }
    DocumentClient& documents() { return documents_; }
    PushClient& push() { return push_; }
    AnalyticsUploader& analytics() { return analytics_; }

private:
    std::unique_ptr<HttpTransport> transport_;
    KitStore store_;
    KitState state_;
    GameServicesClient games_;
    SignInClient signIn_;
    DocumentClient documents_;
    PushClient push_;
    AnalyticsUploader analytics_;
};

}  // namespace plat
