/*
 * Checks which addresses may leave the app and how they are handed to the system's launcher. In
 * Record mode accepted addresses are only listed, which lets the policy tests compare them
 * exactly. In Launch mode a small probe program takes the launcher's place and writes its
 * arguments to a file that the test reads back. Launches run on their own, so a test must call
 * waitForLaunches before it looks at that file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os/UrlOpener.h"

namespace {

namespace fs = std::filesystem;
using os::UrlOpener;

// UrlOpener is configured through statics, so SetUp sets mode, store scheme and launcher afresh
// for each test. The probe learns where to write from an environment variable that it inherits
// from this process.
class UrlOpenerTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time out of each
        // other's directory.
        dir = fs::temp_directory_path() / ("sniper-os-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        UrlOpener::setMode(UrlOpener::Mode::Record);
        UrlOpener::setStoreScheme("market");
        UrlOpener::setLauncher(OS_ARGV_PROBE);
        UrlOpener::clearRequests();
        ::setenv("OS_PROBE_OUT", (dir / "argv.txt").c_str(), 1);
    }
    void TearDown() override {
        // Waits first, since a probe that is still running could write into the directory while it
        // is being removed.
        UrlOpener::waitForLaunches();
        UrlOpener::setMode(UrlOpener::Mode::Record);
        fs::remove_all(dir);
    }
    // The first line is the argument count, then one line follows per argument. If the probe never
    // ran there is no file and the result is empty.
    std::vector<std::string> probeArguments() const {
        std::ifstream in(dir / "argv.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

struct AddressCase {
    std::string address;
    bool allowed;
};

TEST_F(UrlOpenerTest, OnlyWebAndStoreAddressesAreOpened) {
    // The last entry puts kMaxLength characters behind a 20 character prefix, so it is too long by
    // 20 although each of its characters is legal.
    const std::vector<AddressCase> cases{
        {"https://example.com/sniper/privacy", true},
        {"http://example.com", true},
        {"HTTPS://example.com/a?b=c&d=e#f", true},
        {"market://details?id=com.example.sniper", true},
        {"file:///etc/passwd", false},
        {"javascript://alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"data://text/plain,hi", false},
        {"example.com/page", false},
        {"https://", false},
        {"https:///path-only", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nsecond-line", false},
        {"https://ex\xc3\xa4mple.com", false},
        {"-https://example.com", false},
        {"", false},
        {"https://example.com/" + std::string(UrlOpener::kMaxLength, 'a'), false},
    };
    // isAllowed and open must agree on each address. Messages are cut to 60 characters because of
    // the overlong entry.
    for (const AddressCase& c : cases) {
        EXPECT_EQ(UrlOpener::isAllowed(c.address), c.allowed) << c.address.substr(0, 60);
        EXPECT_EQ(UrlOpener::open(c.address), c.allowed) << c.address.substr(0, 60);
    }
    // Refused addresses must leave no trace: the record holds just the accepted ones, in the order
    // they were opened.
    std::vector<std::string> expected;
    for (const AddressCase& c : cases)
        if (c.allowed) expected.push_back(c.address);
    EXPECT_EQ(UrlOpener::requests(), expected);
}

TEST_F(UrlOpenerTest, StoreSchemeIsOnlyAcceptedWhenConfigured) {
    UrlOpener::setStoreScheme("");
    EXPECT_FALSE(UrlOpener::isAllowed("market://details?id=com.example.sniper"));
    // refusal returns the reason, and an empty text means accepted. It judges by the scheme passed
    // to it, so "market" is accepted here although the configured scheme is empty.
    EXPECT_TRUE(UrlOpener::refusal("market://details?id=x", "market").empty());
    EXPECT_FALSE(UrlOpener::refusal("market://details?id=x", "").empty());
}

TEST_F(UrlOpenerTest, OnlyAStoreAppsSchemeCanBeTheStoreScheme) {
    const char* const addresses[] = {"file://localhost/etc/passwd", "javascript://x/%0aalert(1)",
                                     "intent://x#Intent;end", "data://x/,hi"};
    // Configuring one of these as the store scheme must not open the door to it. "http+x" shows
    // that merely beginning with a web scheme is not enough either.
    for (const char* scheme : {"file", "javascript", "intent", "data", "http+x"}) {
        UrlOpener::setStoreScheme(scheme);
        for (const char* address : addresses) {
            EXPECT_FALSE(UrlOpener::isAllowed(address)) << scheme << ": " << address;
            EXPECT_FALSE(UrlOpener::refusal(address, scheme).empty()) << scheme << ": " << address;
        }
    }
    EXPECT_TRUE(UrlOpener::requests().empty());
    // A different store's scheme works, so the rule is not tied to "market".
    UrlOpener::setStoreScheme("amzn");
    EXPECT_TRUE(UrlOpener::isAllowed("amzn://apps/android?p=com.example.sniper"));
}

TEST_F(UrlOpenerTest, RecordModeStartsNothing) {
    ASSERT_TRUE(UrlOpener::open("https://example.com/x"));
    EXPECT_TRUE(UrlOpener::waitForLaunches());
    // The probe creates this file whenever it runs, so its absence shows that nothing was started.
    EXPECT_FALSE(fs::exists(dir / "argv.txt"));
    EXPECT_EQ(UrlOpener::requests().size(), 1u);
}

TEST_F(UrlOpenerTest, LaunchPassesTheAddressAsOneArgumentWithoutAShell) {
    UrlOpener::setMode(UrlOpener::Mode::Launch);
    // A shell would create this file by running the touch command inside the address. ${IFS}
    // stands in for the space, which an address may not contain.
    const fs::path marker = dir / "pwned";
    // Characters a shell would act on; all of them are legal in an address.
    const std::string address =
        "https://example.com/a?x=1&y=$(touch${IFS}" + marker.string() + ");z='q'|`id`>out;w=\"v\"";
    ASSERT_TRUE(UrlOpener::isAllowed(address));
    ASSERT_TRUE(UrlOpener::open(address));
    ASSERT_TRUE(UrlOpener::waitForLaunches());
    // A count of 1 followed by the unchanged address shows that nothing was split, expanded or
    // unquoted on the way.
    EXPECT_EQ(probeArguments(), (std::vector<std::string>{"1", address}));
    EXPECT_FALSE(fs::exists(marker));
    // The ">out" in the address would make a shell create this file in the working directory.
    EXPECT_FALSE(fs::exists(fs::current_path() / "out"));
}

TEST_F(UrlOpenerTest, AMissingLauncherFailsTheOpen) {
    UrlOpener::setMode(UrlOpener::Mode::Launch);
    UrlOpener::setLauncher((dir / "no-such-program").string());
    // The failure has to come back from open itself, so the caller learns of it without waiting
    // for launches.
    EXPECT_FALSE(UrlOpener::open("https://example.com"));
}

}  // namespace
