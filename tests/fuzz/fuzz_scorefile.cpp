// Score files from outside: the reader and the ranked insertion over an
// arbitrary table. Input: a header byte (the new name's length, 0 to 31),
// that many name bytes (Latin-1), four bytes of points (little-endian), then
// the bytes of the score file.
//
// Invariants: only FileError escapes; reading gives at most 20 records, each
// the decoding of its 36 bytes; a failed insertion or one that does not enter
// leaves the file byte for byte as it was; an insertion that enters writes
// the first 20 old records with the new one ahead of the first with strictly
// fewer points, cut to 20; no temporary file is ever left.

#include "fuzzsupport.h"

#include "core/common/fileerror.h"
#include "core/common/oddfiles.h"
#include "core/scores/scorefile.h"

#include <QFile>
#include <QtEndian>

#include <cstddef>
#include <cstdint>

namespace {

QList<uz::ScoreRecord> recordsOf(const QByteArray &bytes)
{
    QList<uz::ScoreRecord> records;
    for (qsizetype at = 0;
         at + uz::ScoreRecordSize <= bytes.size() && records.size() < uz::MaxScoreRecords;
         at += uz::ScoreRecordSize)
        records.append(uz::decodeScoreRecord(bytes.constData() + at));
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t nameLength = data[0] % 32;
    if (size < 1 + nameLength + 4)
        return 0;
    uz::ScoreRecord record;
    record.playerName =
        QString::fromLatin1(reinterpret_cast<const char *>(data + 1), qsizetype(nameLength));
    record.points = qFromLittleEndian<std::int32_t>(data + 1 + nameLength);
    record.letterCount = 5 + data[0] / 32 % 3;
    record.wordCount = data[0] / 96;
    const std::size_t fileAt = 1 + nameLength + 4;
    const QByteArray fileBytes(reinterpret_cast<const char *>(data + fileAt),
                               qsizetype(size - fileAt));

    const QString &dir = uz::fuzz::gameDirectory();
    const QString path = uz::scoreFilePath(dir, uz::GameMode::Training, uz::Language::French);
    const QString tempPath = uz::scoreTempPath(dir);
    uz::fuzz::writeAll(path, fileBytes);
    UZ_FUZZ_CHECK(uz::test::temporaryFilesOf(tempPath).isEmpty());
    UZ_FUZZ_CHECK(uz::probeScoreFile(path));
    UZ_FUZZ_CHECK(!uz::probeScoreFile(QString()));

    const QList<uz::ScoreRecord> old = recordsOf(fileBytes);
    for (const uz::ScoreRecord &r : old)
        UZ_FUZZ_CHECK(r.playerName.size() <= uz::MaxPlayerNameLength);
    try {
        const QList<uz::ScoreRecord> read = uz::readScoreFile(path);
        UZ_FUZZ_CHECK(fileBytes.size() % uz::ScoreRecordSize == 0);
        UZ_FUZZ_CHECK(read == old);
    } catch (const uz::FileError &error) {
        UZ_FUZZ_CHECK(fileBytes.size() % uz::ScoreRecordSize != 0);
        UZ_FUZZ_CHECK(error.path() == path);
    }

    const uz::ScoreRecord stored = uz::decodeScoreRecord(uz::encodeScoreRecord(record).constData());
    try {
        const int place = uz::insertScore(path, tempPath, record);
        UZ_FUZZ_CHECK(place >= 0 && place <= uz::MaxScoreRecords);
        const QByteArray after = uz::fuzz::readAll(path);
        if (place == 0) {
            UZ_FUZZ_CHECK(after == fileBytes);
            UZ_FUZZ_CHECK(old.size() == uz::MaxScoreRecords);
            for (const uz::ScoreRecord &r : old)
                UZ_FUZZ_CHECK(r.points >= record.points);
        } else {
            qsizetype at = 0;
            while (at < old.size() && old.at(at).points >= record.points)
                ++at;
            QList<uz::ScoreRecord> expected = old;
            expected.insert(at, stored);
            expected = expected.mid(0, uz::MaxScoreRecords);
            UZ_FUZZ_CHECK(place == at + 1);
            UZ_FUZZ_CHECK(after.size() == expected.size() * uz::ScoreRecordSize);
            UZ_FUZZ_CHECK(uz::readScoreFile(path) == expected);
        }
    } catch (const uz::FileError &error) {
        UZ_FUZZ_CHECK(uz::fuzz::readAll(path) == fileBytes);
        UZ_FUZZ_CHECK(!error.path().isEmpty());
    }
    UZ_FUZZ_CHECK(uz::test::temporaryFilesOf(tempPath).isEmpty());
    return 0;
}
