// The list check and the list build over outside data. Input: one byte
// choosing the language and one of its lists, then bytes read twice: as a
// UTF-8 word file for the build, and as the content of the chosen list for
// the check.
//
// Invariants: the build writes every list of the language, each a sorted
// list of distinct stored words of its length and range, holding exactly the
// folded words of 5 to 7 letters; the check then finds nothing but lists too
// small to draw from; a list the check accepts satisfies everything the
// look-up, draw and insertion rely on.

#include "fuzzsupport.h"

#include "core/common/datafile.h"
#include "core/common/oddfiles.h"
#include "core/dictionary/codec.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/listtools.h"
#include "core/dictionary/wordlists.h"

#include <QFileInfo>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

std::vector<const uz::WordListFile *> listsOf(uz::Language language)
{
    std::vector<const uz::WordListFile *> lists;
    for (const uz::WordListFile &list : uz::wordListFiles())
        if (list.language == language)
            lists.push_back(&list);
    return lists;
}

// What the dictionary needs of a list: stored words of its length, CR LF
// endings, ascending and distinct, initials in range, at least 128 bytes.
bool usable(const uz::WordListFile &list, const QByteArray &bytes)
{
    if (bytes.size() < 128 || bytes.contains('\x1a'))
        return false;
    const qsizetype lineSize = list.wordLength + 2;
    if (bytes.size() % lineSize != 0)
        return false;
    QString previous;
    for (qsizetype at = 0; at < bytes.size(); at += lineSize) {
        if (bytes.mid(at + list.wordLength, 2) != "\r\n")
            return false;
        const QString line = QString::fromLatin1(bytes.mid(at, list.wordLength));
        const QString word = uz::decodedWord(line);
        if (!uz::isStorableWord(line) || word.size() != list.wordLength)
            return false;
        if (word.at(0) < QLatin1Char(list.firstInitial)
            || word.at(0) > QLatin1Char(list.lastInitial))
            return false;
        if (!previous.isEmpty() && !(previous < word))
            return false;
        previous = word;
    }
    return bytes.size() / lineSize <= 2499;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const uz::Language language = data[0] & 1 ? uz::Language::English : uz::Language::French;
    const std::vector<const uz::WordListFile *> lists = listsOf(language);
    const uz::WordListFile &chosen = *lists.at((data[0] >> 1) % lists.size());
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QString &dir = uz::fuzz::gameDirectory();

    // The build, from the bytes as a word file.
    const QStringList words = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    QSet<QString> expected;
    for (const QString &word : words) {
        const QString folded = uz::foldWord(word.trimmed());
        for (QChar c : folded)
            UZ_FUZZ_CHECK(c >= u'A' && c <= u'Z');
        if (folded.size() >= 5 && folded.size() <= 7)
            expected.insert(folded);
    }
    const QList<QPair<QString, int>> written = uz::buildWordLists(dir, language, words);
    UZ_FUZZ_CHECK(written.size() == qsizetype(lists.size()));
    QSet<QString> found;
    for (const uz::WordListFile *list : lists) {
        const QString path = uz::dataFilePath(dir, QString::fromLatin1(list->fileName));
        const QStringList lines = uz::readWordListLines(path);
        QString previous;
        for (const QString &line : lines) {
            const QString word = uz::decodedWord(line);
            UZ_FUZZ_CHECK(uz::isStorableWord(line) && word.size() == list->wordLength);
            UZ_FUZZ_CHECK(word.at(0) >= QLatin1Char(list->firstInitial)
                          && word.at(0) <= QLatin1Char(list->lastInitial));
            UZ_FUZZ_CHECK(previous.isEmpty() || previous < word);
            previous = word;
            found.insert(word);
        }
        UZ_FUZZ_CHECK(QFileInfo(path).size() == lines.size() * (list->wordLength + 2));
    }
    UZ_FUZZ_CHECK(found == expected);
    UZ_FUZZ_CHECK(
        uz::test::temporaryFilesOf(uz::dataFilePath(dir, QStringLiteral("int"))).isEmpty());
    for (const uz::ListProblem &problem : uz::checkWordLists(dir, language)) {
        UZ_FUZZ_CHECK(problem.line == 0);
        UZ_FUZZ_CHECK(QFileInfo(problem.path).size() < 128);
    }

    // The check, over the bytes as the chosen list.
    const QString path = uz::dataFilePath(dir, QString::fromLatin1(chosen.fileName));
    uz::fuzz::writeAll(path, bytes);
    bool accepted = true;
    for (const uz::ListProblem &problem : uz::checkWordLists(dir, language)) {
        UZ_FUZZ_CHECK(!problem.path.isEmpty());
        if (problem.path == path)
            accepted = false;
    }
    UZ_FUZZ_CHECK(accepted == usable(chosen, bytes));
    return 0;
}
