// What one frame pays to move web requests on: four requests to a loopback server that answers
// slowly, so all four stay running while the poll is timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/net/WebClient.h"
#include "support/LoopbackServer.h"

namespace {

void BM_PollFourRunningRequests(benchmark::State& state) {
    LoopbackServer server;
    server.http().Get("/slow", [&server](const httplib::Request&, httplib::Response& res) {
        server.pause(std::chrono::minutes(5));
        res.set_content("late", "text/plain");
    });
    server.start();
    net::WebClient client;
    std::vector<std::shared_ptr<net::WebRequest>> requests;
    for (int i = 0; i < 4; ++i) requests.push_back(client.getText(server.url("/slow")));
    for (int i = 0; i < 50; ++i) client.poll();  // connected and waiting
    for (auto _ : state) client.poll();
    state.counters["running"] = client.running();
}
BENCHMARK(BM_PollFourRunningRequests)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
