// The word-list reader across the boundary of its first 64 KiB read chunk:
// the input's first byte places the boundary within the last 256 bytes of a
// prefix of list lines, and the rest of the input follows the prefix. The
// lines read, and look-ups (of the last word, of the prefix's word, of one
// past every block), must be what the format says wherever a CR, a LF or a
// 0x1A falls.

#include "fuzzsupport.h"

#include "common/clock.h"
#include "common/fileerror.h"
#include "dictionary/codec.h"
#include "dictionary/dictionary.h"
#include "dictionary/wordlists.h"

#include <QRandomGenerator>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const QByteArray prefix = QByteArray("WVELO\r\n").repeated(65536 / 7 + 1);
    QByteArray bytes = prefix.left(65536 - data[0]);
    bytes.append(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const QString path = uz::dataFilePath(uz::fuzz::gameDirectory(), QStringLiteral("df5_ad.dct"));
    uz::fuzz::writeAll(path, bytes);
    const QStringList expected = uz::fuzz::expectedListLines(bytes);
    const bool longLine = uz::fuzz::firstLongLine(expected) > 0;
    try {
        UZ_FUZZ_CHECK(uz::readWordListLines(path) == expected);
        UZ_FUZZ_CHECK(!longLine);
    } catch (const uz::FileError &error) {
        UZ_FUZZ_CHECK(longLine && error.path() == path);
    }

    uz::SteadyClock clock;
    QRandomGenerator random(1);
    uz::Dictionary dictionary(clock, random);
    dictionary.setCurrentWordList(path);
    for (const QString &proposal : {uz::decodedWord(expected.constLast()), QStringLiteral("ABIME"),
                                    QStringLiteral("ZZZZZ")}) {
        const uz::fuzz::LookUp lookUp = uz::fuzz::expectedLookUp(expected, proposal);
        try {
            const bool unknown = dictionary.lookUpWord(proposal);
            UZ_FUZZ_CHECK(lookUp == (unknown ? uz::fuzz::LookUp::Unknown : uz::fuzz::LookUp::Found));
        } catch (const uz::FileError &) {
            UZ_FUZZ_CHECK(lookUp == uz::fuzz::LookUp::Fails);
        }
    }
    return 0;
}
