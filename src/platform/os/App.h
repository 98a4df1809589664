#pragma once
// The app as the operating system sees it: its package identifier, its pages in the store and
// on the web (from AppSettings), and quitting.
//
//   os::App::configure(settings);          // once the settings file is read
//   os::App::openStorePage();              // this app's page: storeAppPage?id=<package id>
//   os::App::openMakerListing();
//   os::App::openPrivacyPolicy();
//   os::App::quit();                       // the running engine ends after this frame
//
// Until configure() is called there are no addresses: the open calls log and return false.
#include <string>

#include "platform/os/AppSettings.h"

namespace os {

class App {
public:
    static void configure(AppSettings settings);
    static bool isConfigured();
    static const AppSettings& settings();

    static const std::string& packageIdentifier();
    // The store's details page of this app; empty until configured.
    static std::string storePageOfThisApp();

    static bool openStorePage();
    static bool openMakerListing();
    static bool openPrivacyPolicy();

    // Asks the running engine to stop (a no-op without one); quitRequested() tells it happened.
    static void quit();
    static bool quitRequested();
    static void resetQuit();
};

}  // namespace os
