/*
 * Runs the start-up refresh against a loopback server and checks what it leaves behind: the status
 * lines, the local file and the stored version. Each test registers its routes, starts the server,
 * builds a screen from file names and addresses, and ticks the engine until the scene "Next" is
 * active. The local copy and its version have to change together or not at all, and a file that
 * fails must not keep the refresh from moving on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

#include "RefreshFixture.h"

namespace startuptest {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::ElementsAre;

class DataRefreshTest : public RefreshFixture {};

TEST_F(DataRefreshTest, HostileOrBrokenAnswersKeepTheLocalCopyAndItsVersion) {
    auto& http = server.http();
    // The 30 s pause is far beyond the total timeout of 1000 ms. Like several bodies here, the
    // late one carries version 9, which is newer than the stored 2 and would be installed if it
    // were accepted.
    http.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
        server.pause(30s);
        res.set_content(levelsFile(9), "text/xml");
    });
    // Sends one byte a second towards a declared 200, so data keeps arriving and only a limit on
    // the total time ends the transfer early.
    http.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(200, "text/xml", [this](size_t offset, size_t, httplib::DataSink& sink) {
            if (!server.pause(1s)) return false;
            sink.write("<", 1);
            return offset + 1 <= 200;
        });
    });
    // The padding alone is 4096 bytes, exactly the limit, so the tags around it push the body
    // over.
    serve("/oversized", levelsFile(9, std::string(kTightLimits.maxBytes, ' ')));
    http.Get("/no-length", [this](const httplib::Request&, httplib::Response& res) {
        // A chunked answer declares no length, so its size can only be noticed while it arrives.
        // After the 41-byte opening, the eighth piece of 512 blanks brings it to 4137 bytes, past
        // the limit of 4096.
        res.set_chunked_content_provider("text/xml", [this](size_t offset, httplib::DataSink& sink) {
            if (server.stopping()) return false;
            std::string piece = offset == 0 ? "<PlayerLevels><version>9</version><table>" : std::string(512, ' ');
            sink.write(piece.data(), piece.size());
            return true;
        });
    });
    http.Get("/to-file",
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    http.Get("/to-other-host", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("http://example.com/PlayerLevels.xml");
    });
    // xp_0 is never closed. The transfer itself succeeds, so the expected status is a failed
    // update and not a connection problem.
    serve("/malformed", "<PlayerLevels><version>9</version><table><xp_0></table></PlayerLevels>");
    http.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
        const std::string whole = levelsFile(9);
        // Declares the full length but delivers half of it, so the missing bytes show up as a
        // failed transfer before the content matters.
        res.set_content_provider(whole.size(), "text/xml", [whole](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset > 0) return false;  // the connection drops half-way
            sink.write(whole.data(), whole.size() / 2);
            return true;
        });
    });
    // The search finds the version element's text, and the + 1 skips the ">" so that only the
    // digit 9 is replaced. Both calls build the same string, which keeps the position valid.
    serve("/not-a-number", levelsFile(9).replace(levelsFile(9).find(">9<") + 1, 1, "nine"));
    serve("/older", levelsFile(1));
    server.start();

    struct Case {
        const char* path;
        const char* status;
    };
    // Two outcomes are told apart: a transfer that does not complete asks the player to check the
    // connection, while a body that arrives whole but is malformed, unnumbered or older reports a
    // failed update.
    const Case cases[] = {
        {"/stall", "[1/1] Check your internet connection!"},
        {"/trickle", "[1/1] Check your internet connection!"},
        {"/oversized", "[1/1] Check your internet connection!"},
        {"/no-length", "[1/1] Check your internet connection!"},
        {"/to-file", "[1/1] Check your internet connection!"},
        {"/to-other-host", "[1/1] Check your internet connection!"},
        {"/malformed", "[1/1] Update failed"},
        {"/truncated", "[1/1] Check your internet connection!"},
        {"/not-a-number", "[1/1] Update failed"},
        {"/older", "[1/1] Update failed"},
    };
    const std::string good = levelsFile(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The previous case ended in "Next", and refresh() stops at once when that scene is
        // active, so scene 0 must be loaded again before the screen is created in it.
        engine.loadScene(0);
        files::TempFolder::writeBytes(data / "PlayerLevels.xml", good);
        prefs::PreferenceStore::instance().setInt("PlayerLevels_version", 2);
        Seen seen = refresh(screen({"PlayerLevels"}, {server.url(c.path)}));
        EXPECT_EQ(engine.activeScene().name(), "Next");  // the refresh went on to the next scene
        EXPECT_THAT(seen.status, Contains(std::string("[1/1] Checking Update... ")));
        EXPECT_EQ(seen.status.back(), c.status);
        // The limit is 1 s plus 2 s of slack, so waiting out the 30 s stall would fail here.
        EXPECT_LT(seen.took, std::chrono::milliseconds(kTightLimits.totalTimeoutMs) + 2s);
        EXPECT_EQ(localCopy(), good);
        EXPECT_EQ(storedVersion(), 2);
        // PlayerLevels.xml must be the only entry, so a partial download left in the folder is
        // caught.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 1) << "a stray file was left";
    }
}

TEST_F(DataRefreshTest, ANewerVersionReplacesTheCopyAndStoresItsVersion) {
    // Atomic because the handler counts on a server thread while the test reads the value.
    std::atomic<int> asked{0};
    const std::string newer = levelsFile(3, "<xp_0><xp_need>250</xp_need></xp_0>");
    server.http().Get("/levels.xml", [&](const httplib::Request&, httplib::Response& res) {
        ++asked;
        res.set_content(newer, "text/xml");
    });
    server.start();
    files::TempFolder::writeBytes(data / "PlayerLevels.xml", levelsFile(2));
    prefs::PreferenceStore::instance().setInt("PlayerLevels_version", 2);
    Seen seen = refresh(screen({"PlayerLevels"}, {server.url("/levels.xml")}));
    EXPECT_THAT(seen.status, ElementsAre("", "[1/1] Checking Update... ", "[1/1] Installing Update... ",
                                         "[1/1] Successfully Updated"));
    EXPECT_EQ(localCopy(), newer);
    EXPECT_EQ(storedVersion(), 3);
    EXPECT_EQ(asked, 2);  // the version check, then the update

    // The same version again is not fetched a second time.
    engine.loadScene(0);
    seen = refresh(screen({"PlayerLevels"}, {server.url("/levels.xml")}));
    EXPECT_EQ(seen.status.back(), "[1/1] Downloaded");
    // One request more than before: the version check alone.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(storedVersion(), 3);
}

TEST_F(DataRefreshTest, AFirstRunRemembersVersionOneThenDownloadsWhatIsMissing) {
    serve("/a.xml", levelsFile(5));
    server.start();
    auto* s = screen({"PlayerLevels"}, {server.url("/a.xml")});
    engine.tick(kFrame);  // created: the version is remembered before anything is fetched
    // The helper returns -99 for a missing key and the store was emptied in SetUp, so 1 must have
    // been written by the screen.
    EXPECT_EQ(storedVersion(), 1);
    EXPECT_FALSE(hasLocalCopy());
    Seen seen = refresh(s);
    EXPECT_THAT(seen.status, Contains(std::string("[1/1] Downloading necessary files...")));
    EXPECT_EQ(seen.status.back(), "[1/1] Downloaded Successfully");
    EXPECT_EQ(localCopy(), levelsFile(5));
    EXPECT_EQ(storedVersion(), 5);
}

TEST_F(DataRefreshTest, ThreeFilesRunOneAfterAnotherAndTheBarCountsThem) {
    for (const char* name : {"/one.xml", "/two.xml", "/three.xml"})
        server.http().Get(name, [this](const httplib::Request&, httplib::Response& res) {
            server.pause(100ms);  // long enough for each waiting line to show
            res.set_content(levelsFile(4), "text/xml");
        });
    server.start();
    Seen seen = refresh(
        screen({"One", "Two", "Three"}, {server.url("/one.xml"), server.url("/two.xml"), server.url("/three.xml")}));
    EXPECT_THAT(seen.status, Contains(std::string("[2/3] Downloading necessary files...")));
    // The fill is the file's position over the total, 1/3, 2/3, 3/3. The recorder takes its first
    // reading unconditionally, so the bar already stands at 1/3 when it first looks.
    EXPECT_THAT(seen.bar, ElementsAre(1.f / 3.f, 2.f / 3.f, 1.f)) << "the bar starts at its layout's value";
    for (const char* name : {"One", "Two", "Three"}) EXPECT_EQ(storedVersion(name), 4) << name;
}

TEST_F(DataRefreshTest, FilesWithoutAnAddressOrWithAnUnsafeNameFailAndTheRefreshGoesOn) {
    serve("/ok.xml", levelsFile(2));
    server.start();
    // Six names but five addresses, so the last has none. The first four have a working address
    // and can fail only because of their names; "Good" comes after them to show that the refresh
    // carries on.
    Seen seen = refresh(screen({"../Escape", "a/b", "/abs", "", "Good", "NoAddress"},
                               {server.url("/ok.xml"), server.url("/ok.xml"), server.url("/ok.xml"),
                                server.url("/ok.xml"), server.url("/ok.xml")}));
    EXPECT_EQ(engine.activeScene().name(), "Next");
    EXPECT_THAT(seen.status, Contains(std::string("[5/6] Downloaded Successfully")));
    EXPECT_EQ(seen.status.back(), "[6/6] Update failed");
    EXPECT_EQ(storedVersion("Good"), 2);
    EXPECT_TRUE(hasLocalCopy("Good"));
    // Joined to the data folder, "../Escape" would land in its parent.
    EXPECT_FALSE(std::filesystem::exists(data.path().parent_path() / "Escape.xml"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 1);
}

}  // namespace
}  // namespace startuptest
