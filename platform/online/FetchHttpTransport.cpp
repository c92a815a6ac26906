/*
 * Runs each request as an Emscripten fetch backed by a heap-allocated job. Send fills the job,
 * Start hands its buffers to the fetch, at once or after the request's delay, and Finish copies
 * the answer, posts the completion to the main thread queue and frees the job. A shared flag lets
 * completions be dropped once the transport is gone.
 */
#include "platform/online/FetchHttpTransport.h"

#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <vector>

#include "engine/core/MainThread.h"

namespace plat {

namespace {
// Owns every string the fetch is given by pointer, so it must stay at one address until Finish
// deletes it. The weak pointer doesn't keep the transport's flag alive.
struct InFlight {
    HttpRequest request;
    HttpTransport::Completion done;
    std::weak_ptr<bool> alive;
    std::string url, method, auth;
    std::vector<const char*> headers;
};

void Finish(emscripten_fetch_t* fetch) {
    auto* job = static_cast<InFlight*>(fetch->userData);
    HttpResponse r;
    r.status = fetch->status;
    // The body is copied before the close below, which releases the fetch's buffer.
    if (fetch->data && fetch->numBytes > 0) r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    emscripten_fetch_close(fetch);
    eng::MainThread::Post([alive = job->alive, done = std::move(job->done), r = std::move(r)] {
        // Checked when the posted task runs, not when it is posted, because the transport may be
        // destroyed in between.
        auto flag = alive.lock();
        if (flag && *flag && done) done(r);
    });
    delete job;
}

void Start(InFlight* job, int timeoutMs) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, job->method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeoutMs);
    // A flat list of name, value, name, value, closed by a null pointer.
    job->headers = {"Content-Type", "application/json"};
    if (!job->request.bearer.empty()) {
        job->auth = "Bearer " + job->request.bearer;
        job->headers.push_back("Authorization");
        // auth must not change after this, as the list holds a pointer into it.
        job->headers.push_back(job->auth.c_str());
    }
    job->headers.push_back(nullptr);
    attr.requestHeaders = job->headers.data();
    if (!job->request.body.empty()) {
        attr.requestData = job->request.body.data();
        attr.requestDataSize = job->request.body.size();
    }
    attr.userData = job;
    // Success and failure share one handler; the status tells the caller which it was.
    attr.onsuccess = Finish;
    attr.onerror = Finish;
    emscripten_fetch(&attr, job->url.c_str());
}
}  // namespace

FetchHttpTransport::FetchHttpTransport(std::string baseUrl, int timeoutMs) : baseUrl_(std::move(baseUrl)), timeoutMs_(timeoutMs) {}

FetchHttpTransport::~FetchHttpTransport() { *alive_ = false; }

void FetchHttpTransport::Send(HttpRequest request, Completion done) {
    auto* job = new InFlight{std::move(request), std::move(done), alive_, {}, {}, {}, {}};
    job->url = baseUrl_ + job->request.path;
    job->method = job->request.method;
    const int timeout = timeoutMs_;
    if (job->request.delayMs > 0) {
        // The timer takes a plain function pointer, so the lambda captures nothing and the job
        // travels as its argument.
        emscripten_set_timeout([](void* p) { Start(static_cast<InFlight*>(p), 3000); }, job->request.delayMs, job);
        return;
    }
    Start(job, timeout);
}

}  // namespace plat
