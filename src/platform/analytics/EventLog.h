#pragma once
// The shipped analytics service: every event goes to the log and, as one JSON object a line, to a
// file (normally "analytics.jsonl" in the data folder):
//
//   {"event":"Start_Level_07","params":{},"session":1,"time":1798500000.25,"user":{"sign_up_method":"game"}}
//
// "ip" (the device's first non-loopback IPv4 address) is added only while device-id collection
// is allowed. A session ends after `sessionTimeout` seconds without events; the next event opens
// session n + 1. The file is kept under kMaxFileBytes by moving it to FILE.1 when full, so a long
// life of play never fills the phone. Writing problems are logged once and never stop the game.
//
//   analytics::EventLog log(dataFolder / "analytics.jsonl");
//   log.logEvent("GameExit");
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/analytics/Analytics.h"

namespace analytics {

class EventLog : public Analytics {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
    using Clock = std::function<double()>;  // seconds since the epoch

    explicit EventLog(std::filesystem::path file, Clock clock = {});

    void setCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    void setUserProperty(std::string_view name, std::string_view value) override;
    void setMinimumSessionDuration(double seconds) override { minimumSession_ = seconds; }
    void setSessionTimeout(double seconds) override { sessionTimeout_ = seconds; }
    void setDeviceIdCollection(bool allowed) override { collectDeviceIds_ = allowed; }
    void logEvent(std::string_view name, const Params& params = {}) override;

    const std::filesystem::path& file() const { return file_; }
    bool collectsDeviceIds() const { return collectDeviceIds_; }
    double minimumSessionDuration() const { return minimumSession_; }
    double sessionTimeout() const { return sessionTimeout_; }

    // The address reported with events when allowed; empty when the device has none.
    static std::string deviceAddress();

private:
    void append(const std::string& line);

    std::filesystem::path file_;
    Clock clock_;
    bool enabled_ = false;
    bool collectDeviceIds_ = false;
    double minimumSession_ = 10.0;
    double sessionTimeout_ = 30.0 * 60.0;
    double lastEvent_ = -1.0;
    int session_ = 0;
    bool warned_ = false;
    std::map<std::string, std::string, std::less<>> userProperties_;
};

}  // namespace analytics
