#pragma once
// Web requests on libcurl's multi interface, moved on once a frame (as an engine system, in
// frameBegin) without a thread per request and without blocking the frame. Every request runs
// under RequestLimits (connect and total time-outs, a size cap, a redirect count) and UrlPolicy
// (https, or http to loopback); redirects are followed here, hop by hop, so each new address is
// checked before it is fetched.
//
//   auto& web = engine.system<net::WebClient>();
//   auto request = web.getText("https://data.example/levels.xml");
//   auto icon = web.getBytes(iconUrl, {.totalTimeoutMs = 5000});
//
// Outside an engine (tests, tools) make one directly and call poll() yourself.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/net/RequestLimits.h"
#include "platform/net/WebRequest.h"

namespace core {
class Engine;
}

namespace net {

class WebClient : public core::EngineSystem {
public:
    WebClient();
    explicit WebClient(core::Engine&) : WebClient() {}
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Text and bytes travel the same way; the two names say what the caller will read.
    std::shared_ptr<WebRequest> getText(std::string_view url, const RequestLimits& limits = RequestLimits::defaults());
    std::shared_ptr<WebRequest> getBytes(std::string_view url, const RequestLimits& limits = RequestLimits::defaults());

    // Moves every running request on without waiting, and ends the finished ones.
    void poll();
    int running() const { return static_cast<int>(transfers_.size()); }

    void frameBegin() override { poll(); }

private:
    struct Transfer;
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* transfer);
    static int onProgress(void* transfer, long long total, long long now, long long, long long);

    std::shared_ptr<WebRequest> start(std::string_view url, const RequestLimits& limits);
    bool launch(Transfer& transfer, std::string& error);
    void finished(Transfer& transfer, int curlCode);
    void end(std::size_t index, std::string error);

    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace net
