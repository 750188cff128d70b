#include "core/dictionary/listtools.h"

#include "core/common/atomicfile.h"
#include "core/common/datafile.h"
#include "core/common/nativepath.h"
#include "core/dictionary/codec.h"
#include "core/dictionary/dictionary.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace uz {

namespace {

constexpr qint64 MinListBytes = 128;
constexpr int MaxListWords = 2499;

bool checksLanguage(Language candidate, std::optional<Language> language)
{
    return !language || candidate == *language;
}

// Checks the lines of one list's bytes: CR LF endings, length, stored form,
// order and initials.
void checkListLines(const WordListFile &list, const QString &path, const QByteArray &bytes,
                    QList<ListProblem> &problems)
{
    auto report = [&](int line, const QString &message) {
        problems.append({path, line, message});
    };
    QString previous;
    int previousLine = 0;
    int line = 0;
    qsizetype start = 0;
    while (start < bytes.size()) {
        ++line;
        qsizetype end = bytes.indexOf('\n', start);
        const bool hasLineFeed = end >= 0;
        if (!hasLineFeed)
            end = bytes.size();
        QByteArray text = bytes.mid(start, end - start);
        start = end + 1;
        if (hasLineFeed && text.endsWith('\r'))
            text.chop(1);
        else
            report(line,
                   hasLineFeed ? QStringLiteral("line ends with LF alone, not CR LF")
                               : QStringLiteral("last line has no CR LF ending"));
        if (text.contains('\x1a')) {
            report(line, QStringLiteral("holds the end-of-file byte 0x1A"));
            continue;
        }
        if (text.size() != list.wordLength) {
            report(
                line,
                QStringLiteral("%1 characters, expected %2").arg(text.size()).arg(list.wordLength));
            continue;
        }
        const QString word = decodedWord(QString::fromLatin1(text));
        if (!isStorableWord(word) || word.size() != list.wordLength) {
            report(line,
                   QStringLiteral("\"%1\" is not a stored word of capitals A to Z")
                       .arg(QString::fromLatin1(text)));
            continue;
        }
        const char initial = char(word.at(0).unicode());
        if (initial < list.firstInitial || initial > list.lastInitial) {
            report(line,
                   QStringLiteral("%1: initial %2 outside the file's range %3 to %4")
                       .arg(word)
                       .arg(QChar::fromLatin1(initial))
                       .arg(QChar::fromLatin1(list.firstInitial))
                       .arg(QChar::fromLatin1(list.lastInitial)));
        }
        if (!previous.isEmpty() && word < previous)
            report(line,
                   QStringLiteral("%1 comes before %2 on line %3: out of order")
                       .arg(word, previous)
                       .arg(previousLine));
        else if (word == previous)
            report(line, QStringLiteral("%1 repeats line %2").arg(word).arg(previousLine));
        previous = word;
        previousLine = line;
    }
    if (line > MaxListWords)
        report(0, QStringLiteral("%1 words, more than %2").arg(line).arg(MaxListWords));
}

void checkList(const WordListFile &list, const QString &gameDirectory, QList<ListProblem> &problems)
{
    const QString path = dataFilePath(gameDirectory, QString::fromLatin1(list.fileName));
    QFile file;
    try {
        if (!openDataFile(file, path, QString(), IfMissing::ReturnFalse)) {
            problems.append({path, 0, QStringLiteral("missing")});
            return;
        }
    } catch (const FileError &error) {
        problems.append(
            {path, 0, QStringLiteral("cannot be opened: %1").arg(error.systemMessage())});
        return;
    }
    if (file.size() > MaxWordListBytes) {
        problems.append({path, 0,
                         QStringLiteral("%1 bytes, more than the %2 a word list may hold")
                             .arg(file.size())
                             .arg(MaxWordListBytes)});
        return;
    }
    const QByteArray bytes = file.read(file.size());
    if (file.error() != QFileDevice::NoError) {
        problems.append({path, 0, QStringLiteral("cannot be read: %1").arg(file.errorString())});
        return;
    }
    if (bytes.size() < MinListBytes) {
        problems.append({path, 0,
                         QStringLiteral("%1 bytes, fewer than %2: no word can be drawn")
                             .arg(bytes.size())
                             .arg(MinListBytes)});
    }
    checkListLines(list, path, bytes, problems);
}

// A name that looks like a list of a checked language but is none of the
// table's: a misnamed file the game would never open.
void checkStrayNames(const QString &gameDirectory, std::optional<Language> language,
                     QList<ListProblem> &problems)
{
    QSet<QString> known;
    for (const WordListFile &list : wordListFiles())
        known.insert(QString::fromLatin1(list.fileName));
    QStringList patterns;
    if (checksLanguage(Language::French, language))
        patterns << QStringLiteral("df*.dct");
    if (checksLanguage(Language::English, language))
        patterns << QStringLiteral("da*.dct");
    // Read by the directory's bytes: a name that is not UTF-8 must still be found.
    QStringList names;
    if (DIR *directory = ::opendir(nativePath(gameDirectory).constData())) {
        while (const dirent *entry = ::readdir(directory)) {
            const QByteArray name(entry->d_name);
            struct stat info;
            if (::fstatat(::dirfd(directory), name.constData(), &info, 0) != 0
                || !S_ISREG(info.st_mode))
                continue;
            for (const QString &pattern : std::as_const(patterns)) {
                if (::fnmatch(pattern.toLatin1().constData(), name.constData(), 0) == 0)
                    names.append(pathFromNative(name));
            }
        }
        ::closedir(directory);
    }
    names.sort();
    for (const QString &name : names) {
        if (!known.contains(name))
            problems.append({dataFilePath(gameDirectory, name), 0,
                             QStringLiteral("not the name of any list of the game")});
    }
}

} // namespace

QList<ListProblem> checkWordLists(const QString &gameDirectory, std::optional<Language> language)
{
    QList<ListProblem> problems;
    for (const WordListFile &list : wordListFiles()) {
        if (checksLanguage(list.language, language))
            checkList(list, gameDirectory, problems);
    }
    checkStrayNames(gameDirectory, language, problems);
    return problems;
}

QString foldWord(const QString &word)
{
    const QString decomposed = word.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c >= u'a' && c <= u'z')
            folded.append(QChar(c.unicode() - u'a' + u'A'));
        else if (c >= u'A' && c <= u'Z')
            folded.append(c);
        else if (c == u'Œ' || c == u'œ')
            folded.append(QStringLiteral("OE"));
        else if (c == u'Æ' || c == u'æ')
            folded.append(QStringLiteral("AE"));
        else
            return QString();
    }
    return folded;
}

QList<BuiltList> buildListContents(Language language, const QStringList &words)
{
    QStringList kept;
    kept.reserve(words.size());
    for (const QString &word : words) {
        const QString folded = foldWord(word.trimmed());
        if (folded.size() >= 5 && folded.size() <= 7)
            kept.append(folded);
    }
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());

    QList<BuiltList> lists;
    for (const WordListFile &list : wordListFiles()) {
        if (list.language != language)
            continue;
        BuiltList built{QString::fromLatin1(list.fileName), {}, 0};
        for (const QString &word : std::as_const(kept)) {
            const char initial = char(word.at(0).unicode());
            if (word.size() != list.wordLength || initial < list.firstInitial
                || initial > list.lastInitial)
                continue;
            built.content.append(encodedWord(word).toLatin1());
            built.content.append("\r\n");
            ++built.wordCount;
        }
        lists.append(std::move(built));
    }
    return lists;
}

namespace {

const QString BuildOperation = QStringLiteral("build the word lists");

// Where a built list is written: its directory and name (a list that is a
// link is replaced at its target, as an insertion does) and its temporary
// file beside it, a fresh name of its stem "<list>.int" once written.
struct ListPlace
{
    QString directory;
    QString name;
    QString tempStem;
    QString tempName;
};

void refuseOversizedLists(const QString &gameDirectory, const QList<BuiltList> &lists)
{
    for (const BuiltList &list : lists) {
        if (list.content.size() > MaxWordListBytes)
            throw FileError(
                BuildOperation, dataFilePath(gameDirectory, list.fileName),
                QStringLiteral(
                    "the list would hold %1 bytes, more than the %2 a word list may hold; "
                    "nothing was changed")
                    .arg(list.content.size())
                    .arg(MaxWordListBytes),
                EFBIG);
    }
}

// Something else than a file in a list's place (a directory, say) would fail
// its rename once others are done: refused before anything is written.
void refuseNonFiles(const QList<ListPlace> &places,
                    const std::map<QString, std::unique_ptr<DirectoryLock>> &locks)
{
    for (const ListPlace &place : places) {
        struct stat info;
        if (::fstatat(locks.at(place.directory)->fd(), nativePath(place.name).constData(), &info, 0)
                == 0
            && !S_ISREG(info.st_mode))
            throw FileError(BuildOperation, place.directory + QLatin1Char('/') + place.name,
                            QStringLiteral("not a regular file; nothing was changed"), EISDIR);
    }
}

// The failure of a rename once the first `replaced` lists were replaced: it
// names the lists replaced and those left as they were.
FileError partialReplacement(const FileError &error, const QList<BuiltList> &lists,
                             qsizetype replaced)
{
    QStringList done;
    QStringList kept;
    for (qsizetype i = 0; i < lists.size(); ++i)
        (i < replaced ? done : kept).append(lists[i].fileName);
    return FileError(
        error.operation(), error.path(),
        QStringLiteral("%1; replaced: %2; left as they were: %3")
            .arg(error.systemMessage(),
                 done.isEmpty() ? QStringLiteral("none") : done.join(QStringLiteral(", ")),
                 kept.join(QStringLiteral(", "))),
        error.errorNumber());
}

} // namespace

void writeWordLists(const QString &gameDirectory, const QList<BuiltList> &lists)
{
    refuseOversizedLists(gameDirectory, lists);
    asFileError(BuildOperation, gameDirectory, [&] {
        // Every directory written in is locked, in the order of its path, so
        // that two builds cannot wait for each other.
        QList<ListPlace> places;
        std::map<QString, std::unique_ptr<DirectoryLock>> locks;
        for (const BuiltList &list : lists) {
            const QString target = linkTarget(dataFilePath(gameDirectory, list.fileName));
            places.append({directoryOf(target), fileNameOf(target),
                           list.fileName + QStringLiteral(".int"), QString()});
            locks[places.last().directory];
        }
        for (auto &[directory, lock] : locks) {
            lock = std::make_unique<DirectoryLock>(directory);
            confirmLockedDirectory(*lock);
        }
        for (const ListPlace &place : places)
            removeLeftoverTemporaryFiles(locks.at(place.directory)->fd(), place.tempStem);
        refuseNonFiles(places, locks);
        auto fd = [&](const ListPlace &place) {
            return locks.at(place.directory)->fd();
        };
        auto removeTemp = [&](const ListPlace &place) {
            ::unlinkat(fd(place), nativePath(place.tempName).constData(), 0);
        };

        qsizetype written = 0;
        try {
            for (; written < lists.size(); ++written) {
                ListPlace &place = places[written];
                place.tempName = writeReplacementAs(fd(place), place.directory, place.name,
                                                    place.tempStem, lists[written].content);
            }
        } catch (...) {
            for (qsizetype i = 0; i < written; ++i)
                removeTemp(places[i]);
            throw;
        }
        qsizetype replaced = 0;
        try {
            for (; replaced < lists.size(); ++replaced) {
                const ListPlace &place = places[replaced];
                commitReplacement(fd(place), place.directory, place.name, place.tempName);
            }
        } catch (const FileError &error) {
            for (qsizetype i = replaced + 1; i < lists.size(); ++i)
                removeTemp(places[i]);
            throw partialReplacement(error, lists, replaced);
        }
    });
}

QList<QPair<QString, int>> buildWordLists(const QString &gameDirectory, Language language,
                                          const QStringList &words)
{
    const QList<BuiltList> lists = buildListContents(language, words);
    writeWordLists(gameDirectory, lists);
    QList<QPair<QString, int>> written;
    for (const BuiltList &list : lists)
        written.append({list.fileName, list.wordCount});
    return written;
}

} // namespace uz
