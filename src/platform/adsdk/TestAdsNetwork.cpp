/*
 * Plays the part of an ads network inside the game, with timed waits for loads and placeholder
 * graphics for ads. Creating an ad adds a record and returns its id; a load starts that record's
 * timer, update runs it down, and finishLoad sets the outcome and tells the listener. Banners then
 * follow the caller's show and hide, while interstitials and videos share one overlay, one
 * countdown and showing_, the id of the ad that covers the game. While that is set, game time and
 * sound are stopped; closeShowingAd restores them and then calls the listeners. awake has to run
 * before the first banner is created, or that banner gets no graphics.
 */
#include "platform/adsdk/TestAdsNetwork.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace adsdk {

namespace {

constexpr ui::Color kPlaceholder{0.93f, 0.93f, 0.9f, 1.f};
constexpr ui::Color kPlaceholderText{0.25f, 0.3f, 0.35f, 1.f};
constexpr ui::Color kScreen{0.07f, 0.09f, 0.12f, 1.f};
constexpr ui::Color kCloseColour{0.85f, 0.2f, 0.2f, 1.f};

const char* formatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::RewardedVideo:
            return "rewarded video";
    }
    return "ad";
}

// Gives the point as fractions of the parent, with 0,0 at the bottom left. createBanner uses it as
// both anchor and pivot, so for BottomRight, {1, 0}, the banner's own lower right corner lies on
// the screen's. A value outside the enum falls through to the bottom centre.
core::Vec2 anchorOf(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top:
            return {0.5f, 1.f};
        case BannerPosition::Bottom:
            return {0.5f, 0.f};
        case BannerPosition::TopLeft:
            return {0.f, 1.f};
        case BannerPosition::TopRight:
            return {1.f, 1.f};
        case BannerPosition::BottomLeft:
            return {0.f, 0.f};
        case BannerPosition::BottomRight:
            return {1.f, 0.f};
    }
    return {0.5f, 0.f};
}

// The label fills its parent, so the parent's box decides where the text sits and how much room it
// has.
ui::Text* addText(core::Scene& scene, core::Transform& parent, const char* name, const std::string& text, int size,
                  ui::Color colour) {
    core::GameObject* object = ui::RectTransform::createObject(scene, name, &parent);
    ui::RectTransform::of(*object).stretch();
    auto* label = object->addComponent<ui::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = colour;
    label->alignment = ui::TextAnchor::MiddleCenter;
    return label;
}

}  // namespace

void TestAdsNetwork::awake() {
    buildCanvas();
}

// One overlay serves both full-screen formats: it is built once, kept inactive, and showFullScreen
// only changes its texts and the close button.
void TestAdsNetwork::buildCanvas() {
    core::Scene& scene = gameObject().scene();
    core::GameObject* root = ui::RectTransform::createObject(scene, "TestAdsCanvas", &gameObject().transform());
    canvas_ = root->addComponent<ui::Canvas>();
    canvas_->matchWidthOrHeight = 1.f;
    canvas_->sortOrder = kCanvasSortOrder;

    // Banners first, so a full-screen ad draws over them.
    core::GameObject* banners = ui::RectTransform::createObject(scene, "TestBanners", &root->transform());
    ui::RectTransform::of(*banners).stretch();
    banners_ = banners;

    core::GameObject* overlay = ui::RectTransform::createObject(scene, kOverlayName, &root->transform());
    ui::RectTransform::of(*overlay).stretch();
    overlay->addComponent<ui::Image>()->color = kScreen;  // takes every touch meant for the game
    overlay_ = overlay;

    core::GameObject* titleBox = ui::RectTransform::createObject(scene, "AdTitle", &overlay->transform());
    ui::RectTransform& titleRect = ui::RectTransform::of(*titleBox);
    titleRect.setAnchor({0.5f, 0.5f});
    titleRect.setSize({900.f, 120.f});
    titleRect.anchoredPosition = {0.f, 60.f};
    title_ = addText(scene, titleBox->transform(), "AdTitleText", "", 48, ui::Color::white());

    core::GameObject* countBox = ui::RectTransform::createObject(scene, "AdCountdown", &overlay->transform());
    ui::RectTransform& countRect = ui::RectTransform::of(*countBox);
    countRect.setAnchor({0.5f, 0.5f});
    countRect.setSize({900.f, 60.f});
    countRect.anchoredPosition = {0.f, -40.f};
    countdownText_ = addText(scene, countBox->transform(), "AdCountdownText", "", 30, {0.8f, 0.85f, 0.9f, 1.f});

    core::GameObject* close = ui::RectTransform::createObject(scene, kCloseButtonName, &overlay->transform());
    ui::RectTransform& closeRect = ui::RectTransform::of(*close);
    closeRect.setAnchor({1.f, 1.f});
    closeRect.pivot = {1.f, 1.f};
    closeRect.setSize({150.f, 70.f});
    closeRect.anchoredPosition = {-24.f, -24.f};
    close->addComponent<ui::Image>()->color = kCloseColour;
    closeButton_ = close->addComponent<ui::Button>();
    closeButton_->onClick.addListener(*this, [this] { closeShowingAd(); });
    addText(scene, close->transform(), "AdCloseText", "CLOSE", 28, ui::Color::white());

    overlay->setActive(false);
}

// The check on showing_ matters: with no ad up, the saved values are left from an earlier ad or
// were never set, and restoring them would overwrite what the game has chosen since.
void TestAdsNetwork::onDestroy() {
    // A game leaving mid-ad gets its time and sound back.
    if (showing_ != kNoAd) {
        core::Time::setTimeScale(savedTimeScale_);
        audio::AudioListener::setPaused(savedSoundPaused_);
        showing_ = kNoAd;
    }
}

void TestAdsNetwork::initialize(std::string_view appId) {
    appId_ = appId;
    spdlog::info("test ads: network ready for app {}", appId_);
}

// Returns the id and not the record, because a later add can move the records as the list grows.
// Nothing here removes a record, so an id stays usable once given out.
AdId TestAdsNetwork::add(AdFormat format, std::string_view unit) {
    Ad ad;
    ad.id = nextId_++;
    ad.format = format;
    ad.unit = unit;
    ads_.push_back(std::move(ad));
    return ads_.back().id;
}

AdId TestAdsNetwork::createBanner(std::string_view unitId, BannerSize size, BannerPosition position) {
    const AdId id = add(AdFormat::Banner, unitId);
    // The id was added a line ago, so find cannot return null here.
    Ad& ad = *find(id);
    ad.size = size;
    ad.position = position;
    // Without the canvas the banner still exists as a record that loads and reports to its
    // listener; it just has nothing to draw.
    if (banners_) {
        core::Scene& scene = gameObject().scene();
        core::GameObject* object =
            ui::RectTransform::createObject(scene, "TestBanner" + std::to_string(id), &banners_->transform());
        ui::RectTransform& rect = ui::RectTransform::of(*object);
        const core::Vec2 corner = anchorOf(position);
        rect.setAnchor(corner);
        rect.pivot = corner;
        rect.setSize({size.width * kUnitsPerDp, size.height * kUnitsPerDp});
        auto* image = object->addComponent<ui::Image>();
        image->color = kPlaceholder;
        addText(scene, object->transform(), "TestBannerText",
                "Test Ad " + std::to_string(size.width) + " x " + std::to_string(size.height), 26, kPlaceholderText);
        object->setActive(false);
        ad.placeholder = image;
    }
    return id;
}

AdId TestAdsNetwork::createInterstitial(std::string_view unitId) {
    return add(AdFormat::Interstitial, unitId);
}

AdId TestAdsNetwork::rewardedVideo() {
    // Made on the first call and shared by all later ones. The unit stays empty until
    // loadRewardedVideo names it.
    if (rewardedId_ == kNoAd) rewardedId_ = add(AdFormat::RewardedVideo, "");
    return rewardedId_;
}

// Unknown ids, kNoAd among them as long as no record carries it, give null, which the public calls
// treat as nothing to do. Use the pointer at once and don't keep it across a call that may add an
// ad.
TestAdsNetwork::Ad* TestAdsNetwork::find(AdId ad) {
    auto it = std::find_if(ads_.begin(), ads_.end(), [ad](const Ad& a) { return a.id == ad; });
    return it == ads_.end() ? nullptr : &*it;
}
const TestAdsNetwork::Ad* TestAdsNetwork::find(AdId ad) const {
    return const_cast<TestAdsNetwork*>(this)->find(ad);
}

// Loading again restarts the wait from the full time, even for an ad that is already loaded, and
// isLoaded is false until it ends.
void TestAdsNetwork::startLoad(Ad& ad, const AdRequest& request) {
    if (ad.id == showing_) return;  // a network does not reload the ad on screen
    ad.request = request;
    ad.state = State::Loading;
    ad.loadLeft = std::max(0.f, settings.loadSeconds);
    ++ad.loads;
}

void TestAdsNetwork::load(AdId id, const AdRequest& request) {
    if (Ad* ad = find(id)) startLoad(*ad, request);
}

void TestAdsNetwork::loadRewardedVideo(const AdRequest& request, std::string_view unitId) {
    Ad& ad = *find(rewardedVideo());
    // startLoad makes the same test, but too late for this method: the unit of the video on screen
    // would already have been replaced.
    if (rewardedId_ == showing_) return;
    ad.unit = unitId;
    startLoad(ad, request);
}

bool TestAdsNetwork::isLoaded(AdId id) const {
    const Ad* ad = find(id);
    return ad && ad->state == State::Loaded;
}

void TestAdsNetwork::setListener(AdId id, AdListener listener) {
    if (Ad* ad = find(id)) ad->listener = std::move(listener);
}

std::string TestAdsNetwork::unitOf(AdId id) const {
    const Ad* ad = find(id);
    return ad ? ad->unit : std::string();
}

// Null for an unknown id and for an ad that was never loaded. The pointer leads into the ad's
// record, so the next load changes what it shows.
const AdRequest* TestAdsNetwork::lastRequest(AdId id) const {
    const Ad* ad = find(id);
    return ad && ad->request ? &*ad->request : nullptr;
}

int TestAdsNetwork::loadsStarted(AdId id) const {
    const Ad* ad = find(id);
    return ad ? ad->loads : 0;
}

// An unknown id also answers Banner, so the result alone does not prove that the ad exists.
AdFormat TestAdsNetwork::formatOf(AdId id) const {
    const Ad* ad = find(id);
    return ad ? ad->format : AdFormat::Banner;
}

bool TestAdsNetwork::isBannerOnScreen(AdId id) const {
    const Ad* ad = find(id);
    return ad && ad->placeholder && ad->placeholder->gameObject().activeSelf();
}

void TestAdsNetwork::show(AdId id) {
    Ad* ad = find(id);
    if (!ad) return;
    if (ad->format == AdFormat::Banner) {
        // The wish is kept even if the banner is not loaded yet; finishLoad calls refreshBanner,
        // which then brings it up without a second show.
        ad->wantVisible = true;
        refreshBanner(*ad);
        return;
    }
    // A full-screen request that comes too early, or while another ad is up, is dropped and not
    // queued. The second test also keeps showFullScreen from saving the stopped clock of a running
    // ad as the game's own.
    if (ad->state != State::Loaded || showing_ != kNoAd) return;
    showFullScreen(*ad);
}

void TestAdsNetwork::hide(AdId id) {
    Ad* ad = find(id);
    if (!ad || ad->format != AdFormat::Banner) return;
    ad->wantVisible = false;
    refreshBanner(*ad);
}

void TestAdsNetwork::refreshBanner(Ad& ad) {
    if (ad.placeholder) ad.placeholder->gameObject().setActive(ad.wantVisible && ad.state == State::Loaded);
}

void TestAdsNetwork::finishLoad(Ad& ad) {
    if (settings.failLoads) {
        ad.state = State::Failed;
        spdlog::info("test ads: {} {} failed to load", formatName(ad.format), ad.unit);
        if (ad.listener.failedToLoad) ad.listener.failedToLoad("no fill");
        return;
    }
    // Set before the listener runs, so that a loaded callback can call show straight away and pass
    // its state test.
    ad.state = State::Loaded;
    if (ad.format == AdFormat::Banner) refreshBanner(ad);
    if (ad.listener.loaded) ad.listener.loaded();
}

void TestAdsNetwork::showFullScreen(Ad& ad) {
    showing_ = ad.id;
    // Shown once: the next turn needs a new load, as with a real network.
    ad.state = State::Idle;
    watchedToEnd_ = false;
    countdown_ = ad.format == AdFormat::RewardedVideo ? settings.rewardedSeconds : settings.interstitialSeconds;
    // No countdown value is ever -1, so the first refresh writes the text even if the previous ad
    // ended on the same number.
    shownSeconds_ = -1;
    savedTimeScale_ = core::Time::timeScale();
    savedSoundPaused_ = audio::AudioListener::paused();
    core::Time::setTimeScale(0.f);
    audio::AudioListener::setPaused(true);
    if (title_)
        title_->text = ad.format == AdFormat::RewardedVideo ? "Test Ad: rewarded video" : "Test Ad: interstitial";
    if (overlay_) overlay_->setActive(true);
    // An interstitial's close comes after its countdown; a video may be closed at any time, for nothing.
    if (closeButton_) closeButton_->gameObject().setActive(ad.format == AdFormat::RewardedVideo);
    refreshCountdownText();
    spdlog::info("test ads: showing {} {}", formatName(ad.format), ad.unit);
}

void TestAdsNetwork::refreshCountdownText() {
    const Ad* ad = find(showing_);
    if (!ad || !countdownText_) return;
    // Rounded up, so 4.2 s left reads 5 and 0.3 s reads 1; 0 appears only when the countdown is
    // over, which is when the text switches to its final form.
    const int seconds = static_cast<int>(std::ceil(std::max(0.f, countdown_)));
    if (seconds == shownSeconds_) return;  // the text changes once a second
    shownSeconds_ = seconds;
    if (ad->format == AdFormat::RewardedVideo)
        countdownText_->text =
            seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned: close the ad";
    else
        countdownText_->text = seconds > 0 ? "You can close the ad in " + std::to_string(seconds) + " s" : "";
}

void TestAdsNetwork::update() {
    // Unscaled time, because a full-screen ad sets the time scale to 0 and a scaled clock would
    // never finish its countdown. Loads go on behind the ad for the same reason.
    const float dt = core::Time::unscaledDeltaTime();
    for (Ad& ad : ads_) {
        if (ad.state != State::Loading) continue;
        ad.loadLeft -= dt;
        // Loads finish only here, never inside load itself. With loadSeconds at 0 the ad is ready
        // at the next pass of this loop, so a listener set right after load still hears of it.
        if (ad.loadLeft <= 0.f) finishLoad(ad);
    }
    if (showing_ == kNoAd) return;
    if (countdown_ > 0.f) {
        countdown_ -= dt;
        if (countdown_ <= 0.f) {
            // Clamping to 0 makes the outer test fail from the next frame on, so the end is
            // handled once. With 0.01 s left and a frame of 0.016 s, the countdown would otherwise
            // stay at -0.006.
            countdown_ = 0.f;
            watchedToEnd_ = true;
            // This is what lets an interstitial be closed; a video's button has been active from
            // the start.
            if (closeButton_) closeButton_->gameObject().setActive(true);
        }
    }
    refreshCountdownText();
}

void TestAdsNetwork::closeShowingAd() {
    Ad* ad = find(showing_);
    if (!ad) return;
    // Worked out before watchedToEnd_ is cleared below. A video closed with time still on the
    // countdown earns nothing, and an interstitial never does.
    const bool earned = ad->format == AdFormat::RewardedVideo && watchedToEnd_;
    // Cleared before the listeners run: startLoad refuses the ad that is showing and show refuses
    // a second one, so a closed callback could otherwise neither reload this ad nor open another.
    showing_ = kNoAd;
    watchedToEnd_ = false;
    if (overlay_) overlay_->setActive(false);
    // Also ahead of the listeners. If one shows another ad at once, showFullScreen saves the
    // current scale and sound again; were they still 0 and paused, closing that second ad would
    // leave the game stopped and silent.
    core::Time::setTimeScale(savedTimeScale_);
    audio::AudioListener::setPaused(savedSoundPaused_);
    spdlog::info("test ads: {} closed{}", formatName(ad->format), earned ? " after the reward" : "");
    // Listeners may load or show again, which can grow the list: copy them first.
    const AdListener listener = ad->listener;
    if (earned && listener.rewarded) listener.rewarded();
    if (listener.closed) listener.closed();
}

}  // namespace adsdk
