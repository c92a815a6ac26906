#pragma once
// Sends the analytics queue file's batches (one JSON line each, written by the queued analytics
// back end) to the backend's ingest under this device's push registration, oldest first, one at
// a time. How far it got is kept beside the queue ("<queue>.sent", a byte offset), so a batch is
// sent once across runs; the backend also drops a repeated batch.
#include <cstdint>
#include <string>

#include "platform/online/HttpTransport.h"
#include "platform/online/KitStore.h"

namespace plat {

class AnalyticsUploader {
public:
    AnalyticsUploader(HttpTransport& transport, KitState& state) : transport_(transport), state_(state) {}

    // Sends what the queue holds beyond the saved offset; nothing while a send runs or before the
    // device is registered. Unanswered sends stop the pass (the next call tries again).
    void UploadPending(const std::string& queuePath);
    bool busy() const { return busy_; }
    uint64_t sent() const { return sent_; }

private:
    void SendNext();
    static uint64_t ReadOffset(const std::string& path);
    static void WriteOffset(const std::string& path, uint64_t offset);

    HttpTransport& transport_;
    KitState& state_;
    std::string queuePath_;
    uint64_t offset_ = 0;
    bool busy_ = false;
    uint64_t sent_ = 0;
};

}  // namespace plat
