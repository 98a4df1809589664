/*
 * Ends a request once: the first outcome stands, and a failure discards any partial body.
 */
#include "platform/net/WebRequest.h"

namespace net {

void WebRequest::finish(std::string error) {
    if (done_) return;
    error_ = std::move(error);
    if (!error_.empty()) {
        body_.clear();
        body_.shrink_to_fit();
    }
    done_ = true;
}

}  // namespace net
