// Numbers read from captions: any text, as UTF-8 and as raw UTF-16.
//
// Invariants: never negative; on plain ASCII captions the value is that of
// the leading decimal digits after leading spaces, saturated at the largest
// 32-bit value, and 0 when there are none.

#include "fuzzsupport.h"

#include "core/scores/scorefile.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// Only decided for captions of spaces, digits, letters and punctuation; the
// rest (other blanks, other scripts' digits) only has to be harmless.
bool plainAscii(const QString &caption)
{
    for (QChar c : caption)
        if (c.unicode() < 0x21 ? c != u' ' : c.unicode() > 0x7e)
            return false;
    return true;
}

std::int64_t expectedNumber(const QString &caption)
{
    qsizetype i = 0;
    while (i < caption.size() && caption.at(i) == u' ')
        ++i;
    std::int64_t value = 0;
    for (; i < caption.size() && caption.at(i) >= u'0' && caption.at(i) <= u'9'; ++i)
        value = std::min<std::int64_t>(value * 10 + (caption.at(i).unicode() - u'0'),
                                       std::numeric_limits<std::int32_t>::max());
    return value;
}

void check(const QString &caption)
{
    const std::int32_t value = uz::captionNumber(caption);
    UZ_FUZZ_CHECK(value >= 0);
    if (plainAscii(caption))
        UZ_FUZZ_CHECK(value == expectedNumber(caption));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const char *text = reinterpret_cast<const char *>(data);
    check(QString::fromUtf8(text, qsizetype(size)));
    check(QString::fromLatin1(text, qsizetype(size)));
    QString utf16;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        utf16.append(QChar(char16_t(data[i] | data[i + 1] << 8)));
    check(utf16);
    return 0;
}
