#include "dictionary/dictionary.h"

#include "common/datafile.h"
#include "common/fileerror.h"
#include "dictionary/codec.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>

namespace uz {

namespace {

constexpr char EndOfFileByte = 0x1A;
constexpr qint64 ReadChunkSize = 64 * 1024;
constexpr qint64 DrawBlockSize = 128;
constexpr int MaxWordLength = 7;

// Reads a word list line by line, the way the lists have always been read:
// a line runs up to the next CR, a LF right after the CR belongs to the line
// ending, and a byte 0x1A ends the file. Bytes are taken one for one as
// characters (Latin-1), so a line's length is its length in bytes. Reading
// past the end gives empty lines. What is read is bounded: a list over
// MaxWordListBytes and a line longer than any word are refused, so a damaged
// or foreign file costs neither unbounded memory nor time.
class WordListReader
{
public:
    explicit WordListReader(const QString &path) : m_path(path) {}

    void open()
    {
        if (m_path.isEmpty())
            throw FileError(QStringLiteral("open for reading"), QString(),
                            QStringLiteral("no word list has been chosen"));
        openDataFile(m_file, m_path, QStringLiteral("open for reading"));
        m_size = m_file.size();
        if (m_size > MaxWordListBytes)
            throw FileError(QStringLiteral("read"), m_path,
                            QStringLiteral("%1 bytes, more than the %2 a word list may hold")
                                .arg(m_size)
                                .arg(MaxWordListBytes));
    }

    const QString &path() const { return m_path; }
    qint64 size() const { return m_size; }
    // The number of the line readLine() gives next, from 1.
    qint64 nextLineNumber() const { return m_lineNumber + 1; }

    bool atEnd()
    {
        if (!fill())
            return true;
        if (m_buffer.at(m_position) == EndOfFileByte) {
            endAtEndByte();
            return true;
        }
        return false;
    }

    QString readLine()
    {
        ++m_lineNumber;
        m_line.resize(0);
        while (fill()) {
            const char *begin = m_buffer.constData() + m_position;
            const qsizetype available = m_buffer.size() - m_position;
            qsizetype n = 0;
            while (n < available && begin[n] != '\r' && begin[n] != EndOfFileByte)
                ++n;
            m_line.append(begin, n);
            m_position += n;
            if (m_line.size() > MaxWordLength)
                throw FileError(QStringLiteral("read"), m_path,
                                QStringLiteral("line %1 is longer than %2 characters, the longest word: "
                                               "not a word list")
                                    .arg(m_lineNumber)
                                    .arg(MaxWordLength));
            if (n == available)
                continue; // the line goes on in the next chunk
            if (begin[n] == EndOfFileByte) {
                endAtEndByte();
                break;
            }
            ++m_position; // the CR
            if (fill() && m_buffer.at(m_position) == '\n')
                ++m_position;
            break;
        }
        return QString::fromLatin1(m_line);
    }

    // Once reading has stopped on a byte 0x1A: its offset in the file when
    // anything follows it, which a rewrite of what was read would drop.
    std::optional<qint64> strayEndByte()
    {
        if (m_endByteOffset < 0)
            return std::nullopt;
        if (m_position + 1 < m_buffer.size())
            return m_endByteOffset;
        const QByteArray more = m_file.read(1);
        if (m_file.error() != QFileDevice::NoError)
            throw FileError(QStringLiteral("read"), m_path, m_file.errorString());
        return more.isEmpty() ? std::nullopt : std::optional<qint64>(m_endByteOffset);
    }

private:
    void endAtEndByte()
    {
        if (!m_ended)
            m_endByteOffset = m_bufferOffset + m_position;
        m_ended = true;
    }

    // True when a byte is available at m_position.
    bool fill()
    {
        if (m_position < m_buffer.size())
            return true;
        if (m_ended)
            return false;
        m_bufferOffset += m_buffer.size();
        m_buffer = m_file.read(ReadChunkSize);
        m_position = 0;
        if (m_buffer.isEmpty()) {
            if (m_file.error() != QFileDevice::NoError)
                throw FileError(QStringLiteral("read"), m_path, m_file.errorString());
            m_ended = true;
            return false;
        }
        return true;
    }

    QString m_path;
    QFile m_file;
    qint64 m_size = 0;
    QByteArray m_buffer;
    qint64 m_bufferOffset = 0; // file offset of m_buffer's first byte
    QByteArray m_line;
    qsizetype m_position = 0;
    qint64 m_lineNumber = 0;
    qint64 m_endByteOffset = -1;
    bool m_ended = false;
};

// The word length of the list at path: the one of its name when it is one of
// the installed lists, else the length of the word to insert.
int listWordLength(const QString &path, const QString &word)
{
    const QString name = QFileInfo(path).fileName();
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
// rewrite), the decoded words are handed to edit, and the list is written
// back whole through "int" beside it. edit returns false to leave the list
// as it is. Returns the new number of lines, or -1 when edit declined.
template <typename Edit>
int rewriteWordList(const QString &path, const QString &word, const QString &operation, Edit edit)
{
    const int length = listWordLength(path, word);
    if (word.size() != length || !isStorableWord(word))
        throw FileError(operation, path,
                        QStringLiteral("\"%1\" is not a word of %2 capitals A to Z").arg(word).arg(length));
    if (path.isEmpty())
        throw FileError(operation, path, QStringLiteral("no word list has been chosen"));
    return asFileError(operation, path, [&] {
        const DataFileRewrite rewrite(path, QStringLiteral("int"));
        WordListReader reader(rewrite.target());
        reader.open();
        QStringList entries;
        entries.reserve(qsizetype(reader.size() / (length + 2)) + 1);
        while (!reader.atEnd()) {
            const qint64 number = reader.nextLineNumber();
            QString line = reader.readLine();
            if (line.size() != length || !isStorableWord(line))
                throw FileError(operation, rewrite.target(),
                                QStringLiteral("line %1 is not a stored word of %2 letters").arg(number).arg(length));
            decodeWord(line, line);
            entries.append(std::move(line));
        }
        if (const std::optional<qint64> offset = reader.strayEndByte())
            throw FileError(operation, rewrite.target(),
                            QStringLiteral("the end-of-file byte 0x1A at offset %1 has more bytes after it, "
                                           "which the rewrite would lose")
                                .arg(*offset));
        if (!edit(entries))
            return -1;

        QByteArray content;
        content.reserve(entries.size() * (length + 2));
        QString stored;
        for (const QString &entry : std::as_const(entries)) {
            encodeWord(entry, stored);
            content += stored.toLatin1();
            content += "\r\n";
        }
        rewrite.replace(content);
        return int(entries.size());
    });
}

} // namespace

Dictionary::Dictionary(const Clock &clock, QRandomGenerator &random)
    : m_clock(clock), m_random(random)
{
}

bool Dictionary::lookUpWord(const QString &proposal)
{
    const Clock::Duration start = m_clock.now();
    m_wordUnknown = true;

    asFileError(QStringLiteral("look up a word"), m_currentWordList, [&] {
        WordListReader reader(m_currentWordList);
        reader.open();
        // An initial is the first character of a word, null for an empty word.
        auto initialOf = [](const QString &word) { return word.isEmpty() ? QChar() : word.front(); };
        const QChar proposalInitial = initialOf(proposal);
        QString decoded;
        QChar previousInitial;
        bool stop = false;
        while (!reader.atEnd() && !stop) {
            decodeWord(reader.readLine(), decoded);
            const QChar initial = initialOf(decoded);
            // The block of the proposal's initial has been passed.
            if (previousInitial == proposalInitial && initial != proposalInitial)
                stop = true;
            if (decoded == proposal) {
                m_wordUnknown = false;
                stop = true;
            }
            previousInitial = initial;
        }
    });

    m_searchPause += m_clock.now() - start;
    return m_wordUnknown;
}

QString Dictionary::drawHiddenWord(int wordLength)
{
    const QString operation = QStringLiteral("draw a hidden word");
    if (wordLength < 5 || wordLength > 7 || m_table.forLength(wordLength).count < 1)
        throw FileError(operation, QString(),
                        QStringLiteral("no word list of %1 letters is set").arg(wordLength));
    const WordListEntry &entry = m_table.forLength(wordLength);

    // Never the list drawn just before; with a single list there is no other.
    int index = 1;
    if (entry.count > 1) {
        do {
            index = m_random.bounded(1, entry.count + 1);
        } while (index == m_lastWordListIndex);
    }
    m_currentWordList = entry.paths[index - 1];
    m_lastWordListIndex = index;

    return asFileError(operation, m_currentWordList, [&] {
        WordListReader reader(m_currentWordList);
        reader.open();
        const qint64 size = reader.size();
        const qint64 lines = drawableLineCount(size, wordLength);
        if (lines < 1)
            throw FileError(operation, m_currentWordList,
                            QStringLiteral("the list holds %1 bytes, fewer than the %2 a draw needs")
                                .arg(size)
                                .arg(DrawBlockSize));

        const qint64 chosen = qint64(m_random.bounded(quint64(lines))) + 1;
        QString line;
        for (qint64 n = 0; n < chosen; ++n)
            line = reader.readLine();
        // A damaged list (LF endings only, binary, a 0x1A inside) would give
        // an empty or partial hidden word that no proposal can match.
        const QString word = decodedWord(line);
        if (line.size() != wordLength || word.size() != wordLength)
            throw FileError(operation, m_currentWordList,
                            QStringLiteral("line %1 is not a stored word of %2 letters").arg(chosen).arg(wordLength));
        return word;
    });
}

int Dictionary::addWordToDictionary(const QString &word)
{
    const Clock::Duration start = m_clock.now();
    const int count = rewriteWordList(m_currentWordList, word, QStringLiteral("insert a word"),
                                      [&](QStringList &entries) {
        // Before the first word greater than it: an equal word goes after
        // its twin, and an unordered list keeps its order.
        const auto place = std::find_if(entries.cbegin(), entries.cend(),
                                        [&](const QString &entry) { return word < entry; });
        entries.insert(place - entries.cbegin(), word);
        return true;
    });
    m_searchPause += m_clock.now() - start;
    return count;
}

int Dictionary::removeWordFromDictionary(const QString &word)
{
    return rewriteWordList(m_currentWordList, word, QStringLiteral("remove a word"),
                           [&](QStringList &entries) {
        const qsizetype place = entries.indexOf(word);
        if (place < 0)
            return false;
        entries.removeAt(place);
        return true;
    });
}

QStringList readWordListLines(const QString &path)
{
    return asFileError(QStringLiteral("read"), path, [&] {
        WordListReader reader(path);
        reader.open();
        QStringList lines;
        while (!reader.atEnd())
            lines.append(reader.readLine());
        return lines;
    });
}

qint64 drawableLineCount(qint64 fileSize, int wordLength)
{
    // Whole blocks of 128 bytes only: the last bytes of a list are not counted,
    // so its last few words are never drawn (they are still found).
    return fileSize / DrawBlockSize * DrawBlockSize / (wordLength + 2);
}

} // namespace uz
