#pragma once
// The ball: remembers who touched it last, scores when it hits the goal's solid collider during
// play, comes back to the kick-off point after every goal (blinking, untouchable for a moment),
// keeps under its speed limit and is thrown back into play when it rests too long.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
class Rigidbody;
}  // namespace eng

namespace game {

class SoccerManager;

class FootBall : public eng::Component {
public:
    void Awake() override;
    // Local position the ball comes back to after a goal (in its parent, the pitch).
    static constexpr glm::vec3 kResetPosition{0.0f, 5.0f, 2.2f};
    // World point above the middle of the pitch a resting ball is thrown toward.
    static constexpr glm::vec3 kUnstickPoint{0.0f, 5.0f, 1.2f};
    static constexpr float kStuckSeconds = 3.0f;      // rest this long before the throw
    static constexpr float kStuckDistanceSq = 0.25f;  // moved less than 0.5 units: resting
    static constexpr float kResetDelay = 1.0f;        // seconds after a goal before it reappears
    // Its own layer, which the contestants' legs pass through (a ball caught between two legs
    // would be carried about by the figure standing over it).
    static constexpr int kLayer = 13;
    static constexpr int kLegsLayer = 12;
    static constexpr float kBlinkSeconds = 1.0f;      // how long it blinks when back
    static constexpr float kBlinkInterval = 0.1f;     // seconds between blinks
    static constexpr float kKickSoundRearm = 0.5f;    // seconds between two kick sounds

    eng::Ref<eng::Rigidbody> rigidBody;     // the ball's body (scene)
    float maximumVelocity = 14.0f;          // speed limit, units/s (scene)
    eng::Ref<eng::GameObject> ball;         // the visible mesh, blinked after a goal (scene)
    eng::Ref<SoccerManager> soccerManager;  // (scene)
    glm::vec3 lastAIFbxRootPosition{0.0f};  // where the ball was last seen moving
    float lastPositionTime = 0.0f;          // when (scaled seconds)
    bool playerBall = false;                // the player touched it last
    bool isHitTheBallSfxPlayed = true;      // the kick sound may play

    // Player or opponent touches, and goals during play.
    void OnCollisionEnter(const eng::Collision& collision) override;
    // Speed limit, then stuck detection.
    void Update() override;
    // Stops the ball, takes it out of play and brings it back to the kick-off point after a second.
    void ResetBall();
    // Holds the ball still at the kick-off point (before play) / lets it drop into play.
    void HoldForKickOff();
    void KickOff();
    // True while the ball is out of play after a goal (it has no collisions then).
    bool isResetting() const { return resetting_; }

private:
    eng::Routine ResetBallSequence();
    void SetInPlay(bool inPlay);
    bool resetting_ = false;
};

}  // namespace game
