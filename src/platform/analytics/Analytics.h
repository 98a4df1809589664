#pragma once
// The analytics service as the game sees it: named events with a few parameters, user
// properties, and the service's session settings. The shipped service is EventLog.
//
//   analytics::Analytics& service = eventLog;
//   service.setCollectionEnabled(true);
//   service.logEvent("Start_Level_07");
//   service.logEvent("Level", {{"score", 120}});
//
// Device addresses are collected only after setDeviceIdCollection(true) (the player's permission).
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace analytics {

using ParamValue = std::variant<long long, double, std::string>;
using Params = std::vector<std::pair<std::string, ParamValue>>;

class Analytics {
public:
    // The service's predefined names.
    static constexpr const char* kLoginEvent = "login";
    static constexpr const char* kSignUpMethodProperty = "sign_up_method";

    virtual ~Analytics() = default;
    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual void setUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void setMinimumSessionDuration(double seconds) = 0;
    virtual void setSessionTimeout(double seconds) = 0;
    virtual void setDeviceIdCollection(bool allowed) = 0;
    virtual void logEvent(std::string_view name, const Params& params = {}) = 0;
};

}  // namespace analytics
