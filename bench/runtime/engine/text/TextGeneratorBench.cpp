// Text layout cost when a UI text changes: a two-line label with every glyph already in the atlas
// (the steady state), the same with best fit, and a first layout that rasterises a fresh script.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/engine/text/FontLibrary.h"
#include "runtime/engine/text/GlyphAtlas.h"
#include "runtime/engine/text/TextGenerator.h"

namespace engine {
namespace {

constexpr const char* Label = "Rank <color=#FFD700>#12</color> Length 1,024\nKills 7  贪吃蛇大作战  Best 3,210";

TextGenerationSettings LabelSettings(FontLibrary& fonts) {
    TextGenerationSettings settings;
    settings.font = fonts.DefaultChain();
    settings.fontSize = 24;
    settings.generationExtents = {320, 80};
    settings.textAnchor = TextAnchor::MiddleCenter;
    return settings;
}

void BM_TextPopulateCachedGlyphs(benchmark::State& state) {
    FontLibrary fonts;
    GlyphAtlas atlas(fonts);
    TextGenerator generator(fonts, atlas);
    TextGenerationSettings settings = LabelSettings(fonts);
    settings.resizeTextForBestFit = state.range(0) != 0;
    TextGeneration out;
    generator.Populate(Label, settings, out);
    for (auto _ : state) {
        generator.Populate(Label, settings, out);
        benchmark::DoNotOptimize(out.quads.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(out.quads.size()));
}
BENCHMARK(BM_TextPopulateCachedGlyphs)->ArgName("bestFit")->Arg(0)->Arg(1);

void BM_TextPopulateShapedScripts(benchmark::State& state) {
    FontLibrary fonts;
    GlyphAtlas atlas(fonts);
    TextGenerator generator(fonts, atlas);
    const TextGenerationSettings settings = LabelSettings(fonts);
    const std::string text = "مرحبا بالعالم 123 नमस्ते दुनिया สวัสดีชาวโลก";
    TextGeneration out;
    generator.Populate(text, settings, out);
    for (auto _ : state) {
        generator.Populate(text, settings, out);
        benchmark::DoNotOptimize(out.quads.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(out.quads.size()));
}
BENCHMARK(BM_TextPopulateShapedScripts);

// A new size of the label each time: every glyph is rasterised and packed (the atlas is remade
// outside the timing when it would fill).
void BM_TextPopulateNewGlyphs(benchmark::State& state) {
    FontLibrary fonts;
    auto atlas = std::make_unique<GlyphAtlas>(fonts);
    auto generator = std::make_unique<TextGenerator>(fonts, *atlas);
    TextGenerationSettings settings = LabelSettings(fonts);
    TextGeneration out;
    int size = 10;
    for (auto _ : state) {
        settings.fontSize = size;
        generator->Populate(Label, settings, out);
        benchmark::DoNotOptimize(out.quads.data());
        if (++size > 40) {
            state.PauseTiming();
            size = 10;
            generator.reset();
            atlas = std::make_unique<GlyphAtlas>(fonts);
            generator = std::make_unique<TextGenerator>(fonts, *atlas);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TextPopulateNewGlyphs);

}  // namespace
}  // namespace engine
