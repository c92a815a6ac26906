#pragma once
// How the online clients reach the backend: one request at a time per call, answered on the main
// thread. Natively a worker thread speaks HTTP (WorkerHttpTransport); the browser build hands the
// same requests to the page's fetch.
#include <functional>
#include <string>

namespace plat {

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT, PATCH
    std::string path;            // "/db/v1/Leaderboards/abc", with its query
    std::string body;            // JSON text, or empty
    std::string bearer;          // Authorization: Bearer <bearer>, when not empty
    int delayMs = 0;             // wait this long before sending (retries)
};

struct HttpResponse {
    int status = 0;    // 0: no answer (refused, timed out, backend down)
    std::string body;  // the answer's body
    bool ok() const { return status >= 200 && status < 300; }
};

class HttpTransport {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    virtual ~HttpTransport() = default;
    // Queues the request; `done` runs later on the main thread (through MainThread::Post), never
    // inside this call.
    virtual void Send(HttpRequest request, Completion done) = 0;
};

}  // namespace plat
