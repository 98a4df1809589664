/*
 * Runs downloads through one curl multi handle, driven by poll. start checks the address and
 * limits, and launch builds an easy handle for one hop. curl then feeds onBody and onProgress,
 * which write into the WebRequest shared with the caller. finished judges a completed hop and
 * either launches the next or marks the transfer ended; end then frees the handle and finishes the
 * request. Without regular calls to poll no download advances.
 */
#include "platform/net/WebClient.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

#include "platform/net/UrlPolicy.h"

namespace net {

using Clock = std::chrono::steady_clock;

// One download over all its hops. curl holds raw pointers to this struct and to errorText, so it
// must not move while its handle is in use. transfers_ keeps it behind a unique_ptr, so growing or
// reordering the vector leaves it in place.
struct WebClient::Transfer {
    std::shared_ptr<WebRequest> request;
    RequestLimits limits;
    std::string currentUrl;
    CURL* easy = nullptr;
    int redirects = 0;
    // Set once in start and shared by all hops, so redirects gain no extra time.
    Clock::time_point deadline;
    // Set by onBody, because curl itself reports that stop only as a write error.
    bool overCap = false;
    bool ended = false;
    std::string outcome;  // the error when ended; empty for success
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

void globalInit() {
    static std::once_flag once;
    // curl's global set-up has to come before its other calls, and several clients may be
    // constructed in one process.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string sizeCapMessage(std::size_t cap) {
    return "answer larger than " + std::to_string(cap) + " bytes";
}

}  // namespace

WebClient::WebClient() {
    globalInit();
    multi_ = curl_multi_init();
}

WebClient::~WebClient() {
    // Each easy handle leaves the multi handle before its clean-up, and the multi handle goes
    // last. Requests still running are finished as cancelled, so that a caller holding one is not
    // left waiting.
    for (auto& transfer : transfers_) {
        if (transfer->easy) {
            curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
            curl_easy_cleanup(transfer->easy);
        }
        transfer->request->finish("cancelled");
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<WebRequest> WebClient::getText(std::string_view url, const RequestLimits& limits) {
    return start(url, limits);
}

std::shared_ptr<WebRequest> WebClient::getBytes(std::string_view url, const RequestLimits& limits) {
    return start(url, limits);
}

// The caller gets a request in every case. One that is refused or cannot be launched comes back
// already finished with its error and does not enter transfers_.
std::shared_ptr<WebRequest> WebClient::start(std::string_view url, const RequestLimits& limits) {
    auto request = std::make_shared<WebRequest>(std::string(url));
    std::string why;
    if (!UrlPolicy::allowed(url, &why)) {
        spdlog::warn("web request refused: {}", why);
        request->finish(why);
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->limits = RequestLimits::defaults().tightenedBy(limits);
    transfer->currentUrl = std::string(url);
    transfer->deadline = Clock::now() + std::chrono::milliseconds(transfer->limits.totalTimeoutMs);
    std::string error;
    if (!launch(*transfer, error)) {
        request->finish(request->url() + ": " + error);
        return request;
    }
    transfers_.push_back(std::move(transfer));
    return request;
}

// Starts the hop to currentUrl, be it the first or one after a redirect, with a new easy handle.
// What the last hop left in the request is reset, or a redirect's own body would stand in front of
// the answer and count towards the cap.
bool WebClient::launch(Transfer& t, std::string& error) {
    auto* multi = static_cast<CURLM*>(multi_);
    if (t.easy) {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    // What is left of the whole budget: with 12000 of 30000 ms used, this hop gets 18000. Zero has
    // to stop here, since curl reads a total time-out of 0 as none.
    long remaining = std::chrono::duration_cast<std::chrono::milliseconds>(t.deadline - Clock::now()).count();
    if (remaining <= 0) {
        error = "timed out after " + std::to_string(t.limits.totalTimeoutMs) + " ms";
        return false;
    }
    ParsedUrl parsed;
    // The result needs no test, because currentUrl has already passed allowed or allowedRedirect,
    // and both parse it.
    UrlPolicy::parse(t.currentUrl, parsed);
    t.request->body_.clear();
    t.request->progress_ = 0.f;
    t.overCap = false;
    t.errorText[0] = '\0';

    CURL* easy = curl_easy_init();
    if (!easy) {
        error = "cannot make a request";
        return false;
    }
    t.easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, t.currentUrl.c_str());
    // Only the address's own scheme, and redirects are ours to follow (each hop is checked).
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, parsed.scheme.c_str());
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, parsed.scheme.c_str());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Ending a request whose host name is still being looked up would otherwise wait for the
    // lookup's thread (5 s and more with a slow name server) and hold the frame that long.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    // Connecting may not outlast the budget either: with 4000 ms left, a connect limit of 10000
    // becomes 4000.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(t.limits.connectTimeoutMs, remaining));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, remaining);
    // Lets curl refuse an answer whose declared size is too large. onBody counts as well, for
    // answers that declare no size and for a cap of 0, which curl takes as no limit.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limits.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebClient::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &WebClient::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // Lets poll get from a curl message back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "sniper");
    // An empty proxy overrides one set in the environment; through a proxy elsewhere, loopback
    // would mean that other machine.
    if (UrlPolicy::isLoopback(parsed.host)) curl_easy_setopt(easy, CURLOPT_PROXY, "");
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        error = "cannot start the request";
        return false;
    }
    return true;
}

std::size_t WebClient::onBody(char* data, std::size_t size, std::size_t count, void* transferPtr) {
    auto& t = *static_cast<Transfer*>(transferPtr);
    std::size_t n = size * count;
    std::string& body = t.request->body_;
    // A body of exactly maxBytes passes. The chunk that would go over is dropped whole.
    if (body.size() + n > t.limits.maxBytes) {
        t.overCap = true;
        return 0;  // curl ends the transfer with a write error
    }
    body.append(data, n);
    return n;
}

int WebClient::onProgress(void* transferPtr, long long total, long long now, long long, long long) {
    auto& t = *static_cast<Transfer*>(transferPtr);
    // Held at 0.999 so that a full body does not yet read as a finished request. An unknown total
    // gives 0; 1 MB of 4 MB gives 0.25.
    t.request->progress_ = total > 0 ? std::min(0.999f, static_cast<float>(now) / static_cast<float>(total)) : 0.f;
    // Any value but 0 makes curl abort the transfer.
    return t.request->cancelRequested_ ? 1 : 0;
}

void WebClient::poll() {
    if (transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    for (auto& t : transfers_) {
        // Nobody can read the answer any more, or the caller gave up.
        if (t->request.use_count() == 1 || t->request->cancelRequested_) {
            // Only marked here; the last loop removes it once curl has run. The mark also keeps a
            // completion in this same poll from reaching finished, which might follow a redirect
            // nobody wants.
            t->ended = true;
            t->outcome = "cancelled";
        }
    }
    int still = 0;
    curl_multi_perform(multi, &still);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        // finished may launch the next hop and so free the handle this message belongs to, so
        // message must not be read after the call.
        if (t && !t->ended) finished(*t, message->data.result);
    }
    const auto now = Clock::now();
    // Counts down because end moves the last transfer into slot i, and that one has been visited
    // already.
    for (std::size_t i = transfers_.size(); i-- > 0;) {
        Transfer& t = *transfers_[i];
        if (!t.ended && now > t.deadline + std::chrono::seconds(1)) {
            // curl keeps its own time-out; this is the backstop should a hop outlive it.
            t.ended = true;
            t.outcome = "timed out after " + std::to_string(t.limits.totalTimeoutMs) + " ms";
        }
        if (t.ended) end(i, std::move(t.outcome));
    }
}

// Turns curl's result and the HTTP status into a reason. An empty reason means success, and only a
// 2xx status gets there.
void WebClient::finished(Transfer& t, int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    std::string reason;
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        reason = sizeCapMessage(t.limits.maxBytes);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        reason = "timed out (" + std::string(t.errorText[0] ? t.errorText : curl_easy_strerror(code)) + ")";
    } else if (code != CURLE_OK) {
        reason = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    } else {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        t.request->status_ = status;
        if (status >= 300 && status < 400) {
            char* location = nullptr;
            // With following switched off, curl still works out the absolute target. A 304 without
            // one ends as an error.
            curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
            std::string why;
            if (!location) {
                reason = "HTTP " + std::to_string(status) + " without a usable location";
            } else if (t.redirects >= t.limits.maxRedirects) {
                reason = "more than " + std::to_string(t.limits.maxRedirects) + " redirects";
            } else if (!UrlPolicy::allowedRedirect(t.currentUrl, location, &why)) {
                reason = why;
            } else {
                ++t.redirects;
                // The text belongs to the easy handle that launch is about to clean up, so it is
                // copied first.
                t.currentUrl = location;
                // On success the transfer stays alive with its new handle. On failure launch has
                // filled in the reason, and the lines below end the transfer.
                if (launch(t, reason)) return;
            }
        } else if (status < 200 || status >= 300) {
            reason = "HTTP " + std::to_string(status);
        }
    }
    t.ended = true;
    t.outcome = reason.empty() ? std::string() : t.request->url() + ": " + reason;
}

void WebClient::end(std::size_t index, std::string error) {
    Transfer& t = *transfers_[index];
    if (t.easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    if (!error.empty()) spdlog::warn("web request failed: {}", error);
    // The request is finished before the slot is overwritten, because that destroys the Transfer t
    // refers to.
    t.request->finish(std::move(error));
    transfers_[index] = std::move(transfers_.back());
    transfers_.pop_back();
}

}  // namespace net
