// Start-up of the game's executable as a player meets it, timed from outside: each iteration starts
// the build's `snake` headless for the frames up to the main procedure, and times the spawn to the
// main procedure's log line read on its error stream (the dynamic loader, the libraries' set-up and
// static initialisation included, which the game's own clock does not see). Counters: that time's
// median and minimum, the game's own figure from the same line, and the whole process to its exit.
// The runs share one data folder, made by a first, untimed run: they are returning starts. With
// SNAKE_STARTUP_VS naming another build's executable (a copy of the one before a change), the two run
// in turn, and the other's figures are counted beside ("vs_" counters), so a drift of the machine's
// pace moves both alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/game/support/ChildProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kLine = "ProcedureMain: start-up complete after ";

struct StartUp {
    double lineMs = 0;   // spawn to the main procedure's line
    double gameMs = 0;   // the game's own figure on that line
    double wholeMs = 0;  // spawn to the process reaped
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// One run of the game into `run`; false when it could not start, did not print the line or failed.
bool RunOnce(const std::string& executable, const std::string& dataDir, StartUp& run) {
    run = StartUp{};
    std::string text;
    bool seen = false;
    const Clock::time_point start = Clock::now();
    const int exitCode = bench::RunChildProcess(
        {executable, "--headless", "--frames", "6", "--assets", SNAKE_BENCH_ASSET_DIR, "--data-dir", dataDir}, {},
        [&](std::string_view chunk) {
            if (seen) return;
            text.append(chunk);
            const std::size_t at = text.find(kLine);
            if (at == std::string::npos || text.find('\n', at) == std::string::npos) return;
            run.lineMs = Ms(Clock::now() - start);
            run.gameMs = std::atof(text.c_str() + at + kLine.size()) * 1000.0;
            seen = true;
        });
    run.wholeMs = Ms(Clock::now() - start);
    return seen && exitCode == 0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Figures {
    std::vector<double> line, game, whole;

    void Add(const StartUp& run) {
        line.push_back(run.lineMs);
        game.push_back(run.gameMs);
        whole.push_back(run.wholeMs);
    }
    void Report(benchmark::State& state, const std::string& prefix) const {
        if (line.empty()) return;
        state.counters[prefix + "line_ms_median"] = Median(line);
        state.counters[prefix + "line_ms_min"] = *std::min_element(line.begin(), line.end());
        state.counters[prefix + "game_ms_median"] = Median(game);
        state.counters[prefix + "game_ms_min"] = *std::min_element(game.begin(), game.end());
        state.counters[prefix + "whole_ms_median"] = Median(whole);
    }
};

void BM_ProcessStartUp(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "snake-startup-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a data folder");
        return;
    }
    const char* vs = std::getenv("SNAKE_STARTUP_VS");
    const std::string other = vs ? vs : "";
    const std::string dataDir = folder + "/data", otherDataDir = folder + "/vs-data";
    // The first starts make the data folders.
    StartUp run, otherRun;
    if (!RunOnce(SNAKE_BENCH_GAME_EXE, dataDir, run) || (!other.empty() && !RunOnce(other, otherDataDir, otherRun))) {
        state.SkipWithError("the game did not reach the main procedure");
        std::filesystem::remove_all(folder);
        return;
    }
    Figures ours, theirs;
    for (auto _ : state) {
        if (!RunOnce(SNAKE_BENCH_GAME_EXE, dataDir, run) || (!other.empty() && !RunOnce(other, otherDataDir, otherRun))) {
            state.SkipWithError("the game did not reach the main procedure");
            break;
        }
        state.SetIterationTime(run.lineMs / 1000.0);
        ours.Add(run);
        if (!other.empty()) theirs.Add(otherRun);
    }
    std::filesystem::remove_all(folder);
    ours.Report(state, "");
    theirs.Report(state, "vs_");
}

BENCHMARK(BM_ProcessStartUp)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
