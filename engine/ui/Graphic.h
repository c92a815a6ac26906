#pragma once
// Base of everything the UI draws (images, labels): a colour, whether it takes pointer events,
// and how it writes its vertices.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace eng {

class RectTransform;
class UiMesh;
struct UiDrawContext;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};      // RGBA 0..1, multiplies the sprite or text colours
    bool raycastTarget = true;  // pointer events stop here (and go to its handlers)

    RectTransform& rectTransform() const;
    // Appends this graphic's triangles.
    virtual void Populate(UiMesh& mesh, const UiDrawContext& context) = 0;
    // Whether a point in local space hits it (default: inside its rectangle).
    virtual bool HitTest(glm::vec2 localPoint) const;

    void Awake() override;
};

}  // namespace eng
