#pragma once
// Vurizo Doroz against bare Bullet: the scene autoplayed in play (after the count-down), logic and
// physics per frame, then the same bodies stepped in bare Bullet in the same run, and the ratio.
#include <string>

namespace bench {

// Prints both figures and their ratio (goal: at most 1.25).
void RunPinataBaseline(double seconds, const std::string& cores);

}  // namespace bench
