#pragma once
// One full costume: the outfit index worn in each slot and the base character. Copied by value.
#include <cstdint>

namespace game {

struct OutFitAndCharacterIDs {
    int32_t head = 0;         // outfit index of the head piece, 0..17
    int32_t body = 0;         // outfit index of the body piece, 0..17
    int32_t legs = 0;         // outfit index of the legs piece, 0..17
    int32_t characterID = 0;  // base-character index

    friend bool operator==(const OutFitAndCharacterIDs&, const OutFitAndCharacterIDs&) = default;
};

}  // namespace game
