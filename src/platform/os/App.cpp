/*
 * Keeps the app's settings and quit flag in one process-wide state and opens the app's addresses
 * from it. configure() fills the settings and hands the store scheme to UrlOpener, through which
 * the open calls then go.
 */
#include "platform/os/App.h"

#include <spdlog/spdlog.h>

#include "platform/core/Engine.h"
#include "platform/os/UrlOpener.h"

namespace os {

namespace {

struct State {
    AppSettings settings;
    bool configured = false;
    bool quitRequested = false;
};

State& state() {
    static State s;
    return s;
}

bool openSetting(const std::string& address, const char* what) {
    if (!state().configured || address.empty()) {
        spdlog::warn("no {} address: the app settings are not loaded", what);
        return false;
    }
    return UrlOpener::open(address);
}

}  // namespace

void App::configure(AppSettings settings) {
    // Has to come before the move below, which empties or alters the strings in settings.
    UrlOpener::setStoreScheme(settings.storeScheme);
    state().settings = std::move(settings);
    state().configured = true;
}

bool App::isConfigured() {
    return state().configured;
}
const AppSettings& App::settings() {
    return state().settings;
}
const std::string& App::packageIdentifier() {
    return state().settings.packageId;
}

std::string App::storePageOfThisApp() {
    const AppSettings& s = state().settings;
    if (!state().configured) return {};
    // "/details" becomes "/details?id=com.example.game", while "/details?hl=en" already has a
    // query and becomes "/details?hl=en&id=com.example.game".
    const char joiner = s.storeAppPage.find('?') == std::string::npos ? '?' : '&';
    // The identifier is checked to be letters, digits, '_' and '.', so it needs no escaping.
    return s.storeAppPage + joiner + "id=" + s.packageId;
}

bool App::openStorePage() {
    return openSetting(storePageOfThisApp(), "store page");
}
bool App::openMakerListing() {
    return openSetting(state().settings.makerListing, "maker listing");
}
bool App::openPrivacyPolicy() {
    return openSetting(state().settings.privacyPolicy, "privacy policy");
}

void App::quit() {
    // Set even when no engine exists, so quitRequested() still reports it; it stays set until
    // resetQuit().
    state().quitRequested = true;
    if (core::Engine::exists()) core::Engine::current().requestQuit();
}

bool App::quitRequested() {
    return state().quitRequested;
}
void App::resetQuit() {
    state().quitRequested = false;
}

}  // namespace os
