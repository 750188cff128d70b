#pragma once

#include "core/common/language.h"
#include "core/scores/scorefile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <limits>

namespace uz {

constexpr int StatisticsRows = 6;
constexpr int MaxStatisticsEntries = 4096;
// Counts stop here rather than overflow (a lifetime of play stays far below).
constexpr std::int64_t MaxStatisticsCount = 1'000'000'000'000'000;

// The bounds the writer keeps and the reader checks, derived from the
// fields so that both always agree. A line holds the mode, the language,
// the name (at most MaxPlayerNameLength characters of up to 3 UTF-8 bytes
// each), 6 + StatisticsRows + 7 counts of at most MaxStatisticsCountDigits
// digits (the hard mode's three among them) and the best points (a 32-bit
// count), 19 tabs and its line feed.
constexpr int decimalDigits(std::int64_t value)
{
    return value < 10 ? 1 : 1 + decimalDigits(value / 10);
}
constexpr int MaxStatisticsCountDigits = decimalDigits(MaxStatisticsCount);
constexpr qint64 MaxStatisticsLineBytes = 1 + 1 + 3 * MaxPlayerNameLength
    + (3 + StatisticsRows + 4 + 3) * MaxStatisticsCountDigits
    + decimalDigits(std::numeric_limits<std::int32_t>::max()) + 19 + 1;
constexpr qint64 MaxStatisticsHeaderBytes = 32;
// Every one of MaxStatisticsEntries entries at its longest fits: a file the
// writer may make is never too large for the reader (about 1.4 MiB).
constexpr qint64 MaxStatisticsFileSize =
    MaxStatisticsHeaderBytes + MaxStatisticsEntries * MaxStatisticsLineBytes;

enum class DuelOutcome { None, Win, Loss, Draw };

// What one training run, or one player of one duel, adds to the statistics.
struct PlayOutcome
{
    QString name; // recorded in capitals, cut to 20 characters
    std::int32_t points = 0;
    std::int32_t wordsPlayed = 0; // the words that counted
    std::int32_t wordsFound = 0;
    std::array<std::int32_t, StatisticsRows> foundOnRow{}; // words found on rows 1 to 6
    DuelOutcome duel = DuelOutcome::None;
    bool hardMode = false; // played in the hard mode
};

// The statistics of one player name in one mode and language.
struct PlayerStatistics
{
    QString name;
    GameMode mode = GameMode::Training;
    Language language = Language::French;
    std::int64_t played = 0; // runs, or duels
    std::int64_t wordsPlayed = 0;
    std::int64_t wordsFound = 0;
    std::array<std::int64_t, StatisticsRows> foundOnRow{};
    std::int64_t pointsTotal = 0;
    std::int32_t bestPoints = 0; // the best run, or the best points in one duel
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t draws = 0;
    // Of the runs or duels above, those played in the hard mode, and their
    // words.
    std::int64_t hardPlayed = 0;
    std::int64_t hardWordsPlayed = 0;
    std::int64_t hardWordsFound = 0;

    // Points per run or duel; 0 before the first.
    double averagePoints() const { return played > 0 ? double(pointsTotal) / double(played) : 0.0; }
    bool operator==(const PlayerStatistics &) const = default;
};

// The name as the statistics key it: capitals, no control characters, at
// most 20 characters.
QString statisticsName(const QString &name);

// Adds one outcome to entry: one more run or duel, its words and rows, its
// points to the total and, if better, as the best, the duel's result, and
// in the hard mode its run and words to the hard mode's counts too.
void addOutcome(PlayerStatistics &entry, const PlayOutcome &outcome);

// The entry of name, mode and language in entries, made (empty) if missing.
PlayerStatistics &statisticsEntry(QList<PlayerStatistics> &entries, const QString &name,
                                  GameMode mode, Language language);

// The text of the file: a header line, then one tab-separated line per entry,
// UTF-8, in the file's second version (the hard mode's counts at the end of
// each line). An empty text (a file cut to nothing by a crash or a full
// disk) holds no entry.
QByteArray encodeStatistics(const QList<PlayerStatistics> &entries);
// Reads the text of the file, of either version (the first has no hard
// mode's counts: they are read as none); anything that is not a file this
// program wrote (an unknown header, a malformed or inconsistent line, a
// repeated entry, too many entries) throws FileError naming path.
QList<PlayerStatistics> decodeStatistics(const QByteArray &bytes, const QString &path);

// "sczormi.sta" in gameDirectory, and the stem of the temporary files of its
// rewrite.
QString statisticsFilePath(const QString &gameDirectory);
QString statisticsTempPath(const QString &gameDirectory);

// The entries of the file; a missing file has none. Reads at most
// MaxStatisticsFileSize bytes and never blocks on a FIFO or a device; a file
// that is larger, unreadable or damaged throws FileError.
QList<PlayerStatistics> readStatisticsFile(const QString &path);

// Adds outcomes (one run, or the two players of a duel) to the file as the
// score tables are written: the lock of the directory from the read to the
// rename, an atomic rewrite through the temporary file beside the target. A
// missing or empty file starts empty; a damaged one throws FileError and is
// left untouched. A recording that would make more than MaxStatisticsEntries
// entries is refused before anything is written.
void recordStatistics(const QString &path, const QString &tempPath, GameMode mode,
                      Language language, const QList<PlayOutcome> &outcomes);

} // namespace uz
