// The set of valid words beside the list look-up: the first use of a set
// (its compressed resource read and checked whole, as the first proposal
// that a list lacks pays it), a look-up in the loaded set, and the look-up of
// a proposal in a shipped list of data/ (read from the page cache), the work
// every proposal does.

#include "core/dictionary/dictionary.h"
#include "core/dictionary/wordset.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace uz;

namespace {

Language language(const benchmark::State &state)
{
    return state.range(0) == 0 ? Language::French : Language::English;
}

void BM_WordSetFirstUse(benchmark::State &state)
{
    const QString path = WordSet::resourcePath(language(state));
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("resource missing");
            return;
        }
        const WordSet set = WordSet::fromBytes(file.readAll(), path);
        benchmark::DoNotOptimize(set.count(5));
    }
    state.SetLabel(language(state) == Language::French ? "fr" : "en");
}

void BM_WordSetHolds(benchmark::State &state)
{
    const WordSet &set = WordSet::forLanguage(language(state));
    const QString word =
        language(state) == Language::French ? QStringLiteral("RIGUEUR") : QStringLiteral("ANAGRAM");
    for (auto _ : state)
        benchmark::DoNotOptimize(set.holds(word));
    state.SetLabel(language(state) == Language::French ? "fr RIGUEUR" : "en ANAGRAM");
}

// A look-up in a shipped list: HIBOU, absent from df5_el.dct, is scanned to
// the end of the block of H.
void BM_ListLookUp(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("df5_el.dct"));
    QFile::copy(QStringLiteral(UZ_SOURCE_DIR "/data/df5_el.dct"), list);
    QRandomGenerator random(1);
    Dictionary dictionary(random);
    for (auto _ : state)
        benchmark::DoNotOptimize(dictionary.lookUpWord(QStringLiteral("HIBOU"), list));
    state.SetLabel("df5_el.dct HIBOU");
}

} // namespace

BENCHMARK(BM_WordSetFirstUse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordSetHolds)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ListLookUp)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
