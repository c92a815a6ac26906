#pragma once
// Why the mediation kit could not load or show an ad.
#include <string>

namespace platform {

struct AdError {
    enum class Code {
        NoFill = 0,           // the network had no ad to give
        LoadFailed = 1,       // the request failed
        NoNetwork = 2,        // the device is offline
        NotReady = 3,         // show asked for with nothing loaded
        AlreadyShowing = 4,   // another full-screen ad is on screen
        ShowFailed = 5,       // the ad could not be played
        NotInitialized = 6,   // Init was not called, or with an invalid key
    };
    Code code = Code::LoadFailed;
    std::string description;

    // "NoFill: no ad available" style text for logs.
    std::string ToString() const;
    static const char* CodeName(Code code);
};

}  // namespace platform
