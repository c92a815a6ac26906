#pragma once
// A region of a UI texture, with an optional nine-slice border, as Images draw it.
#include <memory>

#include <glm/vec4.hpp>

#include "engine/render/Rect.h"
#include "engine/ui/UiTexture.h"

namespace eng {

struct UiSprite {
    std::shared_ptr<UiTexture> texture;  // nullptr: plain white
    Rect rect;                           // pixels in the texture, origin bottom-left
    glm::vec4 border{0.0f};              // nine-slice border in pixels: left, bottom, right, top
    float pixelsPerUnit = 1.0f;          // texture pixels per canvas unit (native size = rect / this)

    // The whole texture as one sprite.
    static std::shared_ptr<UiSprite> Whole(std::shared_ptr<UiTexture> texture, glm::vec4 border = glm::vec4(0.0f)) {
        auto s = std::make_shared<UiSprite>();
        s->rect = Rect{0, 0, float(texture->width()), float(texture->height())};
        s->texture = std::move(texture);
        s->border = border;
        return s;
    }
};

}  // namespace eng
