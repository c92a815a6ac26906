/*
 * Splits a backend address into host and port, then tests it by opening a TCP connection with a
 * time limit. Parsing strips the scheme and everything after the authority, separates the port and
 * checks the host's characters before it writes any result. Connecting resolves the host and tries
 * the resolved addresses in turn until one accepts, all of them drawing on one deadline. No state
 * is kept between calls, and each socket is closed as soon as its attempt ends.
 */
#include "engine/device/ReachabilityProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>

namespace eng {

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Accepts 1 to 65535 and leaves port alone on failure, so a default set by the caller survives.
// The end check refuses trailing text: "80a" stops at 'a' and fails.
bool ParsePort(std::string_view text, int& port) {
    if (text.empty() || text.size() > 5) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535) return false;
    port = value;
    return true;
}

// The colon is allowed for IPv6 hosts taken out of brackets; ParseAddress has already split off
// the port by then.
bool ValidHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    for (char c : host) {
        unsigned char u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '.' || c == '-' || c == ':' || c == '_')) return false;
    }
    return true;
}

// Closes a descriptor on every way out.
struct FdGuard {
    explicit FdGuard(int fd) : fd(fd) {}
    ~FdGuard() {
        if (fd >= 0) ::close(fd);
    }
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    int fd;
};

// One non-blocking connect to one resolved address, waiting at most timeoutMs.
bool ConnectOne(const addrinfo& ai, int timeoutMs) {
    // Non-blocking mode makes connect return at once, so that poll can limit the wait.
    FdGuard sock(::socket(ai.ai_family, ai.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai.ai_protocol));
    if (sock.fd < 0) return false;
    if (::connect(sock.fd, ai.ai_addr, ai.ai_addrlen) == 0) return true;
    // EINPROGRESS means the connect is still under way; other errors are final for this address.
    if (errno != EINPROGRESS) return false;
    pollfd pfd{sock.fd, POLLOUT, 0};
    int ready;
    do {
        ready = ::poll(&pfd, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) return false;
    int err = 0;
    socklen_t len = sizeof err;
    // A socket also becomes writable when its connect fails, so the real outcome has to be read
    // from SO_ERROR.
    if (::getsockopt(sock.fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return false;
    return err == 0;
}

}  // namespace

bool ReachabilityProbe::ParseAddress(std::string_view text, BackendAddress& out) {
    int port = 0;
    if (StartsWithNoCase(text, "http://")) {
        text.remove_prefix(7);
        port = 80;
    } else if (StartsWithNoCase(text, "https://")) {
        text.remove_prefix(8);
        port = 443;
    }
    // The authority ends at the path, query or fragment.
    size_t end = text.find_first_of("/?#");
    if (end != std::string_view::npos) text = text.substr(0, end);
    if (text.find('@') != std::string_view::npos) return false;  // no credentials in addresses

    std::string_view host;
    if (!text.empty() && text.front() == '[') {
        size_t close = text.find(']');
        if (close == std::string_view::npos) return false;
        host = text.substr(1, close - 1);
        std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':' || !ParsePort(rest.substr(1), port)) return false;
        }
    } else {
        size_t colon = text.rfind(':');
        if (colon != std::string_view::npos) {
            // More than one colon is ambiguous: in "::1" the last part could be a port or part of
            // the address.
            if (text.find(':') != colon) return false;  // a bare IPv6 address needs brackets
            host = text.substr(0, colon);
            if (!ParsePort(text.substr(colon + 1), port)) return false;
        } else {
            host = text;
        }
    }
    if (!ValidHost(host) || port == 0) return false;
    out.host = std::string(host);
    out.port = port;
    return true;
}

bool ReachabilityProbe::CanConnect(const BackendAddress& address, int timeoutMs) {
    if (address.host.empty() || address.port <= 0) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(address.port);
    // Name resolution happens before the deadline is set, so its duration does not count against
    // timeoutMs.
    if (::getaddrinfo(address.host.c_str(), service.c_str(), &hints, &found) != 0 || !found) return false;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool ok = false;
    // Later addresses get only the time that is left. With 1500 ms, a first address that fails
    // after 600 ms leaves at most 900 ms for the second.
    for (addrinfo* ai = found; ai && !ok; ai = ai->ai_next) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        ok = ConnectOne(*ai, static_cast<int>(left.count()));
    }
    ::freeaddrinfo(found);
    return ok;
}

}  // namespace eng
