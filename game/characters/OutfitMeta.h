#pragma once
// One full costume: a head, a body and a legs piece of the same outfit index. The three pieces
// are worn separately; an absent head or body piece shows nothing in its slot.
#include <optional>
#include <string>

#include "game/characters/BodyMeta.h"
#include "game/characters/HeadMeta.h"
#include "game/characters/Meta.h"

namespace game {

struct OutfitMeta {
    std::string name;               // costume name ("Crown"), empty by default
    std::optional<HeadMeta> head;   // the head piece, absent: nothing on the head
    std::optional<BodyMeta> body;   // the body piece, absent: nothing on the body
    Meta legs;                      // the legs piece (may have no parts)
};

}  // namespace game
