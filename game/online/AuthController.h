#pragma once
// Signs the player in: first to the game-services platform, then, once the services kit is ready
// too, to the sign-in service with a credential made from the platform's server code (at most
// once per run, and never when the sign-in service remembers a user). Announces the platform
// identity (socialAuthAction) and the sign-in user id (cloudAuthAction).
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// What the sign-in service is entered with.
struct SignInCredential {
    std::string provider;  // "gameServices"
    std::string code;
};

class AuthController : public eng::Component {
public:
    eng::Event<std::string> cloudAuthAction;               // the sign-in service user id
    eng::Event<std::string, std::string> socialAuthAction;  // platform player id, display name

    std::optional<std::string> user;  // the last user seen by the state listener
    SignInCredential credential;
    std::string authCode;
    bool isCloudReady = false;
    bool isSignedInSocial = false;
    bool isSignedInCloud = false;
    bool isCloudAuthAttempted = false;
    // The development account of AuthEditor (a setting; this build has no editor).
    std::string editorEmail = "dev-tester@localhost", editorPassword = "dev-tester", editorName = "Dev Tester";

    void Initialize();
    void CloudInitListener(bool isReady);
    void GameServicesInitListener();
    void AuthStateChanged();
    void CheckCloudAuth();
    void SignInSocial();
    void HandleSocialAuth(bool isAuthenticated);
    void GenerateCodeAuthCloud();
    void SignInWithCredentials(const SignInCredential& credential);
    void AuthAnonymously();
    void AuthEditor();
    void Signout();

private:
    eng::Subscription cloudInitSub_, servicesInitSub_, stateSub_;
};

}  // namespace game
