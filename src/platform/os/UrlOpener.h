#pragma once
// Opens a web or store address in the system browser or store app. Only http, https and the
// store's own scheme are opened; anything else (file:, javascript:, intent:, relative text,
// addresses with spaces or control characters) is refused and logged.
//
//   if (!os::UrlOpener::open(address)) ...;                  // refused, or could not launch
//   os::UrlOpener::setMode(os::UrlOpener::Mode::Launch);     // the windowed desktop app
//   os::UrlOpener::requests();                               // what was asked for this run
//
// On Linux the launch is `xdg-open ADDRESS` through posix_spawn, with the address as one argv
// entry and no shell, so no character of an address can become a command. The default mode
// records the accepted requests and opens nothing: headless runs and tests never start a
// browser. Children are reaped on later calls (waitForLaunches() waits for all of them).
#include <string>
#include <string_view>
#include <vector>

namespace os {

class UrlOpener {
public:
    enum class Mode { Record, Launch };

    static bool open(std::string_view address);
    // Why an address is refused; empty when it would be opened.
    static std::string refusal(std::string_view address);
    // The same with another store scheme than the configured one.
    static std::string refusal(std::string_view address, std::string_view storeScheme);
    static bool isAllowed(std::string_view address) { return refusal(address).empty(); }

    static void setMode(Mode mode);
    static Mode mode();
    // The store app's scheme that is accepted besides http and https ("market"); empty for none.
    // Only a scheme of kStoreSchemes is taken: any other is refused and logged, so no setting can
    // widen the addresses opened to file:, javascript: or intent:.
    static void setStoreScheme(std::string scheme);
    static bool isStoreScheme(std::string_view scheme);
    // The program given the address; "xdg-open" (looked up in PATH) by default.
    static void setLauncher(std::string program);

    // Every accepted address of this run, in order, in both modes.
    static const std::vector<std::string>& requests();
    static void clearRequests();
    // Blocks until every launched program has ended; true when all of them exited with 0.
    static bool waitForLaunches();

    static constexpr std::size_t kMaxLength = 2048;
    // The store apps' own address schemes: Google Play, Amazon Appstore, Galaxy Store.
    static constexpr std::string_view kStoreSchemes[] = {"market", "amzn", "samsungapps"};
};

}  // namespace os
