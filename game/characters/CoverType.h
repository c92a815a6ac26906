#pragma once
// How a head piece covers the hair of the base character under it.

namespace game {

enum class CoverType {
    none = 0,     // hair fully visible
    partial = 1,  // the hair parts listed as partially covered are hidden
    all = 2,      // every hair part is hidden
};

}  // namespace game
