// The game-server envelope's text form: a request of about 4 KB of JSON serialised and compressed
// (JSON + GZip + Base64), and a reply of the same size decompressed and read back.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/core/StringUtils.h"
#include "framework/net/NetData.h"
#include "runtime/appfw/json/Json.h"

namespace {

// A roster-like body: entries of id, name, score and skin until the envelope is about 4 KB.
qk::NetData::Payload RosterBody() {
    appfw::OrderedJson entries = appfw::OrderedJson::array();
    for (int i = 0; i < 66; ++i) {
        entries.push_back({{"id", 1000 + i}, {"name", "player_" + std::to_string(i * 37 % 101)},
                           {"score", i * 7919 % 100000}, {"skin", 20000 + i % 9}});
    }
    return appfw::OrderedJson{{"mList", entries}};
}

void BM_EnvelopeEncode(benchmark::State& state) {
    qk::NetData request("rankList", RosterBody(), nullptr, false, true, true);
    std::size_t envelopeBytes = 0;
    for (auto _ : state) {
        const std::string envelope = request.Serialize();
        std::string post = "requestMsg=" + qk::StringUtils::CompressString(envelope);
        envelopeBytes = envelope.size();
        benchmark::DoNotOptimize(post);
    }
    state.counters["envelope_bytes"] = static_cast<double>(envelopeBytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * envelopeBytes));
}
BENCHMARK(BM_EnvelopeEncode);

void BM_EnvelopeDecode(benchmark::State& state) {
    qk::NetData request("rankList", RosterBody(), nullptr, false, true, true);
    const std::string reply = "{\"responseMsg\":" + request.Serialize() + "}";
    const std::string wire = qk::StringUtils::CompressString(reply);
    for (auto _ : state) {
        const std::optional<std::string> text = qk::StringUtils::DecompressString(wire);
        appfw::OrderedJson parsed = appfw::OrderedJson::parse(*text, nullptr, false);
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
    state.counters["wire_bytes"] = static_cast<double>(wire.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_EnvelopeDecode);

}  // namespace
