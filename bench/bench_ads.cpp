// The ad network's share of a frame: a round trip to its worker after every frame, against a
// hand-over only after the frames when something comes due (a banner load now and then).
#include <benchmark/benchmark.h>

#include <atomic>
#include <string>

#include "engine/log/Log.h"
#include "sdk/ads/AdNetwork.h"

namespace {

using sdk::ads::AdNetwork;

void NetworkFrame(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const bool roundTripEveryFrame = state.range(0) != 0;
    std::string key;
    while (key.size() < AdNetwork::k_SdkKeyLength) key += "bench-Key_7";
    key.resize(AdNetwork::k_SdkKeyLength);
    std::atomic<double> now{0};
    AdNetwork network(sdk::ads::AdNetworkSettings(), 1, [&now] { return now.load(); });
    network.SetSdkKey(key);
    network.Initialize();
    long frame = 0;
    for (auto _ : state) {
        now = now + 1.0 / 60.0;
        if (++frame % 120 == 0) network.CreateBanner("banner"); // its load comes due a second later
        if (roundTripEveryFrame) network.Pump();
        else network.Deliver();
    }
    network.Settle();
    state.counters["hand_overs_per_frame"] =
        benchmark::Counter(static_cast<double>(network.HandOvers()) / static_cast<double>(frame));
}
BENCHMARK(NetworkFrame)->ArgName("round_trip_every_frame")->Arg(1)->Arg(0);

} // namespace

BENCHMARK_MAIN();
