// The start-up's dictionary read: the build's side-by-side dictionary (every language, a few hundred
// kilobytes) read for one language, and the quick pass alone that checks the file and names the
// languages; and, beside, the same file as the quick pass refuses it (after a byte order mark, which
// only the full parse takes), read by the full parse alone. "MB/s" is over the whole file.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "framework/core/DictionaryReader.h"
#include "framework/core/DictionaryScan.h"

namespace {

std::string ReadDictionaryFile() {
    std::ifstream in(std::string(SNAKE_BENCH_ASSET_DIR) +
                         "/GameMain/QKResources/Localization/English/Dictionaries/Default.json",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_ReadDictionary(benchmark::State& state, bool fullParse) {
    const std::string text = (fullParse ? "\xEF\xBB\xBF" : "") + ReadDictionaryFile();
    if (text.size() <= 3) {
        state.SkipWithError("no dictionary in the build's assets");
        return;
    }
    for (auto _ : state) {
        qk::DictionaryRead read = qk::ReadDictionary(text, "English");
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ScanDictionary(benchmark::State& state) {
    const std::string text = ReadDictionaryFile();
    if (text.empty()) {
        state.SkipWithError("no dictionary in the build's assets");
        return;
    }
    for (auto _ : state) {
        auto elements = qk::ScanDictionary(text);
        benchmark::DoNotOptimize(elements);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK_CAPTURE(BM_ReadDictionary, QuickPass, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadDictionary, FullParse, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanDictionary)->Unit(benchmark::kMillisecond);

}  // namespace
