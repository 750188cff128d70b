#include "dictionary/dictionary.h"

#include "common/atomicfile.h"
#include "common/fileerror.h"
#include "dictionary/codec.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace uz {

namespace {

constexpr char EndOfFileByte = 0x1A;
constexpr qint64 ReadChunkSize = 64 * 1024;
constexpr qint64 DrawBlockSize = 128;

// Reads a word list line by line, the way the lists have always been read:
// a line runs up to the next CR, a LF right after the CR belongs to the line
// ending, and a byte 0x1A ends the file. Bytes are taken one for one as
// characters (Latin-1), so a line's length is its length in bytes. Reading
// past the end gives empty lines.
class WordListReader
{
public:
    explicit WordListReader(const QString &path) : m_file(path) {}

    void open()
    {
        if (m_file.fileName().isEmpty())
            throw FileError(QStringLiteral("open for reading"), QString(),
                            QStringLiteral("no word list has been chosen"));
        if (!m_file.open(QIODevice::ReadOnly))
            throw FileError(QStringLiteral("open for reading"), m_file.fileName(), m_file.errorString());
    }

    qint64 size() const { return m_file.size(); }

    bool atEnd()
    {
        if (!fill())
            return true;
        if (m_buffer.at(m_position) == EndOfFileByte) {
            m_ended = true;
            return true;
        }
        return false;
    }

    QString readLine()
    {
        m_line.resize(0);
        while (fill()) {
            const char *begin = m_buffer.constData() + m_position;
            const qsizetype available = m_buffer.size() - m_position;
            qsizetype n = 0;
            while (n < available && begin[n] != '\r' && begin[n] != EndOfFileByte)
                ++n;
            m_line.append(begin, n);
            m_position += n;
            if (n == available)
                continue; // the line goes on in the next chunk
            if (begin[n] == EndOfFileByte) {
                m_ended = true;
                break;
            }
            ++m_position; // the CR
            if (fill() && m_buffer.at(m_position) == '\n')
                ++m_position;
            break;
        }
        return QString::fromLatin1(m_line);
    }

private:
    // True when a byte is available at m_position.
    bool fill()
    {
        if (m_position < m_buffer.size())
            return true;
        if (m_ended)
            return false;
        m_buffer = m_file.read(ReadChunkSize);
        m_position = 0;
        if (m_buffer.isEmpty()) {
            if (m_file.error() != QFileDevice::NoError)
                throw FileError(QStringLiteral("read"), m_file.fileName(), m_file.errorString());
            m_ended = true;
            return false;
        }
        return true;
    }

    QFile m_file;
    QByteArray m_buffer;
    QByteArray m_line;
    qsizetype m_position = 0;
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

} // namespace

Dictionary::Dictionary(const Clock &clock, QRandomGenerator &random)
    : m_clock(clock), m_random(random)
{
}

bool Dictionary::lookUpWord(const QString &proposal)
{
    const Clock::Duration start = m_clock.now();
    m_wordUnknown = true;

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

    m_searchPause += m_clock.now() - start;
    return m_wordUnknown;
}

std::optional<QString> Dictionary::drawHiddenWord(int wordLength)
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
    QString hidden;
    if (!decodeWord(line, hidden))
        return std::nullopt;
    return hidden;
}

int Dictionary::addWordToDictionary(const QString &word)
{
    const Clock::Duration start = m_clock.now();
    const QString operation = QStringLiteral("insert a word");
    const QString path = m_currentWordList;
    const int length = listWordLength(path, word);

    // A word or a line that does not convert whole would be dropped, repeated
    // or cut short by the rewrite: refuse before touching anything.
    if (word.size() != length || !isStorableWord(word))
        throw FileError(operation, path,
                        QStringLiteral("\"%1\" is not a word of %2 capitals A to Z").arg(word).arg(length));
    const QStringList lines = readWordListLines(path);
    QStringList entries;
    entries.reserve(lines.size() + 1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].size() != length || !isStorableWord(lines[i]))
            throw FileError(operation, path,
                            QStringLiteral("line %1 is not a stored word of %2 letters").arg(i + 1).arg(length));
        entries.append(decodedWord(lines[i]));
    }

    // After every word not greater than it: an equal word goes after its twin.
    qsizetype place = 0;
    while (place < entries.size() && !(word < entries[place]))
        ++place;
    entries.insert(place, word);

    QByteArray content;
    content.reserve(entries.size() * (length + 2));
    for (const QString &entry : std::as_const(entries)) {
        content += encodedWord(entry).toLatin1();
        content += "\r\n";
    }
    replaceFileAtomically(path, dataFilePath(QFileInfo(path).path(), QStringLiteral("int")), content);

    m_searchPause += m_clock.now() - start;
    return int(entries.size());
}

QStringList readWordListLines(const QString &path)
{
    WordListReader reader(path);
    reader.open();
    QStringList lines;
    while (!reader.atEnd())
        lines.append(reader.readLine());
    return lines;
}

qint64 drawableLineCount(qint64 fileSize, int wordLength)
{
    // Whole blocks of 128 bytes only: the last bytes of a list are not counted,
    // so its last few words are never drawn (they are still found).
    return fileSize / DrawBlockSize * DrawBlockSize / (wordLength + 2);
}

} // namespace uz
