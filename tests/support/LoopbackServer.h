#pragma once
// A real HTTP server on 127.0.0.1 for web tests, on a port of its own, serving from a thread
// until the test ends. Handlers that stall or trickle should loop on stopping(), so the server
// can shut down as soon as the test is over.
//
//   LoopbackServer server;
//   server.http().Get("/a.xml", [](const httplib::Request&, httplib::Response& res) {
//       res.set_content("<a/>", "text/xml");
//   });
//   server.start();
//   client.getText(server.url("/a.xml"));
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() {
        stopping_ = true;
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& http() { return server_; }

    void start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    bool stopping() const { return stopping_; }

    // Sleeps up to `d`, waking early when the server shuts down; false once it does.
    bool pause(std::chrono::milliseconds d) const {
        auto until = std::chrono::steady_clock::now() + d;
        while (!stopping_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return !stopping_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
};
