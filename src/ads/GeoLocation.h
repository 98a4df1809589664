#pragma once
// Reading the IP geolocation service's answer and the region where players are asked for consent.
//
//   if (auto code = GeoLocation::countryCodeOf(R"({"status":"success","countryCode":"DE"})"))
//       GeoLocation::isConsentRegion(*code);   // true
//
// The answer is parsed as JSON; its "countryCode" must be a text of two capital letters. The
// region holds the 32 codes the game asks in ("EL" and "UK" as listed) and "GR" and "GB", the
// codes geolocation services actually return for those two countries. Codes compare exactly.
#include <optional>
#include <string>
#include <string_view>

namespace ads {

class GeoLocation {
public:
    static std::optional<std::string> countryCodeOf(std::string_view body);
    static bool isConsentRegion(std::string_view countryCode);
};

}  // namespace ads
