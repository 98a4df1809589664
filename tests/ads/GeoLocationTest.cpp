#include <gtest/gtest.h>

#include "ads/GeoLocation.h"

namespace {

using ads::GeoLocation;

TEST(GeoLocationTest, TheCountryComesFromTheJsonFieldAndOnlyListedCodesAskForConsent) {
    struct Case {
        const char* body;
        const char* code;  // nullptr: no country in the answer
        bool asks;
    };
    const Case cases[] = {
        {R"({"status":"success","countryCode":"DE","country":"Germany"})", "DE", true},
        {R"({"countryCode":"GR"})", "GR", true},  // what services return for Greece ("EL" in the list)
        {R"({"countryCode":"GB"})", "GB", true},  // and for the United Kingdom ("UK")
        {R"({"countryCode":"US"})", "US", false},
        {R"({"countryCode":"de"})", nullptr, false},  // codes are capitals; "de" matches nothing
        {R"({"countryCode":"DEU"})", nullptr, false},
        {R"({"countryCode":7})", nullptr, false},
        {R"({"country":"Germany"})", nullptr, false},
        {R"({"countryCode":"D)", nullptr, false},  // cut off
        {"<html>rate limited</html>", nullptr, false},
        {"", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const auto code = GeoLocation::countryCodeOf(c.body);
        if (!c.code) {
            EXPECT_FALSE(code.has_value());
            continue;
        }
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, c.code);
        EXPECT_EQ(GeoLocation::isConsentRegion(*code), c.asks);
    }
    EXPECT_TRUE(GeoLocation::isConsentRegion("EL"));
    EXPECT_TRUE(GeoLocation::isConsentRegion("UK"));
    EXPECT_FALSE(GeoLocation::isConsentRegion("de"));
    EXPECT_FALSE(GeoLocation::isConsentRegion(""));
}

}  // namespace
