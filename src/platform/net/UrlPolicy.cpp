/*
 * Decides whether an address may be fetched by cutting out its scheme and host and testing those.
 * allowed rests on parse and isLoopback, and allowedRedirect puts the target through allowed after
 * comparing both schemes. A refusal gives its reason through the optional why, and nothing is kept
 * between calls.
 */
#include "platform/net/UrlPolicy.h"

#include <algorithm>
#include <cctype>

namespace net {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values, so bytes above 127 have to go in as unsigned char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Returns false so that a refusal is a single return statement, whether or not the caller wants
// the reason.
bool fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

}  // namespace

// Writes to out only after every test has passed, so a false result leaves it as it was. An empty
// host still passes here; allowed turns it down. A host written Example.com:8443 comes out as
// example.com.
bool UrlPolicy::parse(std::string_view url, ParsedUrl& out) {
    auto colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string_view scheme = url.substr(0, colon);
    // This also catches a separator found further on, as in a query, since the text before it then
    // holds a '?' or '/'.
    if (!std::all_of(scheme.begin(), scheme.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }))
        return false;
    std::string_view rest = url.substr(colon + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Credentials in an address are never ours to send, and '@' tricks hide the real host.
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view host;
    // An IPv6 address has colons of its own, so it ends at the bracket and not at the first colon:
    // [::1]:8080 gives ::1.
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(1, close - 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;  // no spaces or control characters anywhere
    out.scheme = lower(scheme);
    out.host = lower(host);
    return true;
}

// Expects the host as parse leaves it, in lower case and without brackets.
bool UrlPolicy::isLoopback(std::string_view host) {
    if (host == "localhost" || host == "::1") return true;
    // 127.x.y.z written as a dotted address, not a name that merely begins with "127."
    if (!host.starts_with("127.")) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    // 127.1 fails on the count of dots. 127.0.0. and 127..0.1 do have three, and the other two
    // tests reject them.
    return dots == 3 && !host.ends_with(".") && host.find("..") == std::string_view::npos;
}

bool UrlPolicy::allowed(std::string_view url, std::string* why) {
    ParsedUrl parsed;
    if (!parse(url, parsed)) return fail(why, "'" + std::string(url) + "' is not a web address");
    if (parsed.host.empty()) return fail(why, "'" + std::string(url) + "' names no host");
    if (parsed.scheme == "https") return true;
    if (parsed.scheme == "http" && isLoopback(parsed.host)) return true;
    if (parsed.scheme == "http") return fail(why, "'" + std::string(url) + "': plain http only to this machine");
    return fail(why, "'" + std::string(url) + "': only https addresses are fetched");
}

bool UrlPolicy::allowedRedirect(std::string_view from, std::string_view to, std::string* why) {
    ParsedUrl a, b;
    if (!parse(from, a) || !parse(to, b))
        return fail(why, "redirect to '" + std::string(to) + "' is not a web address");
    if (a.scheme != b.scheme)
        return fail(why, "redirect from " + a.scheme + " to '" + std::string(to) + "' changes the scheme");
    std::string reason;
    // The same scheme is not enough: a redirect from http to http must still stay on loopback.
    if (!allowed(to, &reason)) return fail(why, "redirect refused: " + reason);
    return true;
}

}  // namespace net
