#pragma once
// Put on an opaque element that fills the whole screen (a full-screen backdrop): while it is
// enabled and active, the renderer draws no camera to the screen, since nothing of it would show.
#include "engine/core/Component.h"

namespace eng {

class ScreenCover : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool covering_ = false;
};

}  // namespace eng
