#pragma once
// The browser's transport: each request goes to the page's fetch; the browser answers on the main
// thread, where the completion is posted like the worker's.
#include <memory>
#include <string>

#include "platform/online/HttpTransport.h"

namespace plat {

class FetchHttpTransport : public HttpTransport {
public:
    explicit FetchHttpTransport(std::string baseUrl, int timeoutMs = 3000);
    ~FetchHttpTransport() override;
    void Send(HttpRequest request, Completion done) override;

private:
    std::string baseUrl_;
    int timeoutMs_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace plat
