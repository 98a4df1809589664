#pragma once
// Which addresses the game may fetch from: https anywhere, plain http only from this machine
// (loopback test servers). A redirect must keep its scheme, so an https answer can never lead to
// http, file:// or anything else curl would otherwise speak.
//
//   std::string why;
//   if (!net::UrlPolicy::allowed(url, &why)) spdlog::warn("{}", why);
#include <string>
#include <string_view>

namespace net {

struct ParsedUrl {
    std::string scheme;  // lower case
    std::string host;    // lower case, without brackets or port
};

class UrlPolicy {
public:
    static bool parse(std::string_view url, ParsedUrl& out);
    static bool isLoopback(std::string_view host);
    static bool allowed(std::string_view url, std::string* why = nullptr);
    static bool allowedRedirect(std::string_view from, std::string_view to, std::string* why = nullptr);
};

}  // namespace net
