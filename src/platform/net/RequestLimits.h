#pragma once
// The bounds every web request runs under. These defaults are the only place the numbers live;
// a caller may tighten them for one request (WebRequestOptions), never loosen them past these.
#include <cstddef>

namespace net {

struct RequestLimits {
    long connectTimeoutMs = 10'000;          // to reach the server
    long totalTimeoutMs = 30'000;            // for the whole answer, redirects included
    std::size_t maxBytes = 4 * 1024 * 1024;  // answer body
    int maxRedirects = 3;

    static constexpr RequestLimits defaults() { return {}; }
    // Each bound of `wanted` that is tighter than this one's, the others from this one.
    RequestLimits tightenedBy(const RequestLimits& wanted) const;
};

}  // namespace net
