#pragma once
// Dudur ede Zadir's canvas: a flat mesh in front of the wall (mesh collider on layer 11, so a ray
// hit yields texture coordinates) whose material shows the paint texture. Every frame of play
// each contestant's pointer stamps the brush where it points, in the contestant's colour; a
// collected bucket grows a splash picture and then stamps the splash; once a second the area
// count turns the painted share of every tenth pixel into whole-percent scores.
#include <array>
#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "game/minigames/paint/PaintSurface.h"

namespace eng {
class Transform;
struct RaycastHit;
}  // namespace eng

namespace game {

class Painter : public eng::Component {
public:
    static constexpr int kPaintLayer = 11;
    static constexpr float kRayLength = 100.0f;
    static constexpr float kSplashDepthOffset = 3.85f;

    // ---- Scene configuration ----
    StampPicture brush;         // only its alpha matters
    StampPicture splash;        // an AI contestant's bucket splash
    StampPicture playerSplash;  // the player's bucket splash
    int canvasWidth = 450, canvasHeight = 800;
    std::array<glm::vec4, 4> playerColors{};          // by contestant index (0 the player)
    std::array<eng::Ref<eng::Transform>, 4> players;  // pointers: each paints along its forward
    eng::Prefab splashTemplate;  // child 0 fades out, child 1 takes the contestant's colour
    int layerMask = 1 << kPaintLayer;

    // ---- Run-time state ----
    eng::TexturePtr currentTexture;
    int brushWidth = 0, brushHeight = 0;
    int splashWidth = 0, splashHeight = 0;
    int uploadsThisFrame = 0;  // texture uploads asked for in the current frame

    // The colour array (the authority) and its kept count.
    const std::vector<glm::vec4>& canvasColors() const { return surface_.colors(); }
    PaintSurface& surface() { return surface_; }
    const PaintSurface& surface() const { return surface_; }

    void Start() override;
    void LateUpdate() override;

    // One painting pass for the four contestants (only during play).
    void PaintBrush();
    eng::Routine counting();
    void StartCounting();
    // One area count, reported to the manager.
    void Calculation();
    // A bucket was collected by contestant playerIndex (only during play).
    void showSprite(int playerIndex);
    void ApplyingTexture(const eng::RaycastHit& hit, int index, const StampPicture& texture);
    void ApplySplash(const eng::RaycastHit& hit, int index, bool player);
    void ApplyIcon(const eng::RaycastHit& hit, const StampPicture& icon);
    // Stamps the manager's filled icon textureIndex where its paintable icon IconIndex points.
    void DrawIcon(int IconIndex, int textureIndex);

    // The pointer's ray against the canvas layer.
    bool CastFrom(const eng::Transform& pointer, eng::RaycastHit& hit) const;

private:
    PaintSurface surface_;
    const StampPicture* currentSplash_ = nullptr;
    bool started_ = false;
    int lastFrame_ = -1;
    void Begin();
    // Copies the rows the last stamps changed into the texture and marks them for upload.
    void SyncRows();
    // SyncRows, then asks for the upload (the renderer sends only the marked rows).
    void Upload();
    eng::Routine SplashRoutine(int playerIndex);
};

}  // namespace game
