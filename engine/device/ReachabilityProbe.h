#pragma once
// A real reachability check: can a TCP connection to the backend be opened within a timeout?
#include <string>
#include <string_view>

namespace eng {

struct BackendAddress {
    std::string host;  // name or numeric address, without brackets
    int port = 0;      // 1..65535
};

class ReachabilityProbe {
public:
    // "host:port", "[::1]:port", "http://host[:port][/...]" or "https://..." (ports 80/443 by default).
    // Returns false (and leaves out untouched) when the text is not such an address.
    static bool ParseAddress(std::string_view text, BackendAddress& out);
    // Opens and closes one TCP connection; false on refusal, failure to resolve, or timeout
    // (milliseconds). Blocks the caller for at most about the timeout (plus name resolution).
    static bool CanConnect(const BackendAddress& address, int timeoutMs);
};

}  // namespace eng
