/*
 * Carries requests from the calling thread to one worker and their answers back to the main
 * thread. Send queues a job under the mutex and wakes the worker; Run takes the first job that is
 * ready, speaks HTTP with the lock released, and posts the completion. The mutex guards the queue
 * and the stop flag, while a shared flag tells completions already posted whether the transport
 * still exists.
 */
#include "platform/online/WorkerHttpTransport.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

#include "engine/core/MainThread.h"

namespace plat {

WorkerHttpTransport::WorkerHttpTransport(std::string baseUrl, int timeoutMs)
    : baseUrl_(std::move(baseUrl)), timeoutMs_(timeoutMs) {
    // Started in the body, when the mutex, queue and flags that Run uses are already built.
    worker_ = std::thread([this] { Run(); });
}

WorkerHttpTransport::~WorkerHttpTransport() {
    {
        // Setting the flag under the lock means the worker can't miss it between its check and its
        // wait. A request already being sent is finished before the join returns; queued ones are
        // not sent.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        *alive_ = false;
    }
    cv_.notify_all();
    worker_.join();
}

void WorkerHttpTransport::Send(HttpRequest request, Completion done) {
    {
        std::lock_guard lock(mutex_);
        const auto readyAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(request.delayMs);
        jobs_.push_back(Job{std::move(request), std::move(done), readyAt});
    }
    cv_.notify_one();
}

void WorkerHttpTransport::Run() {
    httplib::Client client(baseUrl_);
    client.set_tcp_nodelay(true);
    client.set_keep_alive(true);
    const auto timeout = std::chrono::milliseconds(timeoutMs_);
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            for (;;) {
                if (stopping_) return;
                // The first request whose time has come, in the order they were sent.
                const auto now = std::chrono::steady_clock::now();
                // With a job due in 30 seconds queued ahead of one that is ready, the scan passes
                // the first, noting its time, and picks the second.
                auto next = jobs_.end();
                auto earliest = std::chrono::steady_clock::time_point::max();
                for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
                    if (it->readyAt <= now) {
                        next = it;
                        break;
                    }
                    earliest = std::min(earliest, it->readyAt);
                }
                if (next != jobs_.end()) {
                    job = std::move(*next);
                    jobs_.erase(next);
                    break;
                }
                // Both waits release the lock, so Send can add jobs meanwhile. After any wake-up
                // the loop checks the stop flag and scans again, so a spurious one does no harm.
                if (jobs_.empty()) cv_.wait(lock);
                else cv_.wait_until(lock, earliest);
            }
        }
        const HttpRequest& rq = job.request;
        httplib::Headers headers;
        if (!rq.bearer.empty()) headers.emplace("Authorization", "Bearer " + rq.bearer);
        const char* type = "application/json";
        httplib::Result result = rq.method == "POST"    ? client.Post(rq.path, headers, rq.body, type)
                                 : rq.method == "PUT"   ? client.Put(rq.path, headers, rq.body, type)
                                 : rq.method == "PATCH" ? client.Patch(rq.path, headers, rq.body, type)
                                                        : client.Get(rq.path, headers);
        HttpResponse response;
        // Without a result the response keeps its status of 0, which callers read as no answer.
        if (result) {
            response.status = result->status;
            response.body = std::move(result->body);
        }
        // The closure may run after the transport is gone, so it holds a weak pointer to the flag
        // and not the transport itself.
        std::weak_ptr<bool> alive = alive_;
        eng::MainThread::Post([alive, done = std::move(job.done), response = std::move(response)] {
            auto flag = alive.lock();
            if (flag && *flag && done) done(response);
        });
    }
}

}  // namespace plat
