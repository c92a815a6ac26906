#pragma once
// One of the weekly board's three podium places: trophy, portrait, name and score.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/online/LeaderboardEntry.h"

namespace eng {
class Label;
class UiImage;
}  // namespace eng

namespace game {

class WeeklyEntry : public eng::Component {
public:
    eng::Ref<eng::UiImage> trophy;
    eng::Ref<PortraitMaker> selfie;
    eng::Ref<eng::Label> nameText, scoreText;
    std::shared_ptr<const RankSprites> rankings;

    // Ranks up to 3 show their picture; larger ones change nothing.
    void SetRank(int rank);
    void SetName(const std::string& name);
    void SetScore(float score);
    void SetSelfie(int32_t character, int32_t head, int32_t body);
};

}  // namespace game
