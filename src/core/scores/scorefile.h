#pragma once

#include "core/common/language.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace uz {

enum class GameMode { Training, Duel };

constexpr int ScoreRecordSize = 36;
constexpr int MaxScoreRecords = 20;
constexpr int MaxPlayerNameLength = 20;

// One place of a high-score table.
struct ScoreRecord
{
    QString playerName; // at most 20 characters, Windows-1252 on disk
    std::int32_t letterCount = 0;
    std::int32_t points = 0;
    std::int32_t wordCount = 0;

    bool operator==(const ScoreRecord &) const = default;
};

// The 36-byte little-endian record: length byte, 20 name bytes, 3 filler,
// then letter count, points and word count. Names are cut to 20 characters;
// characters Windows-1252 lacks become '?'. Undefined bytes are written as 0.
QByteArray encodeScoreRecord(const ScoreRecord &record);
// Reads one record from exactly 36 bytes; a length byte above 20 reads 20.
ScoreRecord decodeScoreRecord(const char *bytes);

// File names, without directory: "sczormi.fen" and so on.
QString scoreFileName(GameMode mode, Language language);
QString scoreFilePath(const QString &gameDirectory, GameMode mode, Language language);
// The stem of the temporary files of a score recording, in gameDirectory
// (each one is a fresh temporaryName() of it).
QString scoreTempPath(const QString &gameDirectory);

// Creates the missing score files empty, in the order English training,
// French training, English duel, French duel. Existing files are untouched.
void ensureScoreFiles(const QString &gameDirectory);

// True when path is not empty and names a regular file (links followed) that
// opens for reading. Never blocks on a FIFO or a device.
bool probeScoreFile(const QString &path);

// The records of a score file, at most 20 (nothing past the twentieth is
// read). Throws FileError when the file cannot be read, is not a regular
// file, or its size is not a multiple of 36.
QList<ScoreRecord> readScoreFile(const QString &path);

// The ranked insertion: record goes ahead of the first record with strictly
// fewer points; the table keeps at most 20 records. Only a missing file
// counts as an empty table: any other failure to read it throws FileError
// and leaves it untouched. The rewrite holds the lock of the table's
// directory from the read to the rename, and goes through a fresh temporary
// file of tempPath's stem, beside the table (beside its target when the
// table is a link this user may follow, which stays a link). When record
// does not enter a full table the file is left unchanged. Returns the
// 1-based place taken, or 0.
int insertScore(const QString &path, const QString &tempPath, const ScoreRecord &record);

// The value of a caption's leading decimal digits after leading spaces; 0
// when there are none. "7 / 12" reads 7. Saturates instead of overflowing.
std::int32_t captionNumber(const QString &caption);

} // namespace uz
