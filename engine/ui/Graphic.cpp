/*
 * Ties a graphic to the RectTransform of its own object, whose rectangle also serves as the
 * default hit area.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

bool Graphic::HitTest(glm::vec2 localPoint) const { return rectTransform().rect().Contains(localPoint); }

void Graphic::Awake() { RectTransform::Of(gameObject()); }

}  // namespace eng
