/*
 * Takes the stricter of two sets of bounds: 60000 ms asked for against 30000 gives 30000.
 */
#include "platform/net/RequestLimits.h"

#include <algorithm>

namespace net {

RequestLimits RequestLimits::tightenedBy(const RequestLimits& wanted) const {
    RequestLimits out;
    // The floor is 1 because curl reads a time-out of 0 as its default wait or as no limit.
    out.connectTimeoutMs = std::clamp(wanted.connectTimeoutMs, 1L, connectTimeoutMs);
    out.totalTimeoutMs = std::clamp(wanted.totalTimeoutMs, 1L, totalTimeoutMs);
    out.maxBytes = std::min(wanted.maxBytes, maxBytes);
    out.maxRedirects = std::clamp(wanted.maxRedirects, 0, maxRedirects);
    return out;
}

}  // namespace net
