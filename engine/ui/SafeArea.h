#pragma once
// Fits its element to the screen's safe area (the part free of notches and rounded corners),
// inset by an extra margin, so everything anchored inside it moves with the safe area. Put it on a
// full-screen child of a screen-space canvas; it follows the screen every LateUpdate.
#include "engine/core/Component.h"
#include "engine/render/Rect.h"
#include "engine/ui/RectOffset.h"

namespace eng {

class SafeArea : public Component {
public:
    RectOffset margin;  // extra canvas units inside the safe area (LOOK: 48 on every side)

    // Re-fits now (done on enable and whenever the screen, the safe area or the margin changed).
    void Apply();
    // The safe area last applied, in the canvas's local units (origin bottom-left).
    const Rect& appliedArea() const { return applied_; }

    void OnEnable() override { Apply(); }
    void LateUpdate() override;

private:
    Rect applied_;
    Rect lastScreenArea_{-1, -1, -1, -1};
    RectOffset lastMargin_{-1, -1, -1, -1};
    int lastWidth_ = -1, lastHeight_ = -1;
};

}  // namespace eng
