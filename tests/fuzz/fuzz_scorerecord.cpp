// The 36-byte score record, both ways. The input is read twice: as a record
// from disk (its first 36 bytes), and as a record to write (a name in UTF-8
// after three bytes of numbers).
//
// Invariants: a name read is at most 20 characters and takes the length
// byte, capped at 20; the numbers are the little-endian fields; writing what
// was read gives a record that reads the same; a written record has a length
// byte of at most 20 and zero undefined bytes, and a name of Latin-1 letters
// (all in Windows-1252) comes back as its first 20 characters.

#include "fuzzsupport.h"

#include "core/scores/scorefile.h"

#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

void checkWritten(const QByteArray &bytes)
{
    UZ_FUZZ_CHECK(bytes.size() == uz::ScoreRecordSize);
    const int length = std::uint8_t(bytes.at(0));
    UZ_FUZZ_CHECK(length <= uz::MaxPlayerNameLength);
    for (int i = 1 + length; i < 24; ++i)
        UZ_FUZZ_CHECK(bytes.at(i) == 0);
}

void checkRead(const char *bytes)
{
    const uz::ScoreRecord record = uz::decodeScoreRecord(bytes);
    const int length = std::min<int>(std::uint8_t(bytes[0]), uz::MaxPlayerNameLength);
    UZ_FUZZ_CHECK(record.playerName.size() == length);
    UZ_FUZZ_CHECK(record.letterCount == qFromLittleEndian<std::int32_t>(bytes + 24));
    UZ_FUZZ_CHECK(record.points == qFromLittleEndian<std::int32_t>(bytes + 28));
    UZ_FUZZ_CHECK(record.wordCount == qFromLittleEndian<std::int32_t>(bytes + 32));

    const QByteArray again = uz::encodeScoreRecord(record);
    checkWritten(again);
    UZ_FUZZ_CHECK(uz::decodeScoreRecord(again.constData()) == record);
}

bool latin1Letters(const QString &name)
{
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        return (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            || (c.unicode() >= 0xa0 && c.unicode() <= 0xff);
    });
}

void checkWrite(const std::uint8_t *data, std::size_t size)
{
    uz::ScoreRecord record;
    record.letterCount = std::int8_t(data[0]);
    record.points = std::int32_t(std::uint32_t(data[1]) << 24 | data[1] << 8 | data[2]);
    record.wordCount = -std::int32_t(data[2]);
    record.playerName =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));

    const QByteArray bytes = uz::encodeScoreRecord(record);
    checkWritten(bytes);
    const uz::ScoreRecord back = uz::decodeScoreRecord(bytes.constData());
    UZ_FUZZ_CHECK(back.playerName.size() <= uz::MaxPlayerNameLength);
    UZ_FUZZ_CHECK(back.playerName.size() == std::uint8_t(bytes.at(0)));
    UZ_FUZZ_CHECK(back.letterCount == record.letterCount);
    UZ_FUZZ_CHECK(back.points == record.points);
    UZ_FUZZ_CHECK(back.wordCount == record.wordCount);
    const QString cut = record.playerName.left(uz::MaxPlayerNameLength);
    if (latin1Letters(cut))
        UZ_FUZZ_CHECK(back.playerName == cut);
    UZ_FUZZ_CHECK(uz::encodeScoreRecord(back) == bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size >= std::size_t(uz::ScoreRecordSize))
        checkRead(reinterpret_cast<const char *>(data));
    if (size >= 3)
        checkWrite(data, size);
    return 0;
}
