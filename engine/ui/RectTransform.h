#pragma once
// The layout of a UI element inside its parent's rectangle, in canvas units: anchors (fractions
// of the parent's rectangle), a pivot (fraction of its own), the pivot's offset from the anchors,
// and a size delta. The position it implies is kept in the object's Transform (local position,
// relative to the parent's pivot), so local-position writes and tweens work on UI elements too.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace eng {

class Canvas;

class RectTransform : public Component {
public:
    // The object's RectTransform, added first if it has none.
    static RectTransform& Of(GameObject& object);

    glm::vec2 anchorMin() const { return anchorMin_; }  // 0..1 of the parent's rectangle; (0.5, 0.5) centre
    glm::vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(glm::vec2 a);
    void SetAnchorMax(glm::vec2 a);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 pivot() const { return pivot_; }  // 0..1 of its own rectangle; (0.5, 0.5) centre
    void SetPivot(glm::vec2 p);
    // Offset of the pivot from the anchor reference point, canvas units.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);
    // The size minus the size the anchors give (equal to the size when the anchors meet).
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 d);
    // The element's width and height, canvas units.
    glm::vec2 size() const;
    // Sets the size delta so that the size becomes s under the current anchors.
    void SetSize(glm::vec2 s);
    // Its rectangle in its own local space (origin at the pivot).
    Rect rect() const;

    // Position relative to the parent's pivot, canvas units (z kept as given); the Transform's.
    glm::vec3 localPosition() const;
    void SetLocalPosition(glm::vec3 p);
    // Convenience: Transform's local scale and rotation about z (degrees, counter-clockwise).
    glm::vec3 localScale() const;
    void SetLocalScale(glm::vec3 s);
    float rotation() const;
    void SetRotation(float degrees);

    // The rectangle's four corners in world space (screen pixels on screen-space canvases),
    // bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(glm::vec3 out[4]) const;
    // The parent's RectTransform (nullptr at a canvas root or under a plain object).
    RectTransform* parentRect() const;
    // The nearest canvas at or above this element.
    Canvas* canvas() const;

    // Writes the layout into the Transform (the UI does this every frame before drawing).
    void Sync() const;
    // Syncs every RectTransform from the top of the hierarchy down to this one, so world
    // positions are current even between frames.
    void SyncChain() const;

private:
    glm::vec2 AnchorReference() const;  // anchor point for the pivot, parent-local
    void Adopt() const;                 // takes over local-position writes made through the Transform
    glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
    mutable glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    mutable glm::vec3 written_{0.0f};
    mutable bool hasWritten_ = false;
};

}  // namespace eng
