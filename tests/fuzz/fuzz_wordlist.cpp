// Word lists from outside: the reader, the codec, and the look-up, draw and
// insertion run over an arbitrary list file. Input: one byte choosing the
// word length and the proposal, then the bytes of the list file.
//
// Invariants: the reader splits as the format says; only FileError escapes; a failed insertion leaves the list
// byte for byte as it was; every insertion leaves no temporary file and a list
// of exactly one more line, all of them stored words; a valid list stays
// sorted and the inserted word is then found; a draw never takes a word from
// outside the lines it counts.

#include "fuzzsupport.h"

#include "common/clock.h"
#include "common/fileerror.h"
#include "dictionary/codec.h"
#include "dictionary/dictionary.h"
#include "dictionary/wordlists.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

bool isCapitals(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= u'A' && c <= u'Z'; });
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
    UZ_FUZZ_CHECK(!QFile::exists(tempPath));

    const QStringList lines = uz::readWordListLines(path);
    UZ_FUZZ_CHECK(lines == uz::fuzz::expectedListLines(listBytes));
    QStringList decoded;
    bool valid = true; // every line a stored word of wordLength, in order
    for (const QString &line : lines) {
        checkCodec(line);
        const QString word = uz::decodedWord(line);
        decoded.append(word);
        valid = valid && line.size() == wordLength && word.size() == wordLength
                && (decoded.size() < 2 || decoded.at(decoded.size() - 2) <= word);
    }

    uz::SteadyClock clock;
    QRandomGenerator random(quint32(size) * 2654435761u + data[0]);
    uz::Dictionary dictionary(clock, random);
    uz::WordListTable table;
    table.entries[wordLength - 5].paths[0] = path;
    table.entries[wordLength - 5].count = 1;
    dictionary.setTable(table);

    const QString proposal = proposalFor(decoded, wordLength, choice);
    dictionary.setCurrentWordList(path);
    try {
        const bool unknown = dictionary.lookUpWord(proposal);
        UZ_FUZZ_CHECK(unknown == dictionary.wordUnknown());
        UZ_FUZZ_CHECK(unknown == uz::fuzz::expectedUnknown(lines, proposal));
        if (valid && decoded.contains(proposal))
            UZ_FUZZ_CHECK(!unknown);
        if (!decoded.contains(proposal))
            UZ_FUZZ_CHECK(unknown);
    } catch (const uz::FileError &) {
        UZ_FUZZ_CHECK(false); // the list exists and is readable
    }

    QString hidden = QStringLiteral("#");
    const qint64 drawable = uz::drawableLineCount(listBytes.size(), wordLength);
    UZ_FUZZ_CHECK(drawable >= 0 && drawable <= listBytes.size() / (wordLength + 2));
    try {
        if (const std::optional<QString> drawn = dictionary.drawHiddenWord(wordLength))
            hidden = *drawn;
        UZ_FUZZ_CHECK(drawable > 0);
        const QStringList drawn = decoded.mid(0, qsizetype(drawable));
        UZ_FUZZ_CHECK(hidden == QStringLiteral("#") || drawn.contains(hidden));
    } catch (const uz::FileError &error) {
        UZ_FUZZ_CHECK(drawable == 0);
        UZ_FUZZ_CHECK(error.path() == path);
    }
    UZ_FUZZ_CHECK(dictionary.currentWordList() == path);
    UZ_FUZZ_CHECK(dictionary.lastWordListIndex() == 1);

    try {
        const int count = dictionary.addWordToDictionary(proposal);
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
        if (valid) {
            UZ_FUZZ_CHECK(afterDecoded == expected);
            UZ_FUZZ_CHECK(!dictionary.lookUpWord(proposal));
        }
    } catch (const uz::FileError &error) {
        UZ_FUZZ_CHECK(uz::fuzz::readAll(path) == listBytes);
        UZ_FUZZ_CHECK(!error.path().isEmpty());
    }
    UZ_FUZZ_CHECK(!QFile::exists(tempPath));
    return 0;
}
