// Laying out a popup's paragraph (the rating request, wrapped at the width of a popup's
// question) in German and Japanese: at a new width every time (its line breaks found once,
// then kept), against finding the breaks of a new text with ICU every time.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ScratchEngine.h"
#include "engine/core/Utf8.h"
#include "engine/locale/Localization.h"
#include "engine/media/LineBreaks.h"
#include "engine/media/TextLayout.h"

namespace {

std::string RatingRequest(const char* language) {
    return engine::Localization::GetIn(language, "rating_desc");
}

void LayOutAtNewWidths(benchmark::State& state, const char* language) {
    bench::ScratchEngine scratch(false);
    engine::TextSettings settings;
    settings.text = RatingRequest(language);
    settings.language = language;
    settings.pixelSize = 27;
    settings.wrap = true;
    int round = 0;
    for (auto _ : state) {
        settings.wrapWidth = 300 + static_cast<float>(++round % 200);
        benchmark::DoNotOptimize(engine::LayOutText(settings));
    }
}

void FindBreaksOfNewTexts(benchmark::State& state, const char* language) {
    bench::ScratchEngine scratch(false);
    const std::u32string text = engine::DecodeUtf8(RatingRequest(language));
    int round = 0;
    for (auto _ : state) {
        // Another text each time, so nothing is found in the kept breaks.
        ++round;
        const std::u32string changed = text + static_cast<char32_t>(U'0' + round % 10) +
                                       static_cast<char32_t>(U'0' + round / 10 % 1000);
        benchmark::DoNotOptimize(engine::FindLineBreaks(changed, language));
    }
}

void BM_LayOutAtNewWidthsGerman(benchmark::State& state) {
    LayOutAtNewWidths(state, "de");
}
void BM_LayOutAtNewWidthsJapanese(benchmark::State& state) {
    LayOutAtNewWidths(state, "ja");
}
void BM_FindBreaksOfNewTextsGerman(benchmark::State& state) {
    FindBreaksOfNewTexts(state, "de");
}
void BM_FindBreaksOfNewTextsJapanese(benchmark::State& state) {
    FindBreaksOfNewTexts(state, "ja");
}

}  // namespace

BENCHMARK(BM_LayOutAtNewWidthsGerman)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayOutAtNewWidthsJapanese)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindBreaksOfNewTextsGerman)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindBreaksOfNewTextsJapanese)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
