// The main menu's more-games strip over the real menu, its catalogue in the test's content copy
// and its icons served by a real HTTP server on loopback.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "app/AdsCommands.h"
#include "menu/LoadAssets.h"
#include "menu/MenuFixture.h"
#include "menu/MoreGameData.h"
#include "menu/MoreGamesList.h"
#include "menu/MoreGames_Loading.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/DownloadedPictures.h"
#include "platform/ui/SpriteTable.h"
#include "support/LoopbackServer.h"

namespace {

using menu::LoadAssets;
using menutest::SavedKeys;

// A 1 x 1 PNG.
const std::string kPng = [] {
    const unsigned char bytes[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                                   0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                                   0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
                                   0xda, 0x63, 0x64, 0x60, 0xf8, 0x5f, 0x0f, 0x00, 0x02, 0x87, 0x01, 0x80, 0xeb, 0x47,
                                   0xba, 0x92, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The length is passed along because the bytes contain zeros; built from the pointer alone,
    // the string would end at the first one.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}();

// Tests that need pictures write a catalogue with addresses from server.url, then open the menu
// and call waitForIcons. The catalogue goes in first, so that the menu finds it when it opens.
class MoreGamesTest : public menutest::MenuFixture {
protected:
    LoopbackServer server;

    void SetUp() override {
        MenuFixture::SetUp();
        server.http().set_keep_alive_max_count(1);  // no idle connection for the shutdown to wait on
        server.http().Get("/icon.png",
                          [](const httplib::Request&, httplib::Response& res) { res.set_content(kPng, "image/png"); });
        // This answers with success and a body that is no picture, so the menu has to refuse it by
        // what it contains and not by its status.
        server.http().Get("/page.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>not a picture</html>", "text/html");
        });
        server.http().Get("/gone.png", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.start();
        // The pictures are kept in static state that outlives a test, so they are cleared here;
        // otherwise one fetched by an earlier test could stand in for a download that failed.
        ui::DownloadedPictures::clear();
    }
    void writeCatalogue(const std::string& xml) {
        // The stream is a temporary: it closes at the end of this statement, so the text is on
        // disk before the menu is opened. Truncating lets a test write several catalogues in turn.
        std::ofstream(dir / "content" / "CustomData" / "MoreGames.xml", std::ios::trunc) << xml;
    }
    // The text is joined without XML escaping, so an address with an ampersand or an angle bracket
    // would spoil the catalogue.
    static std::string game(const std::string& icon, const std::string& link) {
        return "<Game><IconLink>" + icon + "</IconLink><PlayStoreLink>" + link + "</PlayStoreLink></Game>";
    }
    LoadAssets& strip() { return component<LoadAssets>("MainMenuCanvas"); }
    // The icons come in real time from the server's thread.
    void waitForIcons() {
        // Each round gives the menu a frame and the server a millisecond. After 5000 rounds the
        // loop simply gives up, and it is then the test's own checks that fail.
        for (int i = 0; i < 5000 && strip().busy(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        frames(2);
    }
    // Counts from 1, as openItem does, so n must be at least 1. A number past the end or an empty
    // slot counts as not shown.
    bool itemShown(int n) {
        const auto& items = strip().items;
        return n <= static_cast<int>(items.size()) && items[n - 1] && items[n - 1]->activeSelf();
    }
};

// Even items go to the right and odd ones to the left, one step of 200 further for each pair: item
// 5 is in the second pair, so it stands at -400.
TEST_F(MoreGamesTest, ItemsAlternateAboutTheCentre) {
    const std::pair<int, float> cases[] = {{1, 0.f}, {2, 200.f}, {3, -200.f}, {4, 400.f}, {5, -400.f}};
    for (const auto& [n, x] : cases) EXPECT_FLOAT_EQ(LoadAssets::itemOffset(n), x) << "item " << n;
}

TEST_F(MoreGamesTest, IconsThatArriveShowTheirGameAndATapOpensItsStorePage) {
    const std::string store = "https://play.google.com/store/apps/details?id=com.ourstudio.";
    writeCatalogue("<MoreGames><version>2</version><FeaturedGame_Android><PlayStoreLink>" + store +
                   "featured</PlayStoreLink><IconLink>" + server.url("/icon.png") +
                   "</IconLink></FeaturedGame_Android><Android>" + game(server.url("/icon.png"), store + "one") +
                   game(server.url("/gone.png"), store + "two") + game(server.url("/icon.png"), store + "three") +
                   "</Android></MoreGames>");
    returningPlayer(0);
    openMenu(0.1f);
    waitForIcons();
    EXPECT_EQ(strip().counter, 3) << "the featured icon and two of the three";
    EXPECT_TRUE(itemShown(1));
    EXPECT_FALSE(itemShown(2)) << "an icon that failed leaves its game out";
    EXPECT_TRUE(itemShown(3));
    EXPECT_EQ(strip().Tex[0], "moregames:0");
    // Tex counts the listed games from 0 and leaves the featured one out: slot 1 belongs to item
    // 2, whose icon was answered with 404.
    EXPECT_TRUE(strip().Tex[1].empty());
    EXPECT_TRUE(strip().featureCard->activeSelf());
    EXPECT_EQ(SavedKeys::PlayStoreLink.get(), store + "featured");
    // Item 3 keeps its own place although item 2 is hidden; the strip does not close the gap.
    EXPECT_FLOAT_EQ(ui::RectTransform::of(*strip().items[2]).anchoredPosition.x, -200.f);

    runFor(2.1f);  // the main panel is up
    // The request record is static, so it is emptied just before the taps and then holds their
    // links alone, in the order of the taps.
    os::UrlOpener::clearRequests();
    run("press FeaturedGame");
    strip().openItem(3);
    strip().openItem(2);  // hidden, but its link stands: a tap from a script would still open it
    strip().openItem(7);  // no such game: nothing
    EXPECT_EQ(os::UrlOpener::requests(),
              (std::vector<std::string>{store + "featured", store + "three", store + "two"}));
}

TEST_F(MoreGamesTest, WhatTheCatalogueMayNotDoIsLeftOut) {
    std::string games;
    games += game(server.url("/icon.png"), "javascript:alert(1)");                    // not a store or web page
    games += game("file:///etc/passwd", "https://play.google.com/store/apps/x");      // not fetched from a file
    games += game(server.url("/page.html"), "https://play.google.com/store/apps/y");  // not a PNG
    games += game(server.url("/icon.png"), "https://play.google.com/store/apps/z");
    games += game(server.url("/icon.png"), "https://play.google.com/store/apps/beyond-the-cap");
    writeCatalogue("<MoreGames><version>1</version><Android>" + games + "</Android></MoreGames>");
    returningPlayer(0);
    openMenu(0.1f);
    waitForIcons();
    // An ASSERT, because the lines below index into these lists. Five games were written, one more
    // than the strip is meant to take.
    ASSERT_EQ(strip().OpenURL.size(), static_cast<std::size_t>(LoadAssets::kMaxGames));
    // A refused address is blanked and its game keeps its slot, so the numbering of the others
    // does not shift. OpenURL holds the store links and URL the icon addresses.
    EXPECT_TRUE(strip().OpenURL[0].empty());
    EXPECT_TRUE(strip().URL[1].empty());
    // The icon of item 1 can be fetched, but without a link to open the item stays hidden.
    EXPECT_FALSE(itemShown(1));
    EXPECT_FALSE(itemShown(2));
    EXPECT_FALSE(itemShown(3)) << "a page that is no picture shows nothing";
    EXPECT_FALSE(strip().featureCard->activeSelf()) << "no featured game in this catalogue";
}

TEST_F(MoreGamesTest, ABrokenOrMissingCatalogueShowsNothingAndTheMenuWorks) {
    // In turn: XML that breaks off, a well-formed document with another root, and an empty file.
    for (const char* xml : {"<MoreGames><Android><Game>", "<Other/>", ""}) {
        SCOPED_TRACE(xml);
        writeCatalogue(xml);
        returningPlayer(0);
        openMenu(2.1f);
        EXPECT_TRUE(strip().items.empty());
        EXPECT_FALSE(strip().featureCard->activeSelf());
        EXPECT_EQ(state()["panel"], "main");
    }
}

}  // namespace

namespace {

using menu::MoreGameData;

// A PNG's signature and header for a picture of the given size: all the checks before the
// renderer read.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    // In a PNG the width and height fill bytes 16 to 23, so the first 16 bytes are kept and the
    // rest is taken up again at 24. The checksum and the image data remain those of the small
    // picture, so the result serves for size checks and not for drawing.
    std::string bytes = kPng.substr(0, 16);
    // Each number is written with its highest byte first, as PNG wants it: 400 becomes 00 00 01
    // 90.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
    return bytes + kPng.substr(24);
}

TEST(MoreGameDataChoice, TheCardAvoidsTheGameThatIsThisOneButTakesItAfterThirtyOneTries) {
    // "abc" and "xbcdef" share 2 although their first letters differ, so the count is not the
    // length of a common beginning.
    const std::pair<std::pair<const char*, const char*>, int> letters[] = {
        {{"Sniper", "Sniper"}, 6}, {{"Sniper", "Snipe"}, 5}, {{"abc", "xbcdef"}, 2}, {{"", "Sniper"}, 0}};
    for (const auto& [names, shared] : letters)
        EXPECT_EQ(MoreGameData::sharedLetters(names.first, names.second), shared) << names.first << "/" << names.second;

    core::Engine engine;
    // A fixed seed makes the random choices below the same on every run.
    core::Random::seed(7);
    auto* data = engine.activeScene().createObject("Games")->addComponent<MoreGameData>();
    data->productName = "Sniper: Agent Missions";
    // The names, the icons and ElementLength must agree in length, so they are set together. Any
    // text that is not empty stands for an icon that arrived.
    const auto games = [&](std::vector<std::string> names) {
        data->GameName = names;
        data->Icons.assign(names.size(), "icon");
        data->ElementLength = static_cast<int>(names.size());
    };
    // The one game resembles productName, so the tries are used up before it is accepted; the
    // counter then stands at its limit.
    games({"Sniper: Agent Missions 2"});
    data->SetGameIndex();
    EXPECT_EQ(data->gameIndex, 0) << "the only game stands";
    EXPECT_EQ(data->gameRandomCount, MoreGameData::kChoiceAttempts);

    games({"Sniper: Agent Missions", "Harbour Run", "Sniper: Agent Missions HD"});
    data->Icons[2].clear();  // its icon never came: never chosen
    // One draw could hit index 1 by luck, so the choice is repeated.
    for (int i = 0; i < 20; ++i) {
        data->SetGameIndex();
        EXPECT_EQ(data->gameIndex, 1);
    }

    games({"A", "B"});
    data->Icons.assign(2, "");
    // The index starts out valid, so a choice left over from before cannot pass for a new one.
    data->gameIndex = 0;
    data->SetGameIndex();
    EXPECT_FALSE(data->IsReady()) << "no icon arrived: nothing to choose";
}

class MoreGamesScreensTest : public MoreGamesTest {
protected:
    void SetUp() override {
        MoreGamesTest::SetUp();
        server.http().Get("/big.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(pngHeader(400, 320), "image/png");
        });
        // The location lookup is pointed at a loopback port where no server of the test listens,
        // so the result does not hang on an outside service.
        patchContent("settings.json",
                     {{"ads", {{"testAds", {{"loadSeconds", 0.1}}}, {"geolocationUrl", "http://127.0.0.1:9/closed"}}}});
        scenes::AdsManagerPrefab::setEnabled(true);
        app::AdsCommands::install(console);
    }
    void TearDown() override {
        // The switch is static: left on, it would bring the ads manager into later tests. It is
        // turned back before the base class takes down the menu.
        scenes::AdsManagerPrefab::setEnabled(false);
        MoreGamesTest::TearDown();
    }
    // These entries name their icon GameIcon, where the strip's entries use IconLink. The rating
    // is passed as text so that a test can give one that is no number.
    static std::string actionGame(const std::string& name, const std::string& icon, const std::string& link,
                                  const std::string& rating) {
        return "<Game><GameIcon>" + icon + "</GameIcon><PlayStoreLink>" + link + "</PlayStoreLink><GameName>" + name +
               "</GameName><Rating>" + rating + "</Rating></Game>";
    }
    // Valid only once a menu has been opened, since Instance is dereferenced without a check.
    MoreGameData& games() { return *MoreGameData::Instance.get(); }
    void menuWithGames(const std::string& actionGames) {
        writeCatalogue("<MoreGames><version>1</version><Android><Action>" + actionGames +
                       "</Action></Android></MoreGames>");
        returningPlayer(0);
        SavedKeys::IPPermission.set("true");
        openMenu(0.1f);
        ASSERT_TRUE(MoreGameData::Instance);
        // Waits like waitForIcons, but on the downloads of MoreGameData, which are separate from
        // the strip's. The run afterwards brings up the main panel.
        for (int i = 0; i < 5000 && games().busy(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        runFor(2.1f);
    }
    // Gives null when no card is shown. It is looked up on each call, because a card can go and
    // another come within one test.
    menu::MoreGames_Loading* card() {
        core::GameObject* shown = games().tempInterstitial.get();
        return shown ? shown->getComponent<menu::MoreGames_Loading>() : nullptr;
    }
    const std::string store = "https://play.google.com/store/apps/details?id=com.ourstudio.";
};

TEST_F(MoreGamesScreensTest, TheListShowsThreeGamesWhoseIconsCameAndTheExitCardPromotesOne) {
    menuWithGames(actionGame("Alpha", server.url("/icon.png"), store + "alpha", "4.5") +
                  actionGame("Bravo", server.url("/big.png"), store + "bravo", "4.5") +
                  actionGame("Gone", server.url("/gone.png"), store + "gone", "4.5") +
                  actionGame("Sneaky", server.url("/icon.png"), "javascript:alert(1)", "4.5") +
                  actionGame("Delta", server.url("/icon.png"), store + "delta", "4.5"));
    // Unlike the strip, this list drops a refused game altogether, so Delta moves up to index 3.
    // Gone stays at index 2, as its icon fails only when it is fetched.
    EXPECT_EQ(games().GameName, (std::vector<std::string>{"Alpha", "Bravo", "Gone", "Delta"}))
        << "a game with a link that may not be opened is left out";

    // Icons are cut to 300 x 300 from their lower-left corner; a smaller one shows whole.
    EXPECT_EQ(ui::SpriteTable::nativeSize(games().Icons[1]), core::Vec2(300.f, 300.f));
    // The region is measured from the top: a picture 320 high cut to its lower 300 rows starts at
    // row 320 - 300 = 20.
    EXPECT_EQ(ui::DownloadedPictures::region(games().Icons[1]), (ui::DownloadedPictures::Region{0, 20, 300, 300}));
    EXPECT_EQ(ui::SpriteTable::nativeSize(games().Icons[0]), core::Vec2(1.f, 1.f));
    EXPECT_TRUE(games().Icons[2].empty());

    EXPECT_TRUE(active("MoreGamesListPanel"));
    for (const char* name : {"Alpha", "Bravo", "Delta"}) EXPECT_TRUE(active(name)) << name;
    os::UrlOpener::clearRequests();
    run("press Bravo");
    EXPECT_EQ(os::UrlOpener::requests(), (std::vector<std::string>{store + "bravo"}));

    run("press ExitButton");
    runFor(0.2f);
    ASSERT_NE(card(), nullptr) << "the bottom card: the menu's canvas does not carry the ads manager";
    EXPECT_EQ(games().tempInterstitial->name, "MoreGamesCardBottom");
    ASSERT_TRUE(card()->filled());
    EXPECT_TRUE(active("MoreGamesCardBottomBody"));
    // The choice is random, so the checks below compare with whichever game was picked. Every game
    // has the rating 4.5, which keeps the star check independent of it.
    const int chosen = games().gameIndex;
    EXPECT_NE(chosen, 2) << "the game whose icon failed is never promoted";
    EXPECT_EQ(text("MoreGamesCardBottomTitle"), games().GameName[chosen]);
    EXPECT_EQ(text("MoreGamesCardBottomAccount"), "Our Studio");
    EXPECT_FLOAT_EQ(card()->stars->fillAmount(), 0.9f) << "4.5 out of 5";
    os::UrlOpener::clearRequests();
    run("press MoreGamesCardBottomDownload");
    EXPECT_EQ(os::UrlOpener::requests(), (std::vector<std::string>{games().PlayStoreLink[chosen]}));
    run("press MoreGamesCardBottomExit");
    frames(2);
    EXPECT_FALSE(games().tempInterstitial);
    run("press ExitNoButton");
    EXPECT_EQ(state()["panel"], "main");

    // The banner: never over a card, else the bottom one filled like the card.
    run("moregames card on");
    run("moregames banner on");
    EXPECT_FALSE(games().tempBanner) << "no banner while a card is shown";
    run("moregames card off");
    run("moregames banner on");
    ASSERT_TRUE(games().tempBanner);
    EXPECT_EQ(games().tempBanner->name, "MoreGamesBannerBottom");
    runFor(0.2f);
    EXPECT_TRUE(active("MoreGamesBannerBottomBody"));
    // The index is read again, since the cards and the banner shown in between may have picked
    // another game.
    EXPECT_EQ(text("MoreGamesBannerBottomTitle"), games().GameName[games().gameIndex]);
}

TEST_F(MoreGamesScreensTest, WithoutIconsTheListAndTheCardStayAwayAndTheMenuWorks) {
    menuWithGames(actionGame("Alpha", server.url("/gone.png"), store + "alpha", "4") +
                  actionGame("Bravo", server.url("/page.html"), store + "bravo", "9") +
                  actionGame("Delta", "file:///etc/passwd", store + "delta", "x"));
    // Alpha and Bravo still count, because their addresses were allowed and only the downloads
    // failed.
    EXPECT_EQ(games().ElementLength, 2) << "a game whose icon may not be fetched is left out";
    EXPECT_FALSE(active("MoreGamesListPanel"));
    run("press ExitButton");
    runFor(0.2f);
    EXPECT_FALSE(games().tempInterstitial) << "nothing to promote: the card goes instead of waiting";
    run("press ExitNoButton");
    EXPECT_EQ(state()["panel"], "main");
}

TEST_F(MoreGamesScreensTest, AtMostTwelveGamesAreReadAndThreePicturesFetchedAtOnce) {
    // Atomic, because the server may run several handlers at the same time on its own threads.
    std::atomic<int> running = 0, most = 0;
    server.http().Get("/slow.png", [&](const httplib::Request&, httplib::Response& res) {
        const int now = ++running;
        // Raises the maximum without a lock: a failed exchange reloads seen, and the loop ends
        // once the value is stored or another thread has recorded one at least as high.
        for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
        }
        // Holding each request open makes the downloads overlap; quick answers could hide that too
        // many were started.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Counted down before the answer goes out. Otherwise the menu could start its next
        // download while this one was still counted, and the maximum would come out too high.
        --running;
        res.set_content(kPng, "image/png");
    });
    std::string many;
    for (int i = 0; i < MoreGameData::kMaxGames + 2; ++i)
        many += actionGame("Game" + std::to_string(i), server.url("/slow.png"), store + std::to_string(i), "3");
    menuWithGames(many);
    EXPECT_EQ(games().ElementLength, MoreGameData::kMaxGames);
    // Every game within the cap ends up with its icon, so the limit on downloads makes the others
    // wait and does not drop them.
    EXPECT_EQ(
        std::count_if(games().Icons.begin(), games().Icons.end(), [](const std::string& s) { return !s.empty(); }),
        MoreGameData::kMaxGames);
    // At most, not exactly: how far the requests overlap depends on timing.
    EXPECT_LE(most.load(), MoreGameData::kDownloadsAtOnce);
}

}  // namespace
