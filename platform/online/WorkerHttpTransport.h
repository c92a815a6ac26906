#pragma once
// The native transport: one worker thread with a keep-alive HTTP client to one backend. Requests
// run in the order they were sent; each completion is posted to the main thread.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/online/HttpTransport.h"

namespace plat {

class WorkerHttpTransport : public HttpTransport {
public:
    // baseUrl: "http://host:port". timeoutMs bounds connecting and each read.
    explicit WorkerHttpTransport(std::string baseUrl, int timeoutMs = 3000);
    // Stops the worker; completions not yet delivered are dropped.
    ~WorkerHttpTransport() override;

    void Send(HttpRequest request, Completion done) override;

private:
    struct Job {
        HttpRequest request;
        Completion done;
        std::chrono::steady_clock::time_point readyAt;  // a delayed request waits without holding others up
    };
    void Run();

    std::string baseUrl_;
    int timeoutMs_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    // Completions posted to the main thread check this before running.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::thread worker_;
};

}  // namespace plat
