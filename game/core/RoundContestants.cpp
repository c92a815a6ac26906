/*
 * Looks the controller up through a replaceable function at each call, so no pointer is kept.
 */
#include "game/core/RoundContestants.h"

namespace game {
namespace {

// Built on first use.
std::function<RoundContestants*()>& Source() {
    static std::function<RoundContestants*()> source;
    return source;
}

}  // namespace

RoundContestants* RoundContestants::Live() {
    return Source() ? Source()() : nullptr;
}

void RoundContestants::SetLiveSource(std::function<RoundContestants*()> source) {
    Source() = std::move(source);
}

}  // namespace game
