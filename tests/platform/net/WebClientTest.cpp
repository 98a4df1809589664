// Real libcurl against real HTTP servers on loopback, each answering the way a hostile or broken
// server would. Every request must end, within its bound, with an error that says why.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/UrlPolicy.h"
#include "platform/net/WebClient.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Small enough that the failing cases end in about a second. The expected error texts quote these
// numbers ("larger than 4096 bytes", "more than 2 redirects"), so changing a limit here means
// changing those texts too.
constexpr net::RequestLimits kTight{
    .connectTimeoutMs = 1000, .totalTimeoutMs = 1000, .maxBytes = 4096, .maxRedirects = 2};

class WebClientTest : public ::testing::Test {
protected:
    // Routes are registered before start(), because the server reads its route table while it
    // answers requests.
    void SetUp() override {
        auto& http = server.http();
        http.Get("/hello",
                 [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        // The 30 s pause outlasts both kTight's 1 s total and the 20 s guard in runToEnd, so a
        // request with tight limits can only end through its own timeout.
        http.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            server.pause(30s);
            res.set_content("late", "text/plain");
        });
        // Announces 100 bytes but waits a second before each one, so the whole body would take
        // about 100 s. Returning false when the pause is cut short ends the response instead of
        // holding the handler.
        http.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100, "text/plain", [this](size_t offset, size_t, httplib::DataSink& sink) {
                if (!server.pause(1s)) return false;
                sink.write("x", 1);
                return offset + 1 <= 100;
            });
        });
        // One byte over the limit, 4097 against 4096, sent with a Content-Length.
        http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kTight.maxBytes + 1, 'b'), "text/plain");
        });
        // Chunked, so no length is announced and the limit has to be noticed from what arrives:
        // four pieces make exactly 4096 bytes and the fifth goes over. The stopping() check lets
        // the handler finish when the server shuts down.
        http.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                if (server.stopping()) return false;
                std::string piece(1024, 'e');
                sink.write(piece.data(), piece.size());
                return true;
            });
        });
        http.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        http.Get("/to-file",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        // The scheme stays http here, so unlike /to-file this redirect can only be refused because
        // of its host.
        http.Get("/to-other-host", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://example.com/data.xml");
        });
        http.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        http.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // Two pieces of 1000 bytes out of an announced 2000, with 300 ms between them, which
        // leaves a client polling every 2 ms plenty of time to see the progress stand at one half.
        http.Get("/halves", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(2000, "text/plain", [this](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0 && !server.pause(300ms)) return false;
                std::string half(1000, 'h');
                sink.write(half.data(), half.size());
                return true;
            });
        });
        server.start();
    }

    // Polls as the frame loop would until the request ends; how long that took.
    Clock::duration runToEnd(const std::shared_ptr<net::WebRequest>& request) {
        auto began = Clock::now();
        // The 20 s guard turns a request that never ends into a failed expectation in the caller
        // instead of a hung test run. The caller must therefore still check how the request ended.
        while (!request->isDone() && Clock::now() - began < 20s) {
            client.poll();
            std::this_thread::sleep_for(2ms);
        }
        return Clock::now() - began;
    }

    // Declared before the client so that it is destroyed after it: the client lets go of its
    // transfers while the server still exists.
    LoopbackServer server;
    net::WebClient client;
};

TEST_F(WebClientTest, APlainAnswerArrivesWhole) {
    auto request = client.getText(server.url("/hello"), kTight);
    runToEnd(request);
    ASSERT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->text(), "hello");
    EXPECT_EQ(request->httpStatus(), 200);
    EXPECT_EQ(request->progress(), 1.f);
    EXPECT_EQ(client.running(), 0);
}

TEST_F(WebClientTest, HostileAnswersEndWithinTheirBoundAsFailures) {
    struct Case {
        const char* path;
        const char* errorMentions;
    };
    // Each route is paired with a part of the error it must produce, so a request that fails for
    // some other reason does not pass.
    const Case cases[] = {
        {"/stall", "timed out"},
        {"/trickle", "timed out"},
        {"/big", "larger than 4096 bytes"},
        {"/endless", "larger than 4096 bytes"},
        {"/missing", "HTTP 404"},
        {"/to-file", "changes the scheme"},
        {"/to-other-host", "plain http only to this machine"},
        {"/loop", "more than 2 redirects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = client.getText(server.url(c.path), kTight);
        auto took = runToEnd(request);
        ASSERT_TRUE(request->failed());
        EXPECT_NE(request->error().find(c.errorMentions), std::string::npos) << request->error();
        // Some of these answers deliver part of a body before they fail; none of it may be handed
        // out as text.
        EXPECT_TRUE(request->text().empty());
        // The total bound plus the slack of one poll and a busy test machine.
        EXPECT_LT(took, std::chrono::milliseconds(kTight.totalTimeoutMs) + 1500ms);
    }
}

TEST_F(WebClientTest, RequestsRunSideBySideWithoutBlockingThePoll) {
    auto slow = client.getText(server.url("/stall"), kTight);
    auto quick = client.getText(server.url("/hello"), kTight);
    // The quick answer has to arrive within the slow request's 1 s total, otherwise the check that
    // the slow one is still running would fail.
    runToEnd(quick);
    EXPECT_TRUE(quick->succeeded());
    EXPECT_FALSE(slow->isDone());
    // Times a single poll while the stalled transfer is still open, to show that polling does not
    // wait for data.
    auto began = Clock::now();
    client.poll();
    EXPECT_LT(Clock::now() - began, 200ms);
    runToEnd(slow);
    EXPECT_TRUE(slow->failed());
}

TEST_F(WebClientTest, ARedirectOnTheSameServerIsFollowed) {
    auto request = client.getText(server.url("/to-hello"), kTight);
    runToEnd(request);
    ASSERT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->text(), "hello");
}

TEST_F(WebClientTest, ProgressClimbsWithAKnownLength) {
    auto request = client.getBytes(server.url("/halves"));
    // Keeps the last progress strictly between 0 and 1. If no poll sees such a value it stays 0
    // and the comparison with 0.5 fails. The loop is written out here because runToEnd does not
    // sample progress.
    float seenBetween = 0.f;
    auto began = Clock::now();
    while (!request->isDone() && Clock::now() - began < 10s) {
        client.poll();
        if (request->progress() > 0.f && request->progress() < 1.f) seenBetween = request->progress();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(request->succeeded()) << request->error();
    EXPECT_NEAR(seenBetween, 0.5f, 0.01f);
    EXPECT_EQ(request->bytes().size(), 2000u);
}

TEST_F(WebClientTest, DroppingOrCancellingARequestEndsIt) {
    // No tight limits here: the requests must end because they were cancelled or dropped, not
    // because a one second total ran out.
    auto cancelled = client.getText(server.url("/stall"));
    // The returned pointer dies at the end of this statement. The client must not keep the
    // transfer alive on its own, which the running() count of 0 below confirms.
    client.getText(server.url("/stall"));  // nobody keeps it
    client.poll();
    cancelled->cancel();
    client.poll();
    EXPECT_TRUE(cancelled->failed());
    EXPECT_EQ(client.running(), 0);
}

TEST(WebRequestLimits, ACallerMayTightenButNotLoosenTheDefaults) {
    auto d = net::RequestLimits::defaults();
    // Every value asked for is above its default, so the defaults must come back; the kTight
    // values further down are below them and must win.
    auto loose = d.tightenedBy({.connectTimeoutMs = d.connectTimeoutMs * 10,
                                .totalTimeoutMs = d.totalTimeoutMs * 10,
                                .maxBytes = d.maxBytes * 10,
                                .maxRedirects = d.maxRedirects + 5});
    EXPECT_EQ(loose.totalTimeoutMs, d.totalTimeoutMs);
    EXPECT_EQ(loose.maxBytes, d.maxBytes);
    EXPECT_EQ(loose.maxRedirects, d.maxRedirects);
    auto tight = d.tightenedBy(kTight);
    EXPECT_EQ(tight.totalTimeoutMs, 1000);
    EXPECT_EQ(tight.maxBytes, 4096u);
}

TEST(UrlPolicy, HttpsAnywherePlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The refused http entries include a host that merely begins with the loopback address and one
    // with two @ signs that ends in it, so the host has to be parsed, not searched for. The
    // upper-case entry shows that letter case does not matter.
    const Case cases[] = {
        {"https://data.example.com/levels.xml", true},
        {"http://127.0.0.1:8080/a.xml", true},
        {"http://localhost/a.xml", true},
        {"http://[::1]:99/a.xml", true},
        {"http://example.com/a.xml", false},
        {"http://127.0.0.1.example.com/a.xml", false},
        {"http://user@example.com@127.0.0.1/a.xml", false},
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/a.xml", false},
        {"HTTPS://DATA.EXAMPLE.COM/x", true},
        {"https://", false},
        {"https://exa mple.com/x", false},
        {"levels.xml", false},
    };
    for (const Case& c : cases) EXPECT_EQ(net::UrlPolicy::allowed(c.url), c.allowed) << c.url;
}

TEST(UrlPolicy, ARefusedAddressFailsAtOnceWithoutTouchingTheNetwork) {
    net::WebClient client;
    // Checked without a single poll: the refusal is already in the request when getText returns.
    auto request = client.getText("http://example.com/a.xml");
    EXPECT_TRUE(request->failed());
    EXPECT_EQ(client.running(), 0);
}

}  // namespace
