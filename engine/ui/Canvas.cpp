/*
 * Derives a canvas's scale and size from the screen and writes them into its RectTransform.
 * Enabling a canvas registers it with the UiSystem and fits it at once; disabling takes it out
 * again. World-space canvases skip the fit and take their size from their own RectTransform.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace eng {

glm::mat4 Canvas::WorldViewProjection() const {
    if (Camera* cam = worldCamera.get()) return cam->viewProjectionMatrix();
    if (Camera* cam = Camera::main()) return cam->viewProjectionMatrix();
    return worldViewProjection;
}

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    // A screen 540 pixels wide with a reference width of 1080 gives 0.5 pixels per unit.
    return float(Screen::width) / referenceWidth;
}

glm::vec2 Canvas::size() const {
    if (renderMode == RenderMode::WorldSpace) {
        const auto* rt = GetComponent<RectTransform>();
        return rt ? rt->size() : glm::vec2(0.0f);
    }
    // On a 540 x 1170 screen this is 1080 x 2340 units, the same shape as the screen.
    return {referenceWidth, referenceWidth * float(Screen::height) / float(Screen::width)};
}

Rect Canvas::safeArea() const {
    const float s = scaleFactor();
    const Rect& a = Screen::safeArea;
    return Rect{a.x / s, a.y / s, a.width / s, a.height / s};
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform().parent();
    // The search starts at the parent, otherwise the canvas would find itself.
    return !p || !p->gameObject().GetComponentInParent<Canvas>(true);
}

void Canvas::FitToScreen() {
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform& rt = RectTransform::Of(gameObject());
    const glm::vec2 s = size();
    const float k = scaleFactor();
    // Here and below, values are compared before they are set, so a canvas that already fits
    // writes nothing.
    if (rt.anchorMin() != glm::vec2(0.5f) || rt.anchorMax() != glm::vec2(0.5f)) rt.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    if (rt.pivot() != glm::vec2(0.5f)) rt.SetPivot(glm::vec2(0.5f));
    if (rt.sizeDelta() != s) rt.SetSizeDelta(s);
    const glm::vec3 centre(float(Screen::width) * 0.5f, float(Screen::height) * 0.5f, 0.0f);
    if (rt.localPosition() != centre) rt.SetLocalPosition(centre);
    if (transform().localScale() != glm::vec3(k, k, 1.0f)) transform().SetLocalScale({k, k, 1.0f});
    if (transform().localRotation() != glm::quat(1, 0, 0, 0)) transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void Canvas::ForceUpdateCanvases() {
    if (Engine* e = Engine::CurrentOrNull()) e->Service<UiSystem>().LayoutAll();
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
    FitToScreen();
}

void Canvas::OnEnable() {
    if (Engine* e = Engine::CurrentOrNull()) {
        e->Service<UiSystem>().Register(*this);
        // Where there is UI, fingers and the mouse reach it: the pointer routing starts with the
        // first canvas (a scene never has to ask for it).
        e->Service<EventSystem>();
    }
    FitToScreen();
}

void Canvas::OnDisable() {
    // The UiSystem may be absent here, and then there is nothing to leave.
    if (Engine* e = Engine::CurrentOrNull())
        if (auto* ui = e->FindService<UiSystem>()) ui->Unregister(*this);
}

}  // namespace eng
