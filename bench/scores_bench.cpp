// Score recording into a full table of 20 records: the rewrite through the
// temporary file when the record enters, and the read alone when it does not.

#include "core/scores/scorefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

// A game directory holding a full French training table, points 200 down to 10.
struct FullTable
{
    QTemporaryDir dir;
    QString path;
    QString temp;

    FullTable()
        : path(uz::scoreFilePath(dir.path(), uz::GameMode::Training, uz::Language::French))
        , temp(uz::scoreTempPath(dir.path()))
    {
        QByteArray bytes;
        for (int i = 0; i < uz::MaxScoreRecords; ++i)
            bytes +=
                uz::encodeScoreRecord({QStringLiteral("PLAYER %1").arg(i + 1), 5, 200 - 10 * i, 4});
        QFile file(path);
        if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
};

void insertEnteringFirst(benchmark::State &state)
{
    FullTable table;
    std::int32_t points = 1000;
    for (auto _ : state) {
        // More points each time, so every record enters first and the table
        // stays full.
        const int place =
            uz::insertScore(table.path, table.temp, {QStringLiteral("BENCH"), 6, ++points, 9});
        benchmark::DoNotOptimize(place);
    }
}
BENCHMARK(insertEnteringFirst)->Unit(benchmark::kMicrosecond);

void insertRefused(benchmark::State &state)
{
    FullTable table;
    for (auto _ : state) {
        const int place =
            uz::insertScore(table.path, table.temp, {QStringLiteral("BENCH"), 6, 10, 1});
        benchmark::DoNotOptimize(place);
    }
}
BENCHMARK(insertRefused)->Unit(benchmark::kMicrosecond);

void readFullTable(benchmark::State &state)
{
    FullTable table;
    for (auto _ : state)
        benchmark::DoNotOptimize(uz::readScoreFile(table.path));
}
BENCHMARK(readFullTable)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
