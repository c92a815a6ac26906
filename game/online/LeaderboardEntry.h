#pragma once
// One row of a leaderboard list (and the pinned row of the player): a medal or the place number,
// the name, the score and, on the weekly board, a portrait.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Label;
class UiImage;
struct UiSprite;
}  // namespace eng

namespace game {

class PortraitMaker;

// The rank pictures: first, second and third place medals, then the plain background.
using RankSprites = std::array<std::shared_ptr<eng::UiSprite>, 4>;

class LeaderboardEntry : public eng::Component {
public:
    eng::Ref<eng::UiImage> rankContainer;
    eng::Ref<eng::Label> rankText, nameText, scoreText;
    eng::Ref<PortraitMaker> selfie;  // optional
    std::shared_ptr<const RankSprites> rankings;

    // 0-based place: medals for 0..2 without a number, the plain background and place + 1 after.
    void SetRank(int64_t rank);
    // A place as text ("- -" when unknown).
    void SetRank(const std::string& rank);
    void SetName(const std::string& name);
    void SetScore(float score);
    void SetSelfie(int32_t character, int32_t head, int32_t body);

    // The score as the label shows it: the shortest general form of the 32-bit float.
    static std::string ScoreText(float score);

private:
    void ShowPicture(int index, bool numberVisible);
};

}  // namespace game
