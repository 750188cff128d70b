// Speed of the dictionary's look-up, draw and insertion on a list the size of
// an installed one (2 000 words) and on a synthetic list of 100 000 words,
// each beside its floor in the same run: one sequential read of the list
// from the page cache for the look-up and the draw; for the insertion,
// writing the new list's bytes to a temporary file, fsync, rename over the
// list and fsync of the directory. The run ends with the ratio of every
// operation to its floor (real time).

#include "core/dictionary/codec.h"
#include "core/dictionary/dictionary.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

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
    QRandomGenerator random{7};
    Dictionary dictionary{random};
};

void lookUp(benchmark::State &state, const QString &proposal, const BenchList &list)
{
    Fixture fixture;
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.dictionary.lookUpWord(proposal, list.path));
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
        const int index = fixture.dictionary.drawWordListIndex(5, 0);
        QString hidden = fixture.dictionary.drawWordFrom(table.entries[0].paths[index - 1], 5);
        benchmark::DoNotOptimize(hidden);
    }
}

// Insertion in the middle of the list, the list put back between runs.
void BM_Insert(benchmark::State &state)
{
    const BenchList &list = benchList(int(state.range(0)));
    Fixture fixture;
    const QString word = list.words.at(list.words.size() / 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.dictionary.addWordToDictionary(word, list.path));
        state.PauseTiming();
        writeContent(list.path, list.content);
        state.ResumeTiming();
    }
}

// The floor of a read: open the list, read it whole in one sequential pass
// into a buffer of its size, close it.
void BM_FloorRead(benchmark::State &state)
{
    const BenchList &list = benchList(int(state.range(0)));
    const QByteArray path = QFile::encodeName(list.path);
    std::vector<char> buffer(size_t(list.content.size()) + 1);
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            qFatal("cannot open %s", path.constData());
        size_t total = 0;
        ssize_t n = 0;
        while ((n = ::read(fd, buffer.data() + total, buffer.size() - total)) > 0)
            total += size_t(n);
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
}

// The floor of an insertion: the new list's bytes (one line more) written to
// a temporary file in the list's directory, fsync, rename over a file there,
// fsync of the directory.
void BM_FloorWrite(benchmark::State &state)
{
    const BenchList &list = benchList(int(state.range(0)));
    const QByteArray content = list.content + list.content.left(7);
    const QByteArray directory = QFile::encodeName(benchDirectory().path());
    const QByteArray temp = directory + "/floor.tmp";
    const QByteArray target = directory + "/floor.dct";
    for (auto _ : state) {
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, content.constData(), size_t(content.size())) != content.size()
            || ::fsync(fd) != 0 || ::close(fd) != 0
            || ::rename(temp.constData(), target.constData()) != 0)
            qFatal("cannot write %s", temp.constData());
        const int dir = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0)
            qFatal("cannot sync %s", directory.constData());
    }
}

// The console report, then every operation's time as a multiple of its
// floor's, both from this run.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    // Colours on a terminal only, as the library's own reporter does.
    RatioReporter()
        : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_seconds[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-32s %-20s %10s\n", "operation", "floor", "ratio");
        for (const auto &[name, seconds] : m_seconds) {
            const std::string size = name.substr(name.find('/'));
            const std::string floor =
                (name.rfind("BM_Insert", 0) == 0 ? "BM_FloorWrite" : "BM_FloorRead") + size;
            const auto found = m_seconds.find(floor);
            if (name.rfind("BM_Floor", 0) == 0 || found == m_seconds.end() || found->second <= 0)
                continue;
            std::printf("%-32s %-20s %9.1fx\n", name.c_str(), floor.c_str(),
                        seconds / found->second);
        }
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

BENCHMARK(BM_FloorRead)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorWrite)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookUpFirst)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookUpMiddle)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookUpAbsentInBlock)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookUpAbsentInitial)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Insert)->Arg(2000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
