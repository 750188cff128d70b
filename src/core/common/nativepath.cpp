/*
 * Converts names between bytes and QString by splitting them into valid UTF-8 and single escaped
 * bytes. Both directions must agree on the escape range U+DC80 to U+DCFF, or a name would not
 * survive the round trip.
 */
#include "core/common/nativepath.h"

#include "core/common/fileerror.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace uz {

namespace {

constexpr char16_t EscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at the start of bytes, or 0.
qsizetype utf8SequenceLength(const unsigned char *bytes, qsizetype left)
{
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    // The smallest code point that needs this length: E0 80 80 decodes to 0, below 0x800, and is
    // refused.
    char32_t minimum = 0;
    char32_t code = 0;
    // C0 and C1 could only begin overlong forms, and 80 to BF only continue a sequence, so none of
    // them is a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (bytes[i] & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if (code < minimum || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}

} // namespace

QString pathFromNative(QByteArrayView bytes)
{
    QString path;
    path.reserve(bytes.size());
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype length = utf8SequenceLength(data + i, bytes.size() - i);
        if (length == 0) {
            // Only one byte is consumed, so decoding resumes right after it: E9 74 gives U+DCE9,
            // then "t".
            path.append(QChar(char16_t(EscapeBase + data[i])));
            ++i;
            continue;
        }
        path.append(QString::fromUtf8(reinterpret_cast<const char *>(data + i), length));
        i += length;
    }
    return path;
}

QByteArray nativePath(const QString &path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype runStart = 0;
    auto flush = [&](qsizetype end) {
        if (end > runStart)
            bytes.append(QStringView(path).mid(runStart, end - runStart).toUtf8());
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path.at(i).unicode();
        // Bytes below 0x80 are always valid, so escapes start at U+DC80. A low surrogate after a
        // high one is half of a character: U+1F480 is D83D DC80, and its second unit must not
        // become a byte.
        const bool escape = unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xFF
            && !(i > 0 && QChar::isHighSurrogate(path.at(i - 1).unicode()));
        if (!escape)
            continue;
        // Text before the escape is encoded as one run, which keeps surrogate pairs whole.
        flush(i);
        bytes.append(char(unit - EscapeBase));
        runStart = i + 1;
    }
    flush(path.size());
    return bytes;
}

QString currentDirectory()
{
    std::vector<char> buffer(PATH_MAX + 1);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            throw FileError(QStringLiteral("find the current directory"), QString(),
                            QString::fromLocal8Bit(std::strerror(errno)));
        // The current directory can lie deeper than PATH_MAX, so the buffer doubles until the path
        // fits.
        buffer.resize(buffer.size() * 2);
    }
    // The view ends at the terminating null, leaving out the unused buffer.
    return pathFromNative(QByteArrayView(buffer.data()));
}

} // namespace uz
