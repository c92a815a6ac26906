// The analytics queue reaches the backend's ingest under the device's push registration, each
// batch once, even across runs; a line still being written waits.
#include <fstream>

#include "tests/game/online/OnlineTestSupport.h"

namespace {

using namespace onlinetest;

class AnalyticsUploadTest : public OnlineTest {};

TEST_F(AnalyticsUploadTest, QueuedBatchesAreSentOnceAndAPartialLineWaits) {
    int tokens = 0;
    auto sub = kit().push().TokenReceived.Subscribe([&](std::string, std::string) { ++tokens; });
    kit().push().Start("desktop");
    ASSERT_TRUE(Pump([&] { return tokens == 1; }));
    const std::string queue = (dir_.path / "analytics_queue.jsonl").string();
    auto batch = [](int n) {
        return R"({"batch":)" + std::to_string(n) +
               R"(,"ts":1800000000,"events":[{"name":"tournament_end","params":[{"name":"won","type":"integer","value":1}]}]})";
    };
    {
        std::ofstream out(queue);
        out << batch(1) << "\n" << batch(2) << "\n" << batch(3);  // the third has no newline yet
    }
    kit().analytics().UploadPending(queue);
    ASSERT_TRUE(Pump([&] { return !kit().analytics().busy(); }));
    EXPECT_EQ(kit().analytics().sent(), 2u);
    const int64_t day = Backend::kStart / 86'400'000;
    EXPECT_EQ(backend_->server().store().AnalyticsDay(day).batches, 2);

    {
        std::ofstream out(queue, std::ios::app);
        out << "\n";
    }
    NewRun();  // a new run goes on from where the last one stopped
    kit().analytics().UploadPending(queue);  // registered already: the remembered device
    ASSERT_TRUE(Pump([&] { return !kit().analytics().busy(); }));
    EXPECT_EQ(kit().analytics().sent(), 1u);
    EXPECT_EQ(backend_->server().store().AnalyticsDay(day).batches, 3);
}

}  // namespace
