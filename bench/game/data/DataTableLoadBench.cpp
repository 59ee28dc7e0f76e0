// Start-up cost of the data tables: all 41 loaded as the preload procedure loads them, from the text
// form and from the binary form, with the files already in memory so that only parsing is measured.
// The timed part is the loads and the dispatch of their success events; making the components and
// tearing the loaded tables down again run with the timer paused.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "framework/core/AssetUtility.h"
#include "game/data/DataTableExtension.h"
#include "game/data/QKDataTableNameList.h"
#include "runtime/appfw/datatable/LoadDataTableEvents.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/assets/AssetFolder.h"

namespace qk::main {
namespace {

std::string AssetName(std::string_view table, bool binary) {
    return AssetUtility::GetDataTableAsset(table, binary ? QKLoadType::Bytes : QKLoadType::Text);
}

// Asset name -> file content of every table in one form, read from the build's asset folder.
std::map<std::string, std::string> ReadTables(bool binary) {
    std::map<std::string, std::string> files;
    for (const std::string_view table : QKDataTableNameList::DataTableNames) {
        const std::string name = AssetName(table, binary);
        engine::AssetResult<std::string> read = engine::AssetFolder(SNAKE_BENCH_ASSET_DIR).Read(name);
        files[name] = read.Ok() ? std::move(*read.value) : std::string();
    }
    return files;
}

void LoadAllTables(benchmark::State& state, bool binary) {
    const std::map<std::string, std::string> files = ReadTables(binary);
    std::size_t bytes = 0;
    for (const auto& [name, content] : files) bytes += content.size();
    int loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto events = std::make_unique<appfw::EventComponent>();
        auto tables = std::make_unique<appfw::DataTableComponent>(*events);
        tables->SetAssetReader([&files](const std::string& name, appfw::AssetReadCallback done) {
            done({true, files.at(name), {}});
        });
        events->Subscribe(appfw::LoadDataTableSuccessEventArgs::EventId,
                          [&loaded](appfw::EventSender, const appfw::GameEventArgs&) { ++loaded; });
        state.ResumeTiming();

        for (const std::string_view table : QKDataTableNameList::DataTableNames) {
            DataTableExtension::LoadDataTable(*tables, table, AssetName(table, binary), nullptr);
        }
        events->Update();

        state.PauseTiming();
        tables.reset();
        events.reset();
        state.ResumeTiming();
    }
    if (loaded != static_cast<int>(state.iterations() * files.size())) state.SkipWithError("a table failed to load");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_LoadAllTablesText(benchmark::State& state) { LoadAllTables(state, false); }
void BM_LoadAllTablesBinary(benchmark::State& state) { LoadAllTables(state, true); }
BENCHMARK(BM_LoadAllTablesText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAllTablesBinary)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qk::main
