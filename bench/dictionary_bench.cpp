// Speed of the dictionary's look-up, draw and insertion on a list the size of
// an installed one (2 000 words) and on a synthetic list of 100 000 words.

#include "common/clock.h"
#include "dictionary/codec.h"
#include "dictionary/dictionary.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

using namespace uz;

namespace {

// Sorted distinct 5-letter words with initials A to D, drawn with a fixed seed.
QStringList generatedWords(int count)
{
    QRandomGenerator random(count);
    QSet<QString> words;
    while (words.size() < count) {
        QString word(5, QLatin1Char('A'));
        word[0] = QLatin1Char(char('A' + random.bounded(4)));
        for (int k = 1; k < 5; ++k)
            word[k] = QLatin1Char(char('A' + random.bounded(26)));
        words.insert(word);
    }
    QStringList sorted(words.begin(), words.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

struct BenchList
{
    QString path;
    QStringList words;
    QByteArray content;
};

QTemporaryDir &benchDirectory()
{
    static QTemporaryDir dir;
    return dir;
}

void writeContent(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The list of count words, written once under its own name.
const BenchList &benchList(int count)
{
    static std::map<int, BenchList> lists;
    auto found = lists.find(count);
    if (found != lists.end())
        return found->second;
    BenchList list;
    list.path = benchDirectory().filePath(QStringLiteral("df5_ad_%1.dct").arg(count));
    list.words = generatedWords(count);
    for (const QString &word : std::as_const(list.words))
        list.content += encodedWord(word).toLatin1() + "\r\n";
    writeContent(list.path, list.content);
    return lists.emplace(count, list).first->second;
}

struct Fixture
{
    SteadyClock clock;
    QRandomGenerator random{7};
    Dictionary dictionary{clock, random};
};

void lookUp(benchmark::State &state, const QString &proposal, const BenchList &list)
{
    Fixture fixture;
    fixture.dictionary.setCurrentWordList(list.path);
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.dictionary.lookUpWord(proposal));
}

void BM_LookUpFirst(benchmark::State &state)
{
    const BenchList &list = benchList(int(state.range(0)));
    lookUp(state, list.words.first(), list);
}

void BM_LookUpMiddle(benchmark::State &state)
{
    const BenchList &list = benchList(int(state.range(0)));
    lookUp(state, list.words.at(list.words.size() / 2), list);
}

// Absent from the middle block: the scan stops after it.
void BM_LookUpAbsentInBlock(benchmark::State &state)
{
    const BenchList &list = benchList(int(state.range(0)));
    QString absent = list.words.at(list.words.size() / 2);
    while (list.words.contains(absent))
        absent[4] = QLatin1Char(char('A' + (absent[4].unicode() - 'A' + 1) % 26));
    lookUp(state, absent, list);
}

// An initial with no block: the whole list is read.
void BM_LookUpAbsentInitial(benchmark::State &state)
{
    lookUp(state, QStringLiteral("EPAIS"), benchList(int(state.range(0))));
}

void BM_Draw(benchmark::State &state)
{
    const BenchList &list = benchList(int(state.range(0)));
    Fixture fixture;
    WordListTable table;
    table.entries[0].paths[0] = list.path;
    table.entries[0].count = 1;
    fixture.dictionary.setTable(table);
    for (auto _ : state) {
        QString hidden = fixture.dictionary.drawHiddenWord(5);
        benchmark::DoNotOptimize(hidden);
    }
}

// Insertion in the middle of the list, the list put back between runs.
void BM_Insert(benchmark::State &state)
{
    const BenchList &list = benchList(int(state.range(0)));
    Fixture fixture;
    fixture.dictionary.setCurrentWordList(list.path);
    const QString word = list.words.at(list.words.size() / 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.dictionary.addWordToDictionary(word));
        state.PauseTiming();
        writeContent(list.path, list.content);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_LookUpFirst)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookUpMiddle)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookUpAbsentInBlock)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookUpAbsentInitial)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Insert)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
