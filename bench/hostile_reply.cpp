// A hostile 30 MB leaderboard reply handled as the frame loop handles it: the reply handler of
// Leaderboard::getLeaders runs from Network::deliverReplies, parses the body and reads every
// leader. Half the text is a million and a half junk members at the root before the list, half
// the list itself (about 290 000 leaders). A reader that searched the root again for every value
// would take hours on it; the budget is 250 ms, a few frames' stall of a reply nobody sends on
// purpose.
#include "online/HttpTransport.h"
#include "online/Leaderboard.h"
#include "online/Network.h"
#include "persistence/Json.h"
#include "persistence/Log.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr size_t REPLY_BYTES = 30u << 20;

std::string hostileReply() {
    std::string text = "{";
    for (int i = 0; text.size() < REPLY_BYTES / 2; ++i) {
        text += "\"j" + std::to_string(i) + "\":0,";
    }
    text += "\"leaders\":[";
    const std::string leader = R"({"username":"Bo","score":"1","id":"5","region":"1"})";
    for (bool first = true; text.size() + leader.size() + 3 < REPLY_BYTES; first = false) {
        if (!first) {
            text += ",";
        }
        text += leader;
    }
    return text + "]}";
}

// Answers every request with the same 200 reply at the next delivery.
class CannedTransport : public HttpTransport {
public:
    explicit CannedTransport(const std::string& body) : body(body) {}
    void send(HttpRequest, ReplyHandler handler) override { waiting.push_back(std::move(handler)); }
    void failWithoutSending(ReplyHandler handler) override {
        handler(0, {}); // never called by the benchmark
    }
    void deliverReplies() override {
        std::vector<ReplyHandler> ready;
        ready.swap(waiting);
        for (ReplyHandler& handler : ready) {
            handler(200, body);
        }
    }
    size_t pendingCount() const override { return waiting.size(); }

private:
    const std::string& body;
    std::vector<ReplyHandler> waiting;
};

const std::string& reply() {
    static const std::string body = hostileReply();
    return body;
}

// The parse alone.
void BM_HostileReplyParse(benchmark::State& state) {
    const std::string& body = reply();
    for (auto _ : state) {
        Json json(body);
        benchmark::DoNotOptimize(json.getCount("leaders"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_HostileReplyParse)->Unit(benchmark::kMillisecond);

void BM_HostileLeaderboardReply(benchmark::State& state) {
    const std::string& body = reply();
    Log::setSink([](const std::string&) {});
    Network::setTransport(std::make_unique<CannedTransport>(body));
    size_t leaders = 0;
    for (auto _ : state) {
        Leaderboard::getLeaders(0, [&](std::vector<Player> list) { leaders = list.size(); });
        Network::deliverReplies();
    }
    Network::setTransport(nullptr);
    Log::setSink({});
    state.counters["reply_bytes"] = static_cast<double>(body.size());
    state.counters["leaders"] = static_cast<double>(leaders);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_HostileLeaderboardReply)->Unit(benchmark::kMillisecond);

} // namespace
