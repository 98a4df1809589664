/*
 * Checks a geolocation answer down to a two-letter country code, and tells whether a code belongs
 * to the consent region.
 */
#include "ads/GeoLocation.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

namespace ads {

namespace {

constexpr std::array<std::string_view, 34> kConsentRegion{
    "BE", "EL", "LT", "PT", "BG", "ES", "LU", "RO", "CZ", "FR", "HU", "SI", "DK", "HR", "MT", "SK", "DE",
    "IT", "NL", "FI", "EE", "CY", "AT", "SE", "IE", "LV", "PL", "UK", "CH", "NO", "IS", "LI", "GR", "GB"};

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

std::optional<std::string> GeoLocation::countryCodeOf(std::string_view body) {
    // With exceptions switched off, malformed text gives a discarded value, which the next line
    // turns into no code.
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) return std::nullopt;
    const auto field = answer.find("countryCode");
    if (field == answer.end() || !field->is_string()) return std::nullopt;
    const std::string& code = field->get_ref<const std::string&>();
    // The length is tested first so that both indexes are valid; "de" and "DEU" are refused.
    if (code.size() != 2 || !isCapital(code[0]) || !isCapital(code[1])) return std::nullopt;
    return code;
}

// An empty code, as before any lookup, is not in the region.
bool GeoLocation::isConsentRegion(std::string_view countryCode) {
    return std::find(kConsentRegion.begin(), kConsentRegion.end(), countryCode) != kConsentRegion.end();
}

}  // namespace ads
