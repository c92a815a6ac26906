/*
 * Walks the queue file line by line from a saved byte offset, posting one batch at a time.
 * UploadPending loads the offset and starts the pass; SendNext then calls itself again from each
 * answer until no complete line is left or the backend can't take more. The offset moves only
 * after an answer that settles the batch.
 */
#include "platform/online/AnalyticsUploader.h"

#include <fstream>

#include "engine/core/Log.h"

namespace plat {

uint64_t AnalyticsUploader::ReadOffset(const std::string& path) {
    std::ifstream in(path + ".sent");
    uint64_t offset = 0;
    // A missing or unreadable offset file means starting from the first byte.
    if (in >> offset) return offset;
    return 0;
}

void AnalyticsUploader::WriteOffset(const std::string& path, uint64_t offset) {
    std::ofstream out(path + ".sent", std::ios::trunc);
    out << offset;
}

void AnalyticsUploader::UploadPending(const std::string& queuePath) {
    if (busy_ || queuePath.empty() || state_.pushDeviceId.empty() || state_.pushDeviceToken.empty()) return;
    queuePath_ = queuePath;
    offset_ = ReadOffset(queuePath);
    SendNext();
}

void AnalyticsUploader::SendNext() {
    std::ifstream in(queuePath_, std::ios::binary);
    if (!in) {
        busy_ = false;
        return;
    }
    in.seekg(0, std::ios::end);
    const uint64_t size = static_cast<uint64_t>(in.tellg());
    if (offset_ > size) offset_ = 0;  // the queue was replaced: start over
    in.seekg(static_cast<std::streamoff>(offset_));
    std::string line;
    // getline sets eof when it hits the end before a newline, so a partial last line is left for a
    // later pass.
    if (!std::getline(in, line) || in.eof()) {
        // Nothing more, or a line still being written (no newline yet).
        busy_ = false;
        return;
    }
    // The 1 is the newline that getline removed: "abc" at offset 0 gives 4.
    const uint64_t next = offset_ + line.size() + 1;
    if (line.empty()) {
        offset_ = next;
        WriteOffset(queuePath_, offset_);
        SendNext();
        return;
    }
    busy_ = true;
    HttpRequest rq{"POST", "/analytics/v1/devices/" + state_.pushDeviceId + "/batches", line, state_.pushDeviceToken};
    transport_.Send(rq, [this, next](const HttpResponse& r) {
        // The offset stays put, so the same batch goes first next time. Any other refusal moves
        // past the batch, since otherwise it would block those behind it.
        if (r.status == 0 || r.status == 429) {
            busy_ = false;  // unreachable or over the day's quota: later
            return;
        }
        if (r.ok()) ++sent_;
        else eng::Log::Warning("Analytics: a batch was refused ({}); skipped", r.status);
        offset_ = next;
        WriteOffset(queuePath_, offset_);
        SendNext();
    });
}

}  // namespace plat
