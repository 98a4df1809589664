#pragma once
// One web request, as its caller sees it: poll isDone() (a WebClient moves it on once a frame),
// then read the answer or the error. A request always ends: with an answer, or with an error
// that says why (refused address, time-out, size cap, HTTP status, broken connection).
//
//   auto request = engine.system<net::WebClient>().getText(url);
//   co_await core::until([&] { return request->isDone(); });
//   if (request->failed()) log(request->error()); else use(request->text());
//
// Dropping the last reference to a running request cancels it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace net {

class WebRequest {
public:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    bool failed() const { return done_ && !error_.empty(); }
    bool succeeded() const { return done_ && error_.empty(); }
    // Empty unless failed.
    const std::string& error() const { return error_; }
    // 0..1: the share received of a known length; 0 while the length is unknown; 1 when done.
    float progress() const { return done_ ? 1.f : progress_; }
    std::size_t bytesReceived() const { return body_.size(); }
    long httpStatus() const { return status_; }

    // The answer body (empty while running and after a failure).
    const std::string& text() const { return done_ ? body_ : empty_; }
    std::span<const std::uint8_t> bytes() const {
        const std::string& t = text();
        return {reinterpret_cast<const std::uint8_t*>(t.data()), t.size()};
    }

    // Ends a running request as failed ("cancelled").
    void cancel() { cancelRequested_ = true; }

private:
    friend class WebClient;
    void finish(std::string error);

    std::string url_;
    std::string body_;
    std::string error_;
    inline static const std::string empty_;
    float progress_ = 0.f;
    long status_ = 0;
    bool done_ = false;
    bool cancelRequested_ = false;
};

}  // namespace net
