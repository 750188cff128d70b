#include "core/dictionary/dictionary.h"

#include "core/common/atomicfile.h"
#include "core/common/datafile.h"
#include "core/common/fileerror.h"
#include "core/dictionary/codec.h"
#include "core/dictionary/listbytes.h"
#include "core/dictionary/wordset.h"

#include <QFile>

#include <cerrno>
#include <utility>

namespace uz {

namespace {

constexpr qint64 DrawBlockSize = 128;

FileError longLineError(const QString &path, qsizetype number)
{
    return FileError(
        QStringLiteral("read"), path,
        QStringLiteral("line %1 is longer than %2 characters, the longest word: not a word list")
            .arg(number)
            .arg(MaxCodedLength));
}

// The bytes of an open list (path names it), read whole. What is read is
// bounded: a file that is not a regular one (a FIFO or a device would block;
// the opens refuse it) or over MaxWordListBytes is refused, so a damaged or
// foreign file costs neither unbounded memory nor time. Throws FileError.
QByteArray readOpenList(QFile &file, const QString &path)
{
    const qint64 size = file.size();
    if (size > MaxWordListBytes)
        throw FileError(QStringLiteral("read"), path,
                        QStringLiteral("%1 bytes, more than the %2 a word list may hold")
                            .arg(size)
                            .arg(MaxWordListBytes));
    QByteArray bytes = file.read(size);
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("read"), path, file.errorString());
    return bytes;
}

// The list at path, links followed, as the readers open it.
QByteArray readListBytes(const QString &path)
{
    if (path.isEmpty())
        throw FileError(QStringLiteral("open for reading"), QString(),
                        QStringLiteral("no word list has been chosen"));
    QFile file;
    openDataFile(file, path, QStringLiteral("open for reading"));
    return readOpenList(file, path);
}

// The same for the list of a rewrite, read in its locked directory.
QByteArray readListBytes(const DataFileRewrite &rewrite)
{
    QFile file;
    rewrite.open(file, QStringLiteral("open for reading"), IfMissing::Fail);
    return readOpenList(file, rewrite.target());
}

// The word length of the list at path: the one of its name when it is one of
// the installed lists, else the length of the word to insert.
int listWordLength(const QString &path, const QString &word)
{
    const QString name = fileNameOf(path);
    for (const WordListFile &file : wordListFiles()) {
        if (name == QLatin1String(file.fileName))
            return file.wordLength;
    }
    return int(word.size());
}

// The read-modify-write shared by the insertion and the removal. Under the
// lock of the list's directory, every line of the list is read and checked
// (a line that is not a stored word of the list's length, or a byte 0x1A
// with bytes after it, would be dropped, repeated or cut short by the
// rewrite), edit makes the new list from its bytes, and the list is written
// back whole through a fresh temporary file "int.*" beside it. Returns the new number of lines, or -1
// when edit changed nothing (the list is then left as it is).
int rewriteWordList(const QString &path, const QString &word, const QString &operation,
                    ListRewrite (*edit)(QByteArrayView, const QString &, int))
{
    const int length = listWordLength(path, word);
    if (word.size() != length || !isStorableWord(word))
        throw FileError(
            operation, path,
            QStringLiteral("\"%1\" is not a word of %2 capitals A to Z").arg(word).arg(length));
    if (path.isEmpty())
        throw FileError(operation, path, QStringLiteral("no word list has been chosen"));
    return asFileError(operation, path, [&] {
        const DataFileRewrite rewrite(path, QStringLiteral("int"));
        const ListRewrite result = edit(readListBytes(rewrite), word, length);
        if (result.badLineTooLong)
            throw longLineError(rewrite.target(), result.badLine);
        if (result.badLine > 0)
            throw FileError(operation, rewrite.target(),
                            QStringLiteral("line %1 is not a stored word of %2 letters")
                                .arg(result.badLine)
                                .arg(length));
        if (result.strayEndByte >= 0)
            throw FileError(
                operation, rewrite.target(),
                QStringLiteral("the end-of-file byte 0x1A at offset %1 has more bytes after it, "
                               "which the rewrite would lose")
                    .arg(result.strayEndByte));
        if (!result.changed)
            return -1;
        // The readers refuse a list over the bound: a list grown past it
        // could no longer be looked up, drawn from or mended.
        if (result.content.size() > MaxWordListBytes)
            throw FileError(
                operation, rewrite.target(),
                QStringLiteral(
                    "the list would hold %1 bytes, more than the %2 a word list may hold; "
                    "nothing was changed")
                    .arg(result.content.size())
                    .arg(MaxWordListBytes),
                EFBIG);
        rewrite.replace(result.content);
        return int(result.lineCount);
    });
}

} // namespace

Dictionary::Dictionary(QRandomGenerator &random)
    : m_random(random)
{
}

WordStatus Dictionary::lookUpWord(const QString &word, const QString &listInPlay) const
{
    const QString path = wordListFor(word, listInPlay);
    return asFileError(QStringLiteral("look up a word"), path, [&] {
        const ListLookUp result = listHoldsWord(readListBytes(path), word);
        if (result.longLine > 0)
            throw longLineError(path, result.longLine);
        return result.found ? WordStatus::InList : WordStatus::Unknown;
    });
}

WordStatus Dictionary::lookUpProposal(const QString &proposal, const QString &listInPlay) const
{
    const WordStatus status = lookUpWord(proposal, listInPlay);
    if (status == WordStatus::InList || !m_table.language)
        return status;
    return WordSet::forLanguage(*m_table.language).holds(proposal) ? WordStatus::Valid
                                                                   : WordStatus::Unknown;
}

QString Dictionary::wordListFor(const QString &word, const QString &listInPlay) const
{
    const auto covers = [&](const QString &path) {
        const WordListFile *file = wordListNamed(fileNameOf(path));
        return file && !word.isEmpty() && file->wordLength == word.size()
            && word.front() >= QLatin1Char(file->firstInitial)
            && word.front() <= QLatin1Char(file->lastInitial);
    };
    if (listInPlay.isEmpty() || covers(listInPlay))
        return listInPlay;
    if (word.size() >= 5 && word.size() <= 7) {
        const WordListEntry &entry = m_table.forLength(int(word.size()));
        for (int i = 0; i < entry.count; ++i) {
            if (covers(entry.paths[size_t(i)]))
                return entry.paths[size_t(i)];
        }
    }
    return listInPlay;
}

int Dictionary::drawWordListIndex(int wordLength, int lastIndex) const
{
    if (wordLength < 5 || wordLength > 7 || m_table.forLength(wordLength).count < 1)
        throw FileError(QStringLiteral("draw a hidden word"), QString(),
                        QStringLiteral("no word list of %1 letters is set").arg(wordLength));
    const WordListEntry &entry = m_table.forLength(wordLength);

    // Never the list drawn just before; with a single list there is no other.
    int index = 1;
    if (entry.count > 1) {
        do {
            index = m_random.bounded(1, entry.count + 1);
        } while (index == lastIndex);
    }
    return index;
}

QString Dictionary::drawWordFrom(const QString &path, int wordLength) const
{
    const QString operation = QStringLiteral("draw a hidden word");
    return asFileError(operation, path, [&] {
        const QByteArray bytes = readListBytes(path);
        const qint64 size = bytes.size();
        const qint64 lines = drawableLineCount(size, wordLength);
        if (lines < 1)
            throw FileError(
                operation, path,
                QStringLiteral("the list holds %1 bytes, fewer than the %2 a draw needs")
                    .arg(size)
                    .arg(DrawBlockSize));

        const qint64 chosen = qint64(m_random.bounded(quint64(lines))) + 1;
        const ListLine drawn = listLine(bytes, chosen);
        if (drawn.longLine > 0)
            throw longLineError(path, drawn.longLine);
        const QString line = QString::fromLatin1(drawn.line);
        // A damaged list (LF endings only, binary, a 0x1A inside) would give
        // an empty or partial hidden word that no proposal can match.
        QString word = decodedWord(line);
        if (line.size() != wordLength || word.size() != wordLength)
            throw FileError(operation, path,
                            QStringLiteral("line %1 is not a stored word of %2 letters")
                                .arg(chosen)
                                .arg(wordLength));
        return word;
    });
}

int Dictionary::addWordToDictionary(const QString &word, const QString &listInPlay) const
{
    // Before the first word greater than it: an equal word goes after its
    // twin, and an unordered list keeps its order.
    return rewriteWordList(wordListFor(word, listInPlay), word, QStringLiteral("insert a word"),
                           listWithWord);
}

int Dictionary::removeWordFromDictionary(const QString &word, const QString &listInPlay) const
{
    return removeWordFromList(wordListFor(word, listInPlay), word);
}

int Dictionary::removeWordFromList(const QString &path, const QString &word) const
{
    return rewriteWordList(path, word, QStringLiteral("remove a word"), listWithoutWord);
}

QStringList readWordListLines(const QString &path)
{
    return asFileError(QStringLiteral("read"), path, [&] {
        const QByteArray bytes = readListBytes(path);
        ListLines lines(bytes);
        QStringList result;
        QByteArrayView line;
        while (lines.next(line)) {
            if (line.size() > MaxCodedLength)
                throw longLineError(path, result.size() + 1);
            result.append(QString::fromLatin1(line));
        }
        return result;
    });
}

qint64 drawableLineCount(qint64 fileSize, int wordLength)
{
    // Whole blocks of 128 bytes only: the last bytes of a list are not counted,
    // so its last few words are never drawn (they are still found).
    return fileSize / DrawBlockSize * DrawBlockSize / (wordLength + 2);
}

} // namespace uz
