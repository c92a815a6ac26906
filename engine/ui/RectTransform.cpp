/*
 * Derives an element's size and position from its parent's rectangle and keeps the result in step
 * with the Transform, which other code may also write. Adopt() pulls outside writes in as changes
 * to the anchored position, and Sync() pushes the computed position out; written_ holds the last
 * position both sides agreed on. Setters that change the layout call Adopt(), then change their
 * field, then call Sync(), so a pending outside move is not lost.
 */
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(true); }

// Recurses up the parents on each call, so a parent's resize shows at once. Under a parent 800
// wide, anchors 0 to 1 with a size delta of -40 give 760.
glm::vec2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    const glm::vec2 parentSize = parent ? parent->size() : glm::vec2(0.0f);
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    const glm::vec2 s = size();
    return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The pivot picks a point between the two anchors. In a centred parent 800 wide, anchors 0 and 1
// lie at -400 and 400, so a pivot of 0.25 gives -200. Where the anchors meet, the pivot makes no
// difference.
glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return glm::vec2(0.0f);
    const Rect pr = parent->rect();
    const glm::vec2 lo = pr.min() + pr.size() * anchorMin_;
    const glm::vec2 hi = pr.min() + pr.size() * anchorMax_;
    return lo + (hi - lo) * pivot_;
}

void RectTransform::Adopt() const {
    if (!hasWritten_) {
        // First use: a new element sits on its anchors (anchored position 0); a position already
        // written to its Transform before it became a UI element is kept.
        const glm::vec3 lp = transform().localPosition();
        anchoredPosition_ = glm::vec2(lp) == glm::vec2(0.0f) ? glm::vec2(0.0f) : glm::vec2(lp) - AnchorReference();
        written_ = lp;
        hasWritten_ = true;
        return;
    }
    const glm::vec3 lp = transform().localPosition();
    if (lp != written_) {
        // Adds only the difference: if 10 was recorded and the Transform now says 15, the anchored
        // position grows by 5. A change in z alone adds nothing here.
        anchoredPosition_ += glm::vec2(lp) - glm::vec2(written_);
        written_ = lp;
    }
}

void RectTransform::Sync() const {
    Adopt();
    const glm::vec2 xy = AnchorReference() + anchoredPosition_;
    const glm::vec3 lp(xy, transform().localPosition().z);
    if (lp != transform().localPosition()) transform().SetLocalPosition(lp);
    // Recorded so that the next Adopt() does not mistake this write for an outside move.
    written_ = lp;
}

glm::vec2 RectTransform::anchoredPosition() const {
    Adopt();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    Adopt();
    anchoredPosition_ = p;
    Sync();
}

void RectTransform::SetAnchorMin(glm::vec2 a) {
    Adopt();
    anchorMin_ = a;
    Sync();
}

void RectTransform::SetAnchorMax(glm::vec2 a) {
    Adopt();
    anchorMax_ = a;
    Sync();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Adopt();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}

void RectTransform::SetPivot(glm::vec2 p) {
    Adopt();
    pivot_ = p;
    Sync();
}

void RectTransform::SetSizeDelta(glm::vec2 d) {
    Adopt();
    sizeDelta_ = d;
    Sync();
}

// The size holds for the parent's present size only: with stretched anchors, a later parent resize
// changes it again.
void RectTransform::SetSize(glm::vec2 s) {
    const RectTransform* parent = parentRect();
    const glm::vec2 parentSize = parent ? parent->size() : glm::vec2(0.0f);
    SetSizeDelta(s - parentSize * (anchorMax_ - anchorMin_));
}

glm::vec3 RectTransform::localPosition() const {
    Sync();
    return transform().localPosition();
}

void RectTransform::SetLocalPosition(glm::vec3 p) {
    Adopt();
    transform().SetLocalPosition(p);
    Adopt();
}

glm::vec3 RectTransform::localScale() const { return transform().localScale(); }
void RectTransform::SetLocalScale(glm::vec3 s) { transform().SetLocalScale(s); }
float RectTransform::rotation() const { return transform().localEulerAngles().z; }
// Replaces the whole rotation, so a tilt about x or y is reset to zero.
void RectTransform::SetRotation(float degrees) { transform().SetLocalEulerAngles({0.0f, 0.0f, degrees}); }

// Parents go first because world positions build on their Transforms. The climb ends at the first
// parent without a RectTransform.
void RectTransform::SyncChain() const {
    if (const RectTransform* parent = parentRect()) parent->SyncChain();
    Sync();
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
    SyncChain();
    const Rect r = rect();
    out[0] = transform().TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = transform().TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = transform().TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = transform().TransformPoint({r.xMax(), r.yMin(), 0});
}

}  // namespace eng
