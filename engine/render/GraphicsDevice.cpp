/*
 * Records GL availability and starts a new epoch when it returns.
 */
#include "engine/render/GraphicsDevice.h"

namespace eng {

void GraphicsDevice::SetAvailable(bool available) {
    // A repeated true keeps the epoch, so existing names stay valid.
    if (available && !available_) ++epoch_;
    available_ = available;
}

}  // namespace eng
