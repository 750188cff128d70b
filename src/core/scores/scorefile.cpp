/*
 * Stores high-score tables as files of fixed 36-byte records and ranks new scores into them.
 * Reading goes from the opened file through a size check to the decoding of each record; recording
 * reads the table, inserts one record in memory, encodes the whole table again and replaces the
 * file. The order of the records in the file is the ranking itself: nothing here sorts them, so
 * insertion relies on points already descending. File failures are reported as FileError, except
 * by the probe, which turns them into false.
 */
#include "core/scores/scorefile.h"

#include "core/common/atomicfile.h"
#include "core/common/datafile.h"
#include "core/common/fileerror.h"
#include "core/common/nativepath.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace uz {

namespace {

// The name takes bytes 1 to 20, bytes 21 to 23 are filler, and the three 4-byte numbers at 24, 28
// and 32 end exactly at 36.
constexpr int NameOffset = 1;
constexpr int LetterCountOffset = 24;
constexpr int PointsOffset = 28;
constexpr int WordCountOffset = 32;
constexpr char UnmappableName = '?';

// The name's first 20 characters as Windows-1252 bytes, one byte each; a
// character the code page lacks becomes '?' (the encoder would give 0x1A).
// Each character has an encoder of its own: once an encoder has met a
// character it lacks, it stays in error, and resetting it leaves it unable
// to encode anything.
QByteArray nameBytes(const QString &name)
{
    QByteArray bytes;
    // Working on code points makes a character outside the basic plane, two QChars long, count as
    // one and give a single '?'.
    const QList<uint> codePoints = name.toUcs4();
    for (uint codePoint : codePoints) {
        // Each pass appends exactly one byte, so the size of bytes is also the number of
        // characters taken.
        if (bytes.size() == MaxPlayerNameLength)
            break;
        const char32_t one = codePoint;
        QStringEncoder encoder("windows-1252");
        const QByteArray encoded = encoder.encode(QString::fromUcs4(&one, 1));
        bytes.append(encoder.hasError() || encoded.size() != 1 ? QByteArray(1, UnmappableName)
                                                               : encoded);
    }
    return bytes;
}

void putInt32(QByteArray &bytes, int offset, std::int32_t value)
{
    // Writes in place without growing the array: bytes must already reach offset + 4.
    qToLittleEndian<std::int32_t>(value, bytes.data() + offset);
}

std::int32_t int32At(const char *bytes, int offset)
{
    return qFromLittleEndian<std::int32_t>(bytes + offset);
}

QByteArray encodeRecords(const QList<ScoreRecord> &records)
{
    QByteArray bytes;
    bytes.reserve(records.size() * ScoreRecordSize);
    for (const ScoreRecord &record : records)
        bytes.append(encodeScoreRecord(record));
    return bytes;
}

const QString OpenScoreFile = QStringLiteral("open score file");
const QString ReadScoreFile = QStringLiteral("read score file");

// The first 20 records of an open score file; the rest of a longer file is
// never read.
QList<ScoreRecord> readRecords(QFile &file, const QString &path)
{
    const qint64 size = file.size();
    // An empty file passes, as 0 is a multiple of 36, and gives an empty table; that is the state
    // ensureScoreFiles creates.
    if (size % ScoreRecordSize != 0) {
        throw FileError(ReadScoreFile, path,
                        QStringLiteral("size of %1 bytes is not a whole number of %2-byte records")
                            .arg(size)
                            .arg(ScoreRecordSize));
    }
    const qint64 wanted = std::min<qint64>(size, qint64(MaxScoreRecords) * ScoreRecordSize);
    const QByteArray bytes = file.read(wanted);
    // QFile::read returns an empty array on an error, so only that case takes the file's own error
    // text; a partial read means the file was shorter than its size promised.
    if (bytes.size() != wanted) {
        throw FileError(ReadScoreFile, path,
                        bytes.isEmpty() && wanted > 0 ? file.errorString()
                                                      : QStringLiteral("file ended early"));
    }
    QList<ScoreRecord> records;
    records.reserve(bytes.size() / ScoreRecordSize);
    // Both the file size and the 720-byte limit are multiples of 36, so each step has a whole
    // record to decode.
    for (qsizetype offset = 0; offset < bytes.size(); offset += ScoreRecordSize)
        records.append(decodeScoreRecord(bytes.constData() + offset));
    return records;
}

bool pathExists(const QString &path)
{
    struct stat info;
    // Any failure of stat gives false, not just a missing file.
    return ::stat(nativePath(path).constData(), &info) == 0;
}

} // namespace

QByteArray encodeScoreRecord(const ScoreRecord &record)
{
    QByteArray bytes(ScoreRecordSize, '\0');
    const QByteArray name = nameBytes(record.playerName);
    bytes[0] = char(name.size());
    std::copy(name.cbegin(), name.cend(), bytes.begin() + NameOffset);
    putInt32(bytes, LetterCountOffset, record.letterCount);
    putInt32(bytes, PointsOffset, record.points);
    putInt32(bytes, WordCountOffset, record.wordCount);
    return bytes;
}

ScoreRecord decodeScoreRecord(const char *bytes)
{
    // Without the unsigned cast, a length byte of 200 would be negative where char is signed and
    // would get past the limit of 20.
    const int length = std::min<int>(static_cast<unsigned char>(bytes[0]), MaxPlayerNameLength);
    QStringDecoder decoder("windows-1252");
    ScoreRecord record;
    record.playerName = decoder.decode(QByteArrayView(bytes + NameOffset, length));
    record.letterCount = int32At(bytes, LetterCountOffset);
    record.points = int32At(bytes, PointsOffset);
    record.wordCount = int32At(bytes, WordCountOffset);
    return record;
}

QString scoreFileName(GameMode mode, Language language)
{
    // The comparisons serve as indexes 0 or 1: Duel with English picks names[1][1], "sczormi.apa".
    const char *names[2][2] = {{"sczormi.fen", "sczormi.aen"}, {"sczormi.fpa", "sczormi.apa"}};
    return QString::fromLatin1(names[mode == GameMode::Duel][language == Language::English]);
}

QString scoreFilePath(const QString &gameDirectory, GameMode mode, Language language)
{
    return dataFilePath(gameDirectory, scoreFileName(mode, language));
}

QString scoreTempPath(const QString &gameDirectory)
{
    return dataFilePath(gameDirectory, QStringLiteral("sczormi.int"));
}

void ensureScoreFiles(const QString &gameDirectory)
{
    const std::pair<GameMode, Language> order[] = {
        {GameMode::Training, Language::English},
        {GameMode::Training, Language::French},
        {GameMode::Duel, Language::English},
        {GameMode::Duel, Language::French},
    };
    for (const auto &[mode, language] : order) {
        const QString path = scoreFilePath(gameDirectory, mode, language);
        // False for a dangling link too: the creation follows it to its
        // target when it is this user's, and refuses anyone else's.
        if (!pathExists(path))
            createDataFile(path, QStringLiteral("create score file"));
    }
}

bool probeScoreFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    QFile file;
    try {
        // The operation name can stay empty because the exception that would carry it is swallowed
        // below. The file closes when it goes out of scope.
        return openDataFile(file, path, QString(), IfMissing::ReturnFalse);
    } catch (const FileError &) {
        return false;
    }
}

QList<ScoreRecord> readScoreFile(const QString &path)
{
    QFile file;
    openDataFile(file, path, OpenScoreFile);
    return asFileError(ReadScoreFile, path, [&] { return readRecords(file, path); });
}

int insertScore(const QString &path, const QString &tempPath, const ScoreRecord &record)
{
    return asFileError(QStringLiteral("record a score"), path, [&] {
        // Made before the table is read, so that its lock covers the read as well; otherwise a
        // score recorded by another process between the read and the replacement would be lost.
        // Only the file name of tempPath is used, not its directory.
        const DataFileRewrite rewrite(path, fileNameOf(tempPath));
        // Only a missing table counts as empty: one that cannot be read is an
        // error, never replaced by a table of this record alone.
        QList<ScoreRecord> records;
        QFile file;
        if (rewrite.open(file, OpenScoreFile, IfMissing::ReturnFalse))
            records = readRecords(file, rewrite.target());
        file.close();

        qsizetype place = 0;
        // Equal points are passed over, so the older record keeps the better place: 50 points
        // entering 90, 50, 30 stop at index 2, and the caller gets 3.
        while (place < records.size() && record.points <= records[place].points)
            ++place;
        // The table is full of records at least as good: nothing changes.
        if (place >= MaxScoreRecords)
            return 0;
        records.insert(place, record);
        // Inserting into a full table makes 21 records, and the last one drops out.
        if (records.size() > MaxScoreRecords)
            records.resize(MaxScoreRecords);
        rewrite.replace(encodeRecords(records));
        // Places count from 1, which leaves 0 free to mean that the record did not enter.
        return int(place) + 1;
    });
}

std::int32_t captionNumber(const QString &caption)
{
    constexpr std::int32_t maximum = std::numeric_limits<std::int32_t>::max();
    qsizetype i = 0;
    // Only the plain space is skipped; a tab or a minus sign ends the reading at once and the
    // result is 0.
    while (i < caption.size() && caption[i] == u' ')
        ++i;
    std::int32_t value = 0;
    for (; i < caption.size() && caption[i] >= u'0' && caption[i] <= u'9'; ++i) {
        const int digit = caption[i].unicode() - u'0';
        // Tested before the multiplication, which could overflow. With value at 214748364, a digit
        // 7 still passes and gives exactly 2147483647, while a digit 8 lowers the bound to
        // 214748363 and returns the maximum.
        if (value > (maximum - digit) / 10)
            return maximum;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace uz
