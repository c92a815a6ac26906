/*
 * Paints by stamping pictures into surface_, a colour array in memory, and mirroring the changed
 * rows into the texture on the canvas mesh. Each stamp is placed by the texture coordinate of a
 * ray hit; SyncRows then copies the touched rows to currentTexture, and Upload applies them.
 * LateUpdate drives the brush pass, while splashes and icons upload on their own. Begin has to run
 * before the first stamp, so PaintBrush, ApplySplash and ApplyIcon call it themselves instead of
 * relying on Start. Scores are read back from surface_ by a coroutine and passed to the manager.
 */
#include "game/minigames/paint/Painter.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameplayState.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/paint/PaintTheWorldManager.h"
#include "game/ui/AudioManager.h"

namespace game {
namespace {

MiniGameCommonController* Round() {
    return MiniGameCommonController::instance.get();
}
bool InPlay() {
    return Round() && Round()->state == GameplayState::GameplayInProgress;
}

// Gives null when the object has too few children, so callers test the result before touching a
// colour.
eng::SpriteRenderer* ChildSprite(eng::GameObject& go, int child) {
    if (go.transform().childCount() <= child) return nullptr;
    return go.transform().GetChild(child)->gameObject().GetComponent<eng::SpriteRenderer>();
}

}  // namespace

void Painter::Start() {
    Begin();
}

void Painter::Begin() {
    // Runs once: a second pass would swap in a blank texture and reset the surface during play.
    if (started_) return;
    started_ = true;
    currentTexture =
        std::make_shared<eng::Texture>(std::max(canvasWidth, 1), std::max(canvasHeight, 1), glm::vec4(0.0f));
    currentTexture->name = "PaintCanvas";
    brushWidth = brush.width;
    brushHeight = brush.height;
    currentSplash_ = &splash;
    splashWidth = splash.width;
    splashHeight = splash.height;
    surface_.Reset(canvasWidth, canvasHeight, playerColors);
    Upload();
    if (auto* r = GetComponent<eng::MeshRenderer>(); r && r->sharedMaterial)
        r->sharedMaterial->texture = currentTexture;
}

void Painter::SyncRows() {
    if (!currentTexture) return;
    int lo = 0, hi = -1;
    // lo and hi are both inclusive, hence the +1 in the copied length; with no changed rows there
    // is nothing to copy.
    if (!surface_.dirtyRows(lo, hi)) return;
    // Four bytes a pixel: at a width of 450 a row is 1800 bytes, so rows 10 to 12 start at byte
    // 18000 and take 5400 bytes.
    const size_t rowBytes = size_t(surface_.width()) * 4;
    std::memcpy(currentTexture->mutableData().data() + size_t(lo) * rowBytes,
                surface_.bytes().data() + size_t(lo) * rowBytes, size_t(hi - lo + 1) * rowBytes);
    currentTexture->MarkDirty(lo, hi);
    surface_.ClearDirtyRows();
}

void Painter::Upload() {
    if (!currentTexture) return;
    SyncRows();
    currentTexture->Apply();
    // The counter is reset by the first upload of a new frame, so after a frame without uploads it
    // still holds the older frame's count.
    if (lastFrame_ != eng::Time::frameCount) {
        lastFrame_ = eng::Time::frameCount;
        uploadsThisFrame = 0;
    }
    ++uploadsThisFrame;
}

void Painter::LateUpdate() {
    PaintBrush();
}

bool Painter::CastFrom(const eng::Transform& pointer, eng::RaycastHit& hit) const {
    return eng::Physics::Raycast(pointer.position(), pointer.forward(), kRayLength, layerMask, hit);
}

void Painter::PaintBrush() {
    if (!InPlay()) return;
    Begin();
    for (int i = 0; i < 4; ++i) {
        const auto& pointer = players[size_t(i)];
        if (!pointer || !pointer->gameObject().activeInHierarchy()) continue;
        eng::RaycastHit hit;
        if (CastFrom(*pointer, hit)) ApplyingTexture(hit, i, brush);
    }
    // Asked for once after all pointers, even when no ray hit the canvas.
    Upload();
}

void Painter::ApplyingTexture(const eng::RaycastHit& hit, int index, const StampPicture& texture) {
    if (index < 0 || index > 3) return;
    surface_.Stamp(texture, hit.textureCoord, playerColors[size_t(index)]);
    // Each stamp's rows are marked on their own, so pointers far apart send two bands with the
    // frame's one upload, not everything between them.
    SyncRows();
}

void Painter::ApplySplash(const eng::RaycastHit& hit, int index, bool player) {
    if (index < 0 || index > 3) return;
    Begin();
    currentSplash_ = player ? &playerSplash : &splash;
    splashWidth = currentSplash_->width;
    splashHeight = currentSplash_->height;
    surface_.Stamp(*currentSplash_, hit.textureCoord, playerColors[size_t(index)]);
    Upload();
}

void Painter::ApplyIcon(const eng::RaycastHit& hit, const StampPicture& icon) {
    Begin();
    surface_.Stamp(icon, hit.textureCoord, glm::vec4(0.0f), true);
    Upload();
}

void Painter::DrawIcon(int IconIndex, int textureIndex) {
    auto* manager = PaintTheWorldManager::Instance.get();
    if (!manager || IconIndex < 0 || IconIndex >= static_cast<int>(manager->paintableIcons.size())) return;
    if (textureIndex < 0 || textureIndex >= static_cast<int>(manager->filledIcons.size())) return;
    const auto& icon = manager->paintableIcons[size_t(IconIndex)];
    eng::RaycastHit hit;
    // The icon's own transform serves as the pointer; if its ray misses the canvas, nothing is
    // stamped.
    if (icon && CastFrom(icon->transform(), hit)) ApplyIcon(hit, manager->filledIcons[size_t(textureIndex)]);
}

void Painter::StartCounting() {
    StartCoroutine(counting(), "counting");
}

eng::Routine Painter::counting() {
    // Ends for good once play stops; StartCounting has to be called again for a later round.
    while (InPlay()) {
        co_await eng::WaitForSeconds(1.0f);
        // The state may have changed during the wait: a count that comes due after game over is
        // dropped, but one due in another state still goes through.
        if (Round() && Round()->state != GameplayState::GameOver) Calculation();
    }
}

void Painter::Calculation() {
    // Contestant colours may be re-tinted by the scene before play; the kept count follows them.
    if (surface_.playerColors() != playerColors) surface_.SetPlayerColors(playerColors);
    const std::array<int, 4> s = surface_.Scores();
    if (auto* manager = PaintTheWorldManager::Instance.get()) manager->updateScore(s[0], s[1], s[2], s[3]);
}

void Painter::showSprite(int playerIndex) {
    if (!InPlay() || playerIndex < 0 || playerIndex > 3) return;
    StartCoroutine(SplashRoutine(playerIndex), "showSprite");
}

// Grows a copy of the splash picture, fades it and then stamps the paint. The ray is cast once at
// the start, so the stamp lands where the pointer aimed then, even if it has moved since.
eng::Routine Painter::SplashRoutine(int playerIndex) {
    eng::Ref<eng::Transform> pointer = players[size_t(playerIndex)];
    if (!pointer) co_return;
    eng::RaycastHit hit;
    if (!CastFrom(*pointer, hit) || !splashTemplate.build) co_return;
    const glm::vec3 at = pointer->position() + glm::vec3(0.0f, 0.0f, kSplashDepthOffset);
    eng::GameObject& copy = eng::Instantiate(splashTemplate, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Tested again after the waits, because the copy may be destroyed meanwhile. That ends both
    // loops early, yet the splash is still stamped.
    eng::Ref<eng::GameObject> splashCopy(&copy);
    if (auto* tint = ChildSprite(copy, 1)) {
        glm::vec4 c = playerColors[size_t(playerIndex)];
        c.a -= 0.2f;
        tint->color = c;
    }
    const bool user = playerIndex == 0;
    // Only the x scale is compared. Starting from scale 0, either kind takes 14 steps and slightly
    // overshoots: the player's copy ends at 0.56, the others at 0.70.
    const float step = user ? 0.04f : 0.05f, target = user ? 0.55f : 0.66f;
    if (AudioManager::instance) AudioManager::instance->PlayOneShot(ClipType::paintBucketSplash);
    while (splashCopy && splashCopy->transform().localScale().x < target) {
        splashCopy->transform().SetLocalScale(splashCopy->transform().localScale() + glm::vec3(step));
        co_await eng::WaitForSeconds(0.02f);
    }
    while (splashCopy) {
        auto* fade = ChildSprite(*splashCopy, 0);
        // From alpha 1, eight steps of 0.1 bring it down to about 0.2, which takes some 0.4 s. A
        // missing child 0 skips the fade.
        if (!fade || !(fade->color.a > 0.2f)) break;
        co_await eng::WaitForSeconds(0.05f);
        if (!splashCopy) break;
        if (auto* f = ChildSprite(*splashCopy, 0)) f->color.a -= 0.1f;
    }
    // Stamped before the copy is hidden, so the paint is already on the canvas when the picture
    // disappears.
    ApplySplash(hit, playerIndex, user);
    co_await eng::WaitForSeconds(0.1f);
    if (splashCopy) {
        splashCopy->SetActive(false);
        eng::Destroy(*splashCopy);  // a hidden copy is never shown again
    }
}

}  // namespace game
