// The cost of one save of the key/value store: 30 changed keys with values up to 8 KB, written in one
// transaction with a sync (synchronous=FULL), on a file in a temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/engine/storage/KeyValueStore.h"

namespace engine {
namespace {

constexpr int ChangedKeys = 30;
constexpr std::size_t LargestValueBytes = 8 * 1024;

void KeyValueStore_Save30ChangedKeys(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "snake-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::vector<std::string> keys;
    // Two versions of every value, so that each save has all 30 keys changed; sizes 273 B to 8 KB.
    std::array<std::vector<std::string>, 2> values;
    std::size_t bytesPerSave = 0;
    for (int i = 0; i < ChangedKeys; ++i) {
        keys.push_back("record" + std::to_string(i));
        const std::size_t length = LargestValueBytes * static_cast<std::size_t>(i + 1) / ChangedKeys;
        values[0].push_back(std::string(length, 'a'));
        values[1].push_back(std::string(length, 'b'));
        bytesPerSave += length;
    }
    {
        KeyValueStore store;
        if (!store.Open(std::filesystem::path(folder) / KeyValueStore::FileName)) {
            state.SkipWithError("cannot open the store");
            return;
        }
        std::size_t version = 0;
        for (auto _ : state) {
            state.PauseTiming();
            for (int i = 0; i < ChangedKeys; ++i) store.SetString(keys[i], values[version][i]);
            version ^= 1;
            state.ResumeTiming();
            if (!store.Save()) state.SkipWithError("save failed");
        }
        state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytesPerSave));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(KeyValueStore_Save30ChangedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
