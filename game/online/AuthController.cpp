/*
 * Runs two sign-ins in sequence and tells listeners about each. Initialize waits for two signals
 * from the services manager: one starts the platform sign-in, the other marks the cloud side ready
 * and begins to watch its user. Both paths end in CheckCloudAuth, which goes on only when both are
 * done, so they may finish in either order. From there a server code becomes a credential, and
 * AuthStateChanged takes up the resulting user.
 */
#include "game/online/AuthController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/online/OnlineServicesManager.h"
#include "game/profile/SavingManager.h"
#include "platform/online/OnlineKit.h"

namespace game {

namespace {
std::string UserText(const std::optional<std::string>& user) { return user ? *user : std::string("null"); }
}  // namespace

void AuthController::Initialize() {
    OnlineServicesManager* services = OnlineServicesManager::instance.get();
    if (!services) return;
    // Storing the subscriptions in members ties the handlers, which capture this, to the
    // component's lifetime.
    cloudInitSub_ = services->cloudInitAction.Subscribe([this](bool ready) { CloudInitListener(ready); });
    servicesInitSub_ = services->GameServicesInitAction.Subscribe([this] { GameServicesInitListener(); });
}

void AuthController::GameServicesInitListener() { SignInSocial(); }

void AuthController::SignInSocial() {
    eng::Log::Info("DEBUG: SignInToSocial");
    plat::OnlineKit* kit = plat::OnlineKit::Default();
    if (!kit) {
        // Without a kit the request ends through the same failure path as a refused sign-in.
        HandleSocialAuth(false);
        return;
    }
    // The answer may arrive after this component is gone, so the callback tests the reference
    // before using it.
    eng::Ref<AuthController> self(*this);
    kit->games().Authenticate([self](bool ok) {
        if (self) self->HandleSocialAuth(ok);
    });
}

void AuthController::HandleSocialAuth(bool isAuthenticated) {
    if (!isAuthenticated) {
        eng::Log::Info("Debug: SignInSocial failed. ");
        return;
    }
    plat::OnlineKit* kit = plat::OnlineKit::Default();
    const std::string id = kit ? kit->games().localUserId() : std::string();
    const std::string name = kit ? kit->games().localUserName() : std::string();
    eng::Log::Info("Debug: successfully signed in to social. ");
    eng::Log::Info("{}  {}", id, name);
    // Listeners hear of the identity while isSignedInSocial is still false. LeaderboardController
    // may sign the former account out in response, and on a first sign-in a state change that this
    // causes cannot pass CheckCloudAuth too early.
    socialAuthAction.Invoke(id, name);
    isSignedInSocial = true;
    CheckCloudAuth();
}

void AuthController::CloudInitListener(bool isReady) {
    eng::Log::Info("Debug: AuthController auth listener cloudAuthAction");
    if (!isReady) return;
    isCloudReady = true;
    plat::OnlineKit* kit = plat::OnlineKit::Default();
    if (!kit) return;
    stateSub_ = kit->signIn().StateChanged.Subscribe([this] { AuthStateChanged(); });
    // Called once by hand, because a user the service already remembers would cause no change to
    // report. This also sets isSignedInCloud before CheckCloudAuth decides whether a new sign-in
    // is needed.
    AuthStateChanged();
}

void AuthController::AuthStateChanged() {
    eng::Log::Info("DEBUG: AuthController.user: {}", UserText(user));
    plat::OnlineKit* kit = plat::OnlineKit::Default();
    const std::optional<std::string> current = kit ? kit->signIn().currentUserId() : std::nullopt;
    // Comparing optionals covers sign-in, sign-out and a switch between two users in one test. A
    // repeated report of the same user raises no second cloudAuthAction.
    if (current != user) {
        eng::Log::Info("DEBUG: auth.CurrentUser != user.");
        isSignedInCloud = current.has_value();
        if (!current && user) eng::Log::Info("DEBUG: <color=lime>User is signed out {}</color>", *user);
        user = current;
        if (isSignedInCloud) {
            const std::string name = kit ? kit->games().localUserName() : std::string();
            eng::Log::Info("DEBUG: <color=lime>User is signed in ID: {}, Name: {}</color>", *user, name);
            cloudAuthAction.Invoke(*user);
        }
    }
    // Runs even when the user is unchanged: with no user before or after, this is the step that
    // can start the sign-in.
    CheckCloudAuth();
    eng::Log::Info("DEBUG: Else AuthController.user NOW: {}", UserText(user));
}

void AuthController::CheckCloudAuth() {
    if (!isCloudReady || !isSignedInSocial || isCloudAuthAttempted || isSignedInCloud) return;
    // Set before the attempt, so a failed or empty code is not tried again, and neither is a
    // sign-in after a later Signout.
    isCloudAuthAttempted = true;
    eng::Log::Info("DEBUG: starting the sign-in with the game services code");
    GenerateCodeAuthCloud();
}

void AuthController::GenerateCodeAuthCloud() {
    plat::OnlineKit* kit = plat::OnlineKit::Default();
    authCode = kit ? kit->games().GetServerAuthCode() : std::string();
    if (authCode.empty()) {
        eng::Log::Info("DEBUG: signed in to game services, but no server code was obtained");
        return;
    }
    eng::Log::Info("DEBUG: received a game services server code");
    credential = SignInCredential{"gameServices", authCode};
    SignInWithCredentials(credential);
}

void AuthController::SignInWithCredentials(const SignInCredential& cred) {
    eng::Log::Info("DEBUG: signing in with a credential of provider {}", cred.provider);
    plat::OnlineKit* kit = plat::OnlineKit::Default();
    if (!kit) return;
    // The callback only logs. The members user and isSignedInCloud are written in
    // AuthStateChanged, whichever way the player signed in.
    kit->signIn().SignInWithGameServicesCode(cred.code, [](bool ok, std::string error) {
        if (!ok) {
            eng::Log::Info("DEBUG: SignInWithCredentialAsync failed: {}", error);
            return;
        }
        plat::OnlineKit* k = plat::OnlineKit::Default();
        eng::Log::Info("DEBUG: User signed in successfully: {}", k ? UserText(k->signIn().currentUserId()) : std::string());
    });
}

void AuthController::AuthAnonymously() {
    plat::OnlineKit* kit = plat::OnlineKit::Default();
    if (!kit) return;
    kit->signIn().SignInAnonymously([](bool ok, std::string) {
        eng::Log::Info("DEBUG: <color=lime>Auth Task Result. Status: {}</color>", ok ? "RanToCompletion" : "Faulted");
        if (!ok) eng::Log::Info("DEBUG: <color=lime>Auth Task NOT Completed.</color>");
    });
}

void AuthController::AuthEditor() {
    SavingManager::LeaderboardName(editorName);
    eng::Log::Info("DEBUG: <color=lime>Auth Editor</color>");
    plat::OnlineKit* kit = plat::OnlineKit::Default();
    if (!kit) return;
    kit->signIn().SignInWithEmail(editorEmail, editorPassword, [](bool ok, std::string error) {
        if (!ok) eng::Log::Info("DEBUG: Auth Editor sign-in failed: {}", error);
    });
}

// Leaves user and isSignedInCloud as they are; they follow when AuthStateChanged next reads the
// service.
void AuthController::Signout() {
    if (plat::OnlineKit* kit = plat::OnlineKit::Default()) kit->signIn().SignOut();
    eng::Log::Info("<color=orange> User Signd out successfully </color>");
}

}  // namespace game
