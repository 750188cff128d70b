#pragma once

#include "core/dictionary/wordlists.h"
#include "core/scores/scorefile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace uz {

constexpr int StatisticsRows = 6;
// The file is small: a few lines per player. Anything larger is not ours.
constexpr qint64 MaxStatisticsFileSize = qint64{256} * 1024;
constexpr int MaxStatisticsEntries = 4096;
// Counts stop here rather than overflow (a lifetime of play stays far below).
constexpr std::int64_t MaxStatisticsCount = 1'000'000'000'000'000;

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

    // Points per run or duel; 0 before the first.
    double averagePoints() const { return played > 0 ? double(pointsTotal) / double(played) : 0.0; }
    bool operator==(const PlayerStatistics &) const = default;
};

// The name as the statistics key it: capitals, no control characters, at
// most 20 characters.
QString statisticsName(const QString &name);

// Adds one outcome to entry: one more run or duel, its words and rows, its
// points to the total and, if better, as the best, and the duel's result.
void addOutcome(PlayerStatistics &entry, const PlayOutcome &outcome);

// The entry of name, mode and language in entries, made (empty) if missing.
PlayerStatistics &statisticsEntry(QList<PlayerStatistics> &entries, const QString &name,
                                  GameMode mode, Language language);

// The text of the file: a header line, then one tab-separated line per entry,
// UTF-8.
QByteArray encodeStatistics(const QList<PlayerStatistics> &entries);
// Reads the text of the file; anything that is not a file this program wrote
// (an unknown header, a malformed or inconsistent line, a repeated entry,
// too many entries) throws FileError naming path.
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
// missing file starts empty; a damaged one throws FileError and is left
// untouched.
void recordStatistics(const QString &path, const QString &tempPath, GameMode mode,
                      Language language, const QList<PlayOutcome> &outcomes);

} // namespace uz
