#pragma once
// A sprite (or a plain colour) stretched over the element's rectangle: simple, nine-sliced
// (corners keep their size, edges and centre stretch) or filled (a progress bar, a radial timer).
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiSprite.h"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class UiImage : public Graphic {
public:
    std::shared_ptr<UiSprite> sprite;   // nullptr: a plain rectangle of `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;            // 0..1 (clamped when drawn)
    int fillOrigin = 0;                 // where filling starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
                                        // Radial360 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;          // radial direction
    bool preserveAspect = false;        // simple images keep the sprite's aspect inside the rectangle
    bool fillCenter = true;             // sliced images draw their centre

    // Sizes the element to the sprite's pixel size (over pixelsPerUnit).
    void SetNativeSize();
    void Populate(UiMesh& mesh, const UiDrawContext& context) override;

private:
    void PopulateSimple(UiMesh& mesh, const UiDrawContext& ctx, UiTexture* tex, glm::vec4 uv, uint32_t color);
    void PopulateSliced(UiMesh& mesh, const UiDrawContext& ctx, UiTexture* tex, glm::vec4 uv, uint32_t color);
    void PopulateFilled(UiMesh& mesh, const UiDrawContext& ctx, UiTexture* tex, glm::vec4 uv, uint32_t color);
};

}  // namespace eng
