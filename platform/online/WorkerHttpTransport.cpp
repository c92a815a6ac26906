#include "platform/online/WorkerHttpTransport.h"

#include <httplib.h>

#include <chrono>

#include "engine/core/MainThread.h"

namespace plat {

WorkerHttpTransport::WorkerHttpTransport(std::string baseUrl, int timeoutMs)
    : baseUrl_(std::move(baseUrl)), timeoutMs_(timeoutMs) {
    worker_ = std::thread([this] { Run(); });
}

WorkerHttpTransport::~WorkerHttpTransport() {
    {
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
        jobs_.push_back(Job{std::move(request), std::move(done)});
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
            cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            if (job.request.delayMs > 0) {
                // A retry waits here, still cancellable by shutdown.
                if (cv_.wait_for(lock, std::chrono::milliseconds(job.request.delayMs), [this] { return stopping_; }))
                    return;
            }
        }
        const HttpRequest& rq = job.request;
        httplib::Headers headers;
        if (!rq.bearer.empty()) headers.emplace("Authorization", "Bearer " + rq.bearer);
        httplib::Result result;
        const char* type = "application/json";
        if (rq.method == "GET") result = client.Get(rq.path, headers);
        else if (rq.method == "POST") result = client.Post(rq.path, headers, rq.body, type);
        else if (rq.method == "PUT") result = client.Put(rq.path, headers, rq.body, type);
        else if (rq.method == "PATCH") result = client.Patch(rq.path, headers, rq.body, type);
        HttpResponse response;
        if (result) {
            response.status = result->status;
            response.body = std::move(result->body);
        }
        std::weak_ptr<bool> alive = alive_;
        eng::MainThread::Post([alive, done = std::move(job.done), response = std::move(response)] {
            auto flag = alive.lock();
            if (flag && *flag && done) done(response);
        });
    }
}

}  // namespace plat
