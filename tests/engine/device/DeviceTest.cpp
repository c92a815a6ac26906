/*
 * Checks the static Device calls for haptics, network reachability, web pages, quitting and the
 * app identifier, along with a parser for backend addresses. Device keeps its state between calls,
 * so the fixture resets it around each of its tests. Haptics and page opening are watched through
 * replacements handed to Device, while reachability is probed against a real loopback socket that
 * the tests open and close. A probe is asynchronous: one call starts it, a wait lets it finish,
 * and a later call reads the answer.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/ReachabilityProbe.h"

namespace eng {
namespace {

// Lives outside the output because Device takes ownership of that; the test reads the list from
// here and must keep it alive while requests are sent.
struct Recorded {
    std::vector<std::string> requests;
};

class RecordingOutput final : public HapticOutput {
public:
    explicit RecordingOutput(Recorded& r) : r_(r) {}
    void Vibrate(int ms) override { r_.requests.push_back("vibrate " + std::to_string(ms)); }
    void Pulse(HapticType t) override { r_.requests.push_back(std::string("pulse ") + HapticTypeName(t)); }

private:
    Recorded& r_;
};

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Device::ResetToDefaults(); }
    void TearDown() override { Device::ResetToDefaults(); }
};

TEST_F(DeviceTest, VibrationAndPulsesDoNothingWhileTheFlagIsOff) {
    Recorded rec;
    Device::SetHapticOutput(std::make_unique<RecordingOutput>(rec));
    EXPECT_TRUE(Device::hapticsEnabled()) << "on at every start";

    Device::SetHapticsEnabled(false);
    LogCapture log;
    Device::Vibrate();
    Device::HapticPulse(HapticType::Warning);
    // The recorder is in place, so an empty list means the flag stopped the requests; the empty
    // log shows that they did not fall back to a log line either.
    EXPECT_TRUE(rec.requests.empty());
    EXPECT_TRUE(log.lines().empty());

    Device::SetHapticsEnabled(true);
    Device::Vibrate(40);
    Device::HapticPulse(HapticType::Warning);
    EXPECT_EQ(rec.requests, (std::vector<std::string>{"vibrate 40", "pulse Warning"}));
}

TEST_F(DeviceTest, WithoutHardwareARequestIsALogLine) {
    LogCapture log;
    Device::HapticPulse(HapticType::Warning);
    Device::Vibrate();
    EXPECT_TRUE(log.Contains("haptic pulse Warning", LogLevel::Info));
    EXPECT_TRUE(log.Contains("vibrate 400 ms", LogLevel::Info));
    Device::SetHapticsEnabled(false);
    log.Clear();
    Device::Vibrate();
    EXPECT_TRUE(log.lines().empty());
}

// A listening socket on a free loopback port; closing it leaves a port that refuses.
class Listener {
public:
    // Port 0 lets the system pick a free port, so parallel runs do not clash. getsockname then
    // reads the choice back in network byte order, hence ntohs.
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 4);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~Listener() { Close(); }
    // May run twice, from a test and then from the destructor. Setting fd_ to -1 keeps the second
    // call from closing a number the system may have given to another socket meanwhile.
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// The answer of a probe started now (probes run on a worker; the call itself never waits).
NetworkReachability Probed() {
    // The result is dropped because this call may still give the older answer; it is made to start
    // the probe.
    Device::internetReachability();
    EXPECT_TRUE(Device::WaitForProbe());
    return Device::internetReachability();
}

TEST_F(DeviceTest, ReachabilityIsTheSettingUntilABackendIsConfigured) {
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Device::SetOnline(false);
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable);
    Device::SetOnline(true);

    Listener server;
    // With no cache time an old answer is not reused, so closing the server below can show up.
    Device::SetProbeCacheSeconds(0);
    ASSERT_TRUE(Device::SetBackendAddress("http://127.0.0.1:" + std::to_string(server.port()) + "/api"));
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable) << "no answer yet";
    EXPECT_TRUE(Device::WaitForProbe());
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Device::SetOnline(false);
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable) << "offline setting wins";
    Device::SetOnline(true);

    server.Close();
    EXPECT_EQ(Probed(), NetworkReachability::NotReachable);

    LogCapture log;
    // A refused address also drops the backend set before. The server is closed by now, so the
    // reachable result at the end can come only from the online setting.
    EXPECT_FALSE(Device::SetBackendAddress("not an address"));
    EXPECT_FALSE(Device::hasBackendAddress());
    EXPECT_TRUE(log.Contains("backend address", LogLevel::Error));
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(DeviceTest, ProbeAnswerIsReusedWithinTheCacheTime) {
    Listener server;
    // An hour outlasts the test, so the answer cannot expire between the close and the next read.
    Device::SetProbeCacheSeconds(3600);
    ASSERT_TRUE(Device::SetBackendAddress("127.0.0.1:" + std::to_string(server.port())));
    EXPECT_EQ(Probed(), NetworkReachability::ReachableViaLocalAreaNetwork);
    server.Close();
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(Device::WaitForProbe()) << "a fresh answer starts no probe";
    Device::SetProbeCacheSeconds(0);  // forgets the cached answer
    EXPECT_EQ(Probed(), NetworkReachability::NotReachable);
}

TEST(ReachabilityProbe, ParsesBackendAddresses) {
    // The rows fix the rules: a scheme in either case supplies port 80 or 443, without one a port
    // is required, and a path or query is cut off. An IPv6 host needs brackets, which are removed
    // from the result. Ports 0 and 70000 are refused as outside 1 to 65535, and so are user names,
    // spaces and empty text.
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        int port;
    } cases[] = {
        {"localhost:8080", true, "localhost", 8080},
        {"http://api.example.org/v1", true, "api.example.org", 80},
        {"HTTPS://api.example.org?x=1", true, "api.example.org", 443},
        {"https://[::1]:9443/", true, "::1", 9443},
        {"10.0.0.2", false, "", 0},
        {"host:0", false, "", 0},
        {"host:70000", false, "", 0},
        {"host:80x", false, "", 0},
        {"http://user:pw@host", false, "", 0},
        {"::1:80", false, "", 0},
        {"ho st:80", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& c : cases) {
        BackendAddress a;
        EXPECT_EQ(ReachabilityProbe::ParseAddress(c.text, a), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(a.host, c.host) << c.text;
            EXPECT_EQ(a.port, c.port) << c.text;
        }
    }
}

TEST_F(DeviceTest, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    Device::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const std::vector<std::string> good = {"https://example.org/terms", "HTTP://example.org",
                                           "https://example.org/p?id=a&b=c#top"};
    for (const auto& url : good) EXPECT_TRUE(Device::OpenURL(url)) << url;
    EXPECT_EQ(opened, good);

    LogCapture log;
    // Refused for a scheme that is missing or other than http and https, for a missing host (a
    // port alone is not enough), for a space or line break, or for having no text.
    const char* bad[] = {"file:///etc/passwd",    "javascript:alert(1)",
                         "market://details?id=x", "https://",
                         "http://exa mple.org",   "https://example.org/\n--x",
                         "'; rm -rf ~; '",        "https://:80/",
                         "ftp://example.org",     ""};
    for (const char* url : bad) EXPECT_FALSE(Device::OpenURL(url)) << url;
    EXPECT_EQ(opened.size(), good.size());
    EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(std::size(bad)));
}

TEST_F(DeviceTest, HeadlessEngineOnlyLogsThePage) {
    Engine engine;
    LogCapture log;
    EXPECT_TRUE(Device::OpenURL("https://example.org/privacy"));
    EXPECT_TRUE(log.Contains("https://example.org/privacy", LogLevel::Info));
}

TEST_F(DeviceTest, QuitAsksTheEngineAndTheIdentifierIsASetting) {
    Engine engine;
    EXPECT_FALSE(engine.quitRequested());
    // Takes no engine argument, so it must reach the running engine itself; the request shows as a
    // flag the test can read back.
    Device::Quit();
    EXPECT_TRUE(engine.quitRequested());

    EXPECT_FALSE(Device::applicationIdentifier().empty());
    Device::SetApplicationIdentifier("com.test.app");
    EXPECT_EQ(Device::applicationIdentifier(), "com.test.app");
}

}  // namespace
}  // namespace eng
