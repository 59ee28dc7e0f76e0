// The heap allocations a frame of play makes in the real executable: the build's `snake` plays a live
// endless battle (seed 5, headless, fixed step) steered by a scripted finger drawing slow circles, under
// the preloaded allocation counter (bench/preload), once for each of two lengths on the same seed and
// input. Start-up, warm-up and exit are alike in both runs, so the difference of the two counts over
// the difference of their frames is what a frame of play allocates (the aim is 0). Counters: that
// figure, the allocations and frames between the lengths, and a summary line at exit that bench.sh
// prints. SNAKE_LIVE_STEERING=<file> writes the steering script there and keeps it (bench.sh's window
// battle is steered by the same), else into the run's temporary folder.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>

#include "bench/game/support/ChildProcess.h"

namespace {

constexpr int kSeed = 5;
constexpr int kScriptSeconds = 60;  // the steering script covers this much play

// A finger down at the screen's centre from the first frame, then moved every 5 frames around a circle
// of 90 pixels, once every 20 s.
void WriteSteering(const std::filesystem::path& path) {
    std::ofstream out(path);
    out << "frame 0 down 0 400 300\n";
    char line[64];
    for (int frame = 5; frame < 60 * kScriptSeconds; frame += 5) {
        const double angle = 2 * std::numbers::pi * frame / 1200;
        std::snprintf(line, sizeof line, "frame %d move 0 %.1f %.1f\n", frame, 400 + 90 * std::cos(angle),
                      300 + 90 * std::sin(angle));
        out << line;
    }
}

struct Played {
    long long allocations = 0;
    long long frames = 0;
};

std::optional<long long> NumberAfter(const std::string& text, std::string_view label) {
    const std::size_t at = text.rfind(label);
    if (at == std::string::npos) return std::nullopt;
    return std::atoll(text.c_str() + at + label.size());
}

// One battle of `seconds` under the counter, with a fresh data folder; empty when it failed.
std::optional<Played> Play(const std::filesystem::path& folder, const std::filesystem::path& steering, int seconds) {
    const std::filesystem::path data = folder / ("data-" + std::to_string(seconds));
    std::string output;
    const int exitCode = bench::RunChildProcess(
        {SNAKE_BENCH_GAME_EXE, "--headless", "--battle", "endless", "--seconds", std::to_string(seconds), "--seed",
         std::to_string(kSeed), "--assets", SNAKE_BENCH_ASSET_DIR, "--data-dir", data.string(), "--input",
         steering.string()},
        {std::string("LD_PRELOAD=") + SNAKE_BENCH_ALLOC_PRELOAD}, [&](std::string_view chunk) { output.append(chunk); });
    const std::optional<long long> allocations = NumberAfter(output, "heap allocations: ");
    const std::optional<long long> frames = NumberAfter(output, " frames=");
    if (exitCode != 0 || !allocations || !frames) {
        const std::size_t tail = output.size() > 600 ? output.size() - 600 : 0;
        std::fprintf(stderr, "live battle of %d s: exit code %d, the end of its output:\n%s\n", seconds, exitCode,
                     output.c_str() + tail);
        return std::nullopt;
    }
    return Played{*allocations, *frames};
}

// The last run's figures, printed once the benchmark table is done (bench.sh reads the line).
struct Summary {
    int from = 0;
    std::optional<Played> between;
    ~Summary() {
        if (!between) return;
        std::printf("\nLive endless battle, steered, seed %d: %lld heap allocations in the %lld frames after %d s (%.2f a frame)\n",
                    kSeed, between->allocations, between->frames, from,
                    between->frames > 0 ? static_cast<double>(between->allocations) / static_cast<double>(between->frames) : 0.0);
    }
} g_Summary;

void BM_LiveBattleAllocations(benchmark::State& state) {
    const int from = static_cast<int>(state.range(0));
    const int to = static_cast<int>(state.range(1));
    std::string folder = (std::filesystem::temp_directory_path() / "snake-live-battle-XXXXXX").string();
    if (to <= from || to > kScriptSeconds || !mkdtemp(folder.data())) {
        state.SkipWithError("bad lengths or no temporary folder");
        return;
    }
    const char* kept = std::getenv("SNAKE_LIVE_STEERING");
    const std::filesystem::path steering = kept && *kept ? std::filesystem::path(kept) : std::filesystem::path(folder) / "steer.txt";
    WriteSteering(steering);
    std::optional<Played> shorter, longer;
    for (auto _ : state) {
        shorter = Play(folder, steering, from);
        longer = Play(folder, steering, to);
        if (!shorter || !longer) {
            state.SkipWithError("the executable's battle did not end cleanly with its counts");
            break;
        }
    }
    std::filesystem::remove_all(folder);
    if (!shorter || !longer) return;
    const Played between{longer->allocations - shorter->allocations, longer->frames - shorter->frames};
    state.counters["allocs_per_frame"] =
        between.frames > 0 ? static_cast<double>(between.allocations) / static_cast<double>(between.frames) : 0.0;
    state.counters["allocations"] = static_cast<double>(between.allocations);
    state.counters["frames"] = static_cast<double>(between.frames);
    g_Summary.from = from;
    g_Summary.between = between;
}

BENCHMARK(BM_LiveBattleAllocations)->ArgNames({"from_s", "to_s"})->Args({10, 30})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
