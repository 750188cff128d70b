// Word lists from outside: the reader, the codec, and the look-up, draw and
// insertion run over an arbitrary list file. Input: one byte choosing the
// word length and the proposal, then the bytes of the list file.
//
// Invariants: the reader splits as the format says and stops with an error on
// a line longer than any word; only FileError escapes; a failed insertion
// leaves the list byte for byte as it was; an insertion fails exactly when a
// line is no stored word of the length or bytes follow a 0x1A; every
// insertion leaves no temporary file and a list of exactly one more line, all
// of them stored words, exactly the words decoded with the new one after
// every word not greater than it, each line ended by CR LF; a valid list
// stays sorted and the inserted word is then found; a draw gives a word of the length from the lines it counts, or
// fails when one of them is no such word.

#include "fuzzsupport.h"

#include "core/common/datafile.h"
#include "core/common/fileerror.h"
#include "core/common/oddfiles.h"
#include "core/dictionary/codec.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/wordlists.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

bool isCapitals(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

void checkCodec(const QString &line)
{
    QString untouched = QStringLiteral("#");
    uz::decodeWord(line, untouched);
    const bool codedLength = line.size() >= 5 && line.size() <= 7;
    if (!codedLength) {
        UZ_FUZZ_CHECK(untouched == QStringLiteral("#"));
        return;
    }
    UZ_FUZZ_CHECK(untouched.size() <= line.size());
    UZ_FUZZ_CHECK(isCapitals(untouched));
    if (isCapitals(line)) {
        UZ_FUZZ_CHECK(untouched.size() == line.size());
        UZ_FUZZ_CHECK(uz::encodedWord(untouched) == line);
        UZ_FUZZ_CHECK(uz::isStorableWord(untouched));
    }
}

// A proposal of wordLength letters: a word of the list itself when choice
// says so (the case that must be found), or letters made from the choice.
QString proposalFor(const QStringList &decoded, int wordLength, std::uint8_t choice)
{
    if ((choice & 1) && !decoded.isEmpty()) {
        const QString &word = decoded.at((choice >> 1) % decoded.size());
        if (word.size() == wordLength)
            return word;
    }
    QString word;
    for (int i = 0; i < wordLength; ++i)
        word.append(QChar(u'A' + (choice * (i + 7) + i * i) % 26));
    if (choice % 29 == 3)
        word[wordLength - 1] = u'a'; // not storable: must be refused
    return word;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int wordLength = 5 + data[0] % 3;
    const std::uint8_t choice = data[0] / 3;
    QByteArray listBytes;
    listBytes.append(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const QString &dir = uz::fuzz::gameDirectory();
    const uz::WordListFile *file = uz::wordListFor(uz::Language::French, wordLength, u'A');
    UZ_FUZZ_CHECK(file != nullptr);
    const QString path = uz::dataFilePath(dir, QString::fromLatin1(file->fileName));
    const QString tempPath = uz::dataFilePath(dir, QStringLiteral("int"));
    uz::fuzz::writeAll(path, listBytes);
    UZ_FUZZ_CHECK(uz::test::temporaryFilesOf(tempPath).isEmpty());

    const QStringList lines = uz::fuzz::expectedListLines(listBytes);
    const qsizetype longLine = uz::fuzz::firstLongLine(lines);
    try {
        UZ_FUZZ_CHECK(uz::readWordListLines(path) == lines);
        UZ_FUZZ_CHECK(longLine == 0);
    } catch (const uz::FileError &error) {
        UZ_FUZZ_CHECK(longLine > 0 && error.path() == path);
    }
    QStringList decoded;
    bool stored = true; // every line a stored word of wordLength
    bool valid = true; // and in order
    for (const QString &line : lines) {
        checkCodec(line);
        const QString word = uz::decodedWord(line);
        decoded.append(word);
        stored = stored && line.size() == wordLength && word.size() == wordLength;
        valid = valid && stored && (decoded.size() < 2 || decoded.at(decoded.size() - 2) <= word);
    }
    const bool rewritable = stored && !uz::fuzz::hasStrayEndByte(listBytes);

    QRandomGenerator random(quint32(size) * 2654435761u + data[0]);
    uz::Dictionary dictionary(random);
    uz::WordListTable table;
    table.entries[wordLength - 5].paths[0] = path;
    table.entries[wordLength - 5].count = 1;
    dictionary.setTable(table);

    const QString proposal = proposalFor(decoded, wordLength, choice);
    const uz::fuzz::LookUp lookUp = uz::fuzz::expectedLookUp(lines, proposal);
    try {
        const uz::WordStatus status = dictionary.lookUpWord(proposal, path);
        UZ_FUZZ_CHECK(status == uz::WordStatus::InList || status == uz::WordStatus::Unknown);
        const bool unknown = status == uz::WordStatus::Unknown;
        UZ_FUZZ_CHECK(lookUp == (unknown ? uz::fuzz::LookUp::Unknown : uz::fuzz::LookUp::Found));
        if (valid && decoded.contains(proposal))
            UZ_FUZZ_CHECK(!unknown);
        if (!decoded.contains(proposal))
            UZ_FUZZ_CHECK(unknown);
    } catch (const uz::FileError &) {
        UZ_FUZZ_CHECK(lookUp == uz::fuzz::LookUp::Fails); // only a line too long for a word
    }

    QString hidden = QStringLiteral("#");
    const qint64 drawable = uz::drawableLineCount(listBytes.size(), wordLength);
    UZ_FUZZ_CHECK(drawable >= 0 && drawable <= listBytes.size() / (wordLength + 2));
    const QStringList drawn = decoded.mid(0, qsizetype(drawable));
    try {
        UZ_FUZZ_CHECK(dictionary.drawWordListIndex(wordLength, 0) == 1);
        hidden = dictionary.drawWordFrom(path, wordLength);
        UZ_FUZZ_CHECK(drawable > 0);
        UZ_FUZZ_CHECK(hidden.size() == wordLength && uz::isStorableWord(hidden)
                      && drawn.contains(hidden));
    } catch (const uz::FileError &error) {
        // Nothing to draw from, or a drawable line (or one before) that is
        // no word of the length.
        bool allWords = drawn.size() == drawable && (longLine == 0 || longLine > drawable);
        for (qsizetype i = 0; allWords && i < drawn.size(); ++i)
            allWords = lines.at(i).size() == wordLength && drawn.at(i).size() == wordLength;
        UZ_FUZZ_CHECK(drawable == 0 || !allWords);
        UZ_FUZZ_CHECK(error.path() == path);
        UZ_FUZZ_CHECK(hidden == QStringLiteral("#"));
    }

    try {
        const int count = dictionary.addWordToDictionary(proposal, path);
        UZ_FUZZ_CHECK(uz::isStorableWord(proposal) && proposal.size() == wordLength);
        const QStringList after = uz::readWordListLines(path);
        UZ_FUZZ_CHECK(count == lines.size() + 1);
        UZ_FUZZ_CHECK(after.size() == count);
        UZ_FUZZ_CHECK(uz::fuzz::readAll(path).endsWith("\r\n"));
        QStringList afterDecoded;
        for (const QString &line : after) {
            UZ_FUZZ_CHECK(line.size() == wordLength && isCapitals(line));
            afterDecoded.append(uz::decodedWord(line));
        }
        QStringList expected = decoded;
        expected.append(proposal);
        std::sort(expected.begin(), expected.end());
        QStringList sortedAfter = afterDecoded;
        std::sort(sortedAfter.begin(), sortedAfter.end());
        UZ_FUZZ_CHECK(sortedAfter == expected);
        // Byte for byte the rewrite of the words decoded, the proposal put
        // after every word not greater than it, each line ended by CR LF.
        QStringList entries = decoded;
        qsizetype place = 0;
        while (place < entries.size() && !(proposal < entries.at(place)))
            ++place;
        entries.insert(place, proposal);
        QByteArray rewritten;
        for (const QString &entry : std::as_const(entries))
            rewritten += uz::encodedWord(entry).toLatin1() + "\r\n";
        UZ_FUZZ_CHECK(uz::fuzz::readAll(path) == rewritten);
        if (valid) {
            UZ_FUZZ_CHECK(afterDecoded == expected);
            UZ_FUZZ_CHECK(dictionary.lookUpWord(proposal, path) == uz::WordStatus::InList);
        }
        UZ_FUZZ_CHECK(rewritable);
    } catch (const uz::FileError &error) {
        UZ_FUZZ_CHECK(uz::fuzz::readAll(path) == listBytes);
        UZ_FUZZ_CHECK(!error.path().isEmpty());
        UZ_FUZZ_CHECK(!rewritable || !uz::isStorableWord(proposal));
    }
    UZ_FUZZ_CHECK(uz::test::temporaryFilesOf(tempPath).isEmpty());
    return 0;
}
