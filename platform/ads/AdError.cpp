/*
 * Turns an ad error into log text, as the code's name, a colon and the description.
 */
#include "platform/ads/AdError.h"

namespace platform {

const char* AdError::CodeName(Code code) {
    switch (code) {
        case Code::NoFill: return "NoFill";
        case Code::LoadFailed: return "LoadFailed";
        case Code::NoNetwork: return "NoNetwork";
        case Code::NotReady: return "NotReady";
        case Code::AlreadyShowing: return "AlreadyShowing";
        case Code::ShowFailed: return "ShowFailed";
        case Code::NotInitialized: return "NotInitialized";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // about an unnamed new code.
    return "Unknown";
}

std::string AdError::ToString() const { return std::string(CodeName(code)) + ": " + description; }

}  // namespace platform
