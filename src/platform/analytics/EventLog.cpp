/*
 * Stamps each analytics event with a session number and time and appends it to a file as one JSON
 * line. logEvent writes the name to the text log first, then stops there unless collection is
 * enabled. Otherwise it updates the session state, builds the JSON object and passes the text to
 * append, which rotates a full file before writing.
 */
#include "platform/analytics/EventLog.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <fstream>
#include <system_error>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

namespace analytics {

namespace {

double wallClock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// An empty Clock is replaced by the wall clock here, because calling an empty std::function would
// throw at the first event.
EventLog::EventLog(std::filesystem::path file, Clock clock)
    : file_(std::move(file)), clock_(clock ? std::move(clock) : Clock(wallClock)) {}

void EventLog::setUserProperty(std::string_view name, std::string_view value) {
    userProperties_.insert_or_assign(std::string(name), std::string(value));
}

std::string EventLog::deviceAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::string found;
    for (ifaddrs* a = list; a && found.empty(); a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        if ((ntohl(in->sin_addr.s_addr) >> 24) == 127) continue;
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) found = text;
    }
    freeifaddrs(list);
    return found;
}

void EventLog::logEvent(std::string_view name, const Params& params) {
    spdlog::info("analytics event {}", name);
    if (!enabled_) return;
    const double now = clock_();
    // The initial lastEvent_ of -1 makes the first event open session 1. With the default 1800
    // seconds, a gap of exactly 1800 stays in the session and 1801 starts the next.
    if (lastEvent_ < 0.0 || now - lastEvent_ > sessionTimeout_) ++session_;
    lastEvent_ = now;

    nlohmann::json line = {{"event", name}, {"params", nlohmann::json::object()}, {"session", session_}, {"time", now}};
    for (const auto& [key, value] : params) std::visit([&](const auto& v) { line["params"][key] = v; }, value);
    if (!userProperties_.empty()) line["user"] = userProperties_;
    if (collectDeviceIds_)
        if (std::string address = deviceAddress(); !address.empty()) line["ip"] = address;
    // Names come from the game, but a broken UTF-8 text must not end the game.
    append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void EventLog::append(const std::string& line) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file_, ec);
    // A file that does not exist yet sets ec, which skips the rotation. The extra 1 counts the
    // newline written after the line.
    if (!ec && size + line.size() + 1 > kMaxFileBytes) {
        std::filesystem::path old = file_;
        old += ".1";
        std::filesystem::rename(file_, old, ec);
    }
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    if (!out && !warned_) {
        warned_ = true;
        spdlog::warn("analytics: cannot write {}; events go to the log only", file_.string());
    }
}

}  // namespace analytics
