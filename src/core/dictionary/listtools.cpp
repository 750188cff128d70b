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
#include <cstdlib>
#include <cstring>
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

// The journal of a build, beside the lists in the game directory: it names
// every list of the build with the stem of its temporary file. "prepared"
// while the temporary files are being written (a stopped build is rolled
// back: this user's temporary files of those stems are removed),
// "committed" once all are written, with the fresh name each one took (a
// stopped build is completed: those left are renamed over their lists).
// The journal itself is rewritten through fresh temporary names of
// JournalTempStem.
const QString JournalName = QStringLiteral("lists.jnl");
const QString JournalTempStem = QStringLiteral("lists.jnt");

// Whether name is one the writers of a game directory give their temporary
// files (a fresh temporaryName() of "int" for an insertion, "<list>.int" for
// a list of a build, "sczormi.int" for a score table, "sczormi.stt" for the
// statistics, the journal's stem), or the journal itself.
bool isWritersTemporaryName(const QByteArray &name)
{
    const QString text = pathFromNative(name);
    if (text == JournalName)
        return true;
    const qsizetype dot = text.lastIndexOf(u'.');
    if (dot <= 0)
        return false;
    const QString stem = text.left(dot);
    if (!isTemporaryName(text, stem))
        return false;
    if (stem == QLatin1String("int") || stem == QLatin1String("sczormi.int")
        || stem == QLatin1String("sczormi.stt") || stem == JournalTempStem)
        return true;
    for (const WordListFile &list : wordListFiles()) {
        if (stem == QLatin1String(list.fileName) + QLatin1String(".int"))
            return true;
    }
    return false;
}
constexpr int MaxListWords = 2499;

// No language given means that lists of every language are checked.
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
    // Kept beside the word because lines skipped as malformed can lie between, so it is not always
    // line - 1.
    int previousLine = 0;
    int line = 0;
    qsizetype start = 0;
    while (start < bytes.size()) {
        ++line;
        // Splits at LF, where ListLines splits at CR. A lone CR therefore stays inside the text
        // and shows up as a wrong length: two 5-letter words joined by one read as 11 characters.
        qsizetype end = bytes.indexOf('\n', start);
        const bool hasLineFeed = end >= 0;
        if (!hasLineFeed)
            end = bytes.size();
        QByteArray text = bytes.mid(start, end - start);
        // For a last line without LF this is one past the size, which ends the loop.
        start = end + 1;
        if (hasLineFeed && text.endsWith('\r'))
            text.chop(1);
        else
            report(line,
                   hasLineFeed ? QStringLiteral("line ends with LF alone, not CR LF")
                               : QStringLiteral("last line has no CR LF ending"));
        // This and the two checks below skip the rest of the loop, so a malformed line never
        // becomes the word that the next one is compared with.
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
        // The length is tested again after decoding, since a line of the right size can decode to
        // fewer letters when it holds bytes that are not cipher capitals.
        if (!isStorableWord(word) || word.size() != list.wordLength) {
            report(line,
                   QStringLiteral("\"%1\" is not a stored word of capitals A to Z")
                       .arg(QString::fromLatin1(text)));
            continue;
        }
        const char initial = char(word.at(0).unicode());
        // There is no continue here: a word outside the range is still well formed, so its order
        // is checked too and the next line is compared with it.
        if (initial < list.firstInitial || initial > list.lastInitial) {
            report(line,
                   QStringLiteral("%1: initial %2 outside the file's range %3 to %4")
                       .arg(word)
                       .arg(QChar::fromLatin1(initial))
                       .arg(QChar::fromLatin1(list.firstInitial))
                       .arg(QChar::fromLatin1(list.lastInitial)));
        }
        // The order is that of the decoded words, not of the cipher letters in the file.
        if (!previous.isEmpty() && word < previous)
            report(line,
                   QStringLiteral("%1 comes before %2 on line %3: out of order")
                       .arg(word, previous)
                       .arg(previousLine));
        else if (word == previous)
            report(line, QStringLiteral("%1 repeats line %2").arg(word).arg(previousLine));
        // Updated even after an order problem, so each word is compared with its nearest
        // well-formed neighbour: for initials A, Z, B, C only the B line is reported.
        previous = word;
        previousLine = line;
    }
    if (line > MaxListWords)
        report(0, QStringLiteral("%1 words, more than %2").arg(line).arg(MaxListWords));
}

// Each failure to open or read becomes a problem of this list and returns, so the remaining lists
// still get checked.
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
    // Tested before the read, so that an oversized file is never loaded into memory.
    if (file.size() > MaxWordListBytes) {
        problems.append({path, 0,
                         QStringLiteral("%1 bytes, more than the %2 a word list may hold")
                             .arg(file.size())
                             .arg(MaxWordListBytes)});
        return;
    }
    const QByteArray bytes = file.read(file.size());
    // A failed read also gives a short or empty array; without this test it would be reported as a
    // list that is too small.
    if (file.error() != QFileDevice::NoError) {
        problems.append({path, 0, QStringLiteral("cannot be read: %1").arg(file.errorString())});
        return;
    }
    // No return here: the few lines of a short list are still checked one by one.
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
    // Takes the names of all languages, whatever the filter; the patterns below alone limit the
    // search to the language checked.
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
            // With flags 0 the call follows symbolic links, so a link to a regular file counts as
            // a file, while directories and dangling links are passed over.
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
    // readdir gives names in no fixed order; sorting keeps the report the same from run to run.
    names.sort();
    for (const QString &name : names) {
        if (!known.contains(name))
            problems.append({dataFilePath(gameDirectory, name), 0,
                             QStringLiteral("not the name of any list of the game")});
    }
}

// The temporary files a writer stopped midway left in the game directory.
void checkLeftovers(const QString &gameDirectory, QList<ListProblem> &problems)
{
    QStringList leftovers;
    if (DIR *directory = ::opendir(nativePath(gameDirectory).constData())) {
        while (const dirent *entry = ::readdir(directory)) {
            const QByteArray name(entry->d_name);
            struct stat info;
            // The writers create their files themselves, never as links.
            if (isWritersTemporaryName(name)
                && ::fstatat(::dirfd(directory), name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0
                && S_ISREG(info.st_mode))
                leftovers.append(pathFromNative(name));
        }
        ::closedir(directory);
    }
    leftovers.sort();
    for (const QString &name : std::as_const(leftovers)) {
        problems.append({dataFilePath(gameDirectory, name), 0,
                         name == JournalName
                             ? QStringLiteral("the journal of a build that was stopped: the next "
                                              "command of ultrazormi-data of its owner "
                                              "completes it")
                             : QStringLiteral("a temporary file left by a writer that was "
                                              "stopped: remove it while no game and no "
                                              "ultrazormi-data is running")});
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
    checkLeftovers(gameDirectory, problems);
    return problems;
}

// Gives the word in capitals A to Z, or a null string when it holds a character that has no such
// form, such as a hyphen, an apostrophe or a digit. One such character rejects the whole word.
QString foldWord(const QString &word)
{
    // Decomposition splits an accented letter into its base and a combining mark, and the loop
    // drops the mark: é becomes e plus U+0301, then E. The ligatures Œ and Æ do not decompose,
    // hence their own branches.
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
        // The length is taken after folding, because a ligature adds a letter: "cœur" has 4
        // characters but folds to COEUR, which is kept. A rejected word folds to length 0 and
        // drops out here.
        const QString folded = foldWord(word.trimmed());
        if (folded.size() >= 5 && folded.size() <= 7)
            kept.append(folded);
    }
    std::sort(kept.begin(), kept.end());
    // unique only removes neighbours, so it needs the sort above. Spellings that differ by accents
    // or case, such as "élève" and "ELEVE", are one word by now.
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());

    QList<BuiltList> lists;
    for (const WordListFile &list : wordListFiles()) {
        if (list.language != language)
            continue;
        BuiltList built{QString::fromLatin1(list.fileName), {}, 0};
        for (const QString &word : std::as_const(kept)) {
            // Every kept word has at least 5 letters, all A to Z, so at(0) exists and the
            // narrowing to char loses nothing.
            const char initial = char(word.at(0).unicode());
            if (word.size() != list.wordLength || initial < list.firstInitial
                || initial > list.lastInitial)
                continue;
            // Enciphered only after sorting, so the lines follow the plain order that
            // checkListLines tests.
            built.content.append(encodedWord(word).toLatin1());
            built.content.append("\r\n");
            ++built.wordCount;
        }
        // A list that received no word is returned as well, with empty content and a count of 0.
        lists.append(std::move(built));
    }
    return lists;
}

namespace {

const QString BuildOperation = QStringLiteral("build the word lists");
const QString CompleteOperation = QStringLiteral("complete a stopped build of the word lists");

const QByteArray JournalHeader = QByteArrayLiteral("ULTRAZORMI build journal 1");
const QByteArray PreparedState = QByteArrayLiteral("prepared");
const QByteArray CommittedState = QByteArrayLiteral("committed");
// A journal names at most every list of a language, each with two paths.
constexpr qint64 MaxJournalBytes = qint64{1} << 20;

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

struct Journal
{
    bool committed = false;
    QList<ListPlace> places;
};

// The locks of the directories of one build, the game directory's among
// them, keyed by the directories' paths.
using BuildLocks = std::map<QString, std::unique_ptr<DirectoryLock>>;

// The game directory as the lists' places name it.
QString gameDirectoryKey(const QString &gameDirectory)
{
    return directoryOf(dataFilePath(gameDirectory, JournalName));
}

QString realDirectory(const QString &directory)
{
    char *real = ::realpath(nativePath(directory).constData(), nullptr);
    if (!real)
        throw FileError(BuildOperation, directory, QString::fromLocal8Bit(std::strerror(errno)),
                        errno);
    QString path = pathFromNative(real);
    std::free(real);
    return path;
}

// The journal's text: the header, the state, then one line per list: its
// directory (empty for the game directory itself, else its real path), its
// name, the stem of its temporary file and, once written, the file's fresh
// name (empty before), each as percent-encoded bytes.
QByteArray encodeJournal(const Journal &journal, const QString &gameKey)
{
    const QString realGame = realDirectory(gameKey);
    QByteArray bytes =
        JournalHeader + '\n' + (journal.committed ? CommittedState : PreparedState) + '\n';
    for (const ListPlace &place : journal.places) {
        const QString real = realDirectory(place.directory);
        const QByteArray directory = real == realGame ? QByteArray() : nativePath(real);
        bytes += directory.toPercentEncoding() + '\t' + nativePath(place.name).toPercentEncoding()
            + '\t' + nativePath(place.tempStem).toPercentEncoding() + '\t'
            + nativePath(place.tempName).toPercentEncoding() + '\n';
    }
    return bytes;
}

[[noreturn]] void damagedJournal(const QString &path, const QString &what)
{
    throw FileError(CompleteOperation, path,
                    QStringLiteral("not a build journal (%1); nothing was changed").arg(what));
}

// A name of the journal: one part of a path, never "." or "..".
bool isPlainName(const QByteArray &name)
{
    return !name.isEmpty() && !name.contains('/') && name != "." && name != "..";
}

// The journal of gameDirectory, if there is one. A journal that this
// program did not write throws FileError.
std::optional<Journal> readJournal(const QString &gameKey)
{
    const QString path = dataFilePath(gameKey, JournalName);
    QFile file;
    if (!openDataFile(file, path, CompleteOperation, IfMissing::ReturnFalse))
        return std::nullopt;
    const QByteArray bytes = file.read(MaxJournalBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw FileError(CompleteOperation, path, file.errorString());
    if (bytes.size() > MaxJournalBytes)
        damagedJournal(path, QStringLiteral("too large"));
    if (!bytes.endsWith('\n'))
        damagedJournal(path, QStringLiteral("no whole last line"));
    const QList<QByteArray> lines = bytes.left(bytes.size() - 1).split('\n');
    if (lines.size() < 2 || lines.at(0) != JournalHeader
        || (lines.at(1) != PreparedState && lines.at(1) != CommittedState))
        damagedJournal(path, QStringLiteral("unknown header"));
    Journal journal;
    journal.committed = lines.at(1) == CommittedState;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).split('\t');
        if (fields.size() != 4)
            damagedJournal(path, QStringLiteral("line %1").arg(i + 1));
        const QByteArray directory = QByteArray::fromPercentEncoding(fields.at(0));
        const QByteArray name = QByteArray::fromPercentEncoding(fields.at(1));
        const QByteArray tempStem = QByteArray::fromPercentEncoding(fields.at(2));
        const QByteArray tempName = QByteArray::fromPercentEncoding(fields.at(3));
        // Only a list's temporary stem, and only a fresh name of it once
        // committed: a journal never makes a build rename or remove any
        // other file.
        const bool listStem = tempStem.endsWith(".int") && isPlainName(tempStem);
        const bool tempNameFits = tempName.isEmpty()
            ? !journal.committed
            : isTemporaryName(pathFromNative(tempName), pathFromNative(tempStem));
        if ((!directory.isEmpty() && !directory.startsWith('/')) || !isPlainName(name) || !listStem
            || !tempNameFits)
            damagedJournal(path, QStringLiteral("line %1").arg(i + 1));
        journal.places.append({directory.isEmpty() ? gameKey : pathFromNative(directory),
                               pathFromNative(name), pathFromNative(tempStem),
                               pathFromNative(tempName)});
    }
    return journal;
}

int lockedDirectory(BuildLocks &locks, const QString &directory)
{
    std::unique_ptr<DirectoryLock> &lock = locks[directory];
    if (!lock) {
        lock = std::make_unique<DirectoryLock>(directory);
        confirmLockedDirectory(*lock);
    }
    return lock->fd();
}

// Whether name in the directory of directoryFd is a regular file (a link
// is not followed).
bool isRegularFileAt(int directoryFd, const QString &name)
{
    struct stat info;
    return ::fstatat(directoryFd, nativePath(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(info.st_mode);
}

// Whether name in the directory of directoryFd is a file of this user's
// own, not a link: the only journal a build acts on. Another account's
// journal (in a directory shared with it) is left to its owner, whose next
// command completes that build.
bool isOwnFileAt(int directoryFd, const QString &name)
{
    struct stat info;
    return ::fstatat(directoryFd, nativePath(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

void syncDirectory(int directoryFd)
{
    // A file system that cannot sync a directory answers EINVAL: the
    // renames are in place either way.
    ::fsync(directoryFd);
}

// Renames every temporary file of the journal still there over its list,
// then removes the journal. A rename that fails leaves the journal, so that
// the next command completes the build.
void completeReplacement(const Journal &journal, const QString &gameKey, BuildLocks &locks)
{
    for (const ListPlace &place : journal.places) {
        const int fd = lockedDirectory(locks, place.directory);
        if (!isRegularFileAt(fd, place.tempName))
            continue; // renamed already
        if (::renameat(fd, nativePath(place.tempName).constData(), fd,
                       nativePath(place.name).constData())
            != 0) {
            const int error = errno;
            throw FileError(QStringLiteral("rename"),
                            place.directory + QLatin1Char('/') + place.name,
                            QStringLiteral("%1 (from %2); the next command of ultrazormi-data or "
                                           "the next start of the game completes the build")
                                .arg(QString::fromLocal8Bit(std::strerror(error)), place.tempName),
                            error);
        }
    }
    for (auto &[directory, lock] : locks)
        syncDirectory(lock->fd());
    const int gameFd = lockedDirectory(locks, gameKey);
    if (::unlinkat(gameFd, nativePath(JournalName).constData(), 0) != 0 && errno != ENOENT)
        throw FileError(QStringLiteral("remove"), dataFilePath(gameKey, JournalName),
                        QString::fromLocal8Bit(std::strerror(errno)), errno);
    syncDirectory(gameFd);
}

// Removes this user's temporary files of the stems a prepared journal
// names (those it names and one a stop left before its name was written
// down), then the journal: the lists stay as they were.
void rollBackReplacement(const Journal &journal, const QString &gameKey, BuildLocks &locks)
{
    for (const ListPlace &place : journal.places)
        removeLeftoverTemporaryFiles(lockedDirectory(locks, place.directory), place.tempStem);
    const int gameFd = lockedDirectory(locks, gameKey);
    ::unlinkat(gameFd, nativePath(JournalName).constData(), 0);
    syncDirectory(gameFd);
}

// Completes or rolls back the build a journal left in the game directory,
// under the locks held (more are taken for a directory the journal names
// and the locks lack).
void recoverUnderLocks(const QString &gameKey, BuildLocks &locks)
{
    // The journal's own temporary files, of builds of this user stopped
    // while they wrote the journal: only builds write them, under this lock.
    const int gameFd = lockedDirectory(locks, gameKey);
    removeLeftoverTemporaryFiles(gameFd, JournalTempStem);
    if (!isOwnFileAt(gameFd, JournalName))
        return;
    const std::optional<Journal> journal = readJournal(gameKey);
    if (!journal)
        return;
    if (journal->committed)
        completeReplacement(*journal, gameKey, locks);
    else
        rollBackReplacement(*journal, gameKey, locks);
}

void writeJournal(const Journal &journal, const QString &gameKey, BuildLocks &locks)
{
    const int gameFd = lockedDirectory(locks, gameKey);
    const QString tempName = writeReplacementAs(gameFd, gameKey, JournalName, JournalTempStem,
                                                encodeJournal(journal, gameKey));
    commitReplacement(gameFd, gameKey, JournalName, tempName);
}

void refuseOversizedLists(const QString &gameDirectory, const QList<BuiltList> &lists)
{
    // Looks at all lists before any lock is taken or file written, so one oversized list stops the
    // whole build.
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
void refuseNonFiles(const QList<ListPlace> &places, const BuildLocks &locks)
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

} // namespace

void completeStoppedBuild(const QString &gameDirectory)
{
    const QString gameKey = gameDirectoryKey(gameDirectory);
    const int gameFd = ::open(nativePath(gameKey).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ownJournal = gameFd >= 0 && isOwnFileAt(gameFd, JournalName);
    if (gameFd >= 0)
        ::close(gameFd);
    // No build of this user was stopped with its journal written: nothing
    // to lock. A journal's temporary file left alone (a stop while the
    // first journal was written) is removed by the next build.
    if (!ownJournal)
        return;
    asFileError(CompleteOperation, gameDirectory, [&] {
        // The directories the journal names are locked in the order of
        // their paths, as a build locks them, the game directory among them.
        BuildLocks locks;
        locks[gameKey];
        const std::optional<Journal> journal = readJournal(gameKey);
        for (const ListPlace &place : journal ? journal->places : QList<ListPlace>())
            locks[place.directory];
        for (auto &[directory, lock] : locks) {
            lock = std::make_unique<DirectoryLock>(directory);
            confirmLockedDirectory(*lock);
        }
        recoverUnderLocks(gameKey, locks);
    });
}

void writeWordLists(const QString &gameDirectory, const QList<BuiltList> &lists)
{
    refuseOversizedLists(gameDirectory, lists);
    asFileError(BuildOperation, gameDirectory, [&] {
        // Every directory written in is locked, in the order of its path, so
        // that two builds cannot wait for each other.
        const QString gameKey = gameDirectoryKey(gameDirectory);
        Journal journal;
        BuildLocks locks;
        locks[gameKey];
        for (const BuiltList &list : lists) {
            const QString target = linkTarget(dataFilePath(gameDirectory, list.fileName));
            journal.places.append({directoryOf(target), fileNameOf(target),
                                   list.fileName + QStringLiteral(".int"), QString()});
            locks[journal.places.last().directory];
        }
        for (auto &[directory, lock] : locks) {
            lock = std::make_unique<DirectoryLock>(directory);
            confirmLockedDirectory(*lock);
        }
        // A build stopped before this one is finished first: its journal
        // would otherwise be lost under this one's, and the temporary files
        // a committed journal names are still to be renamed. Only then are
        // the leftovers of killed writers of this user removed.
        recoverUnderLocks(gameKey, locks);
        for (const ListPlace &place : std::as_const(journal.places))
            removeLeftoverTemporaryFiles(locks.at(place.directory)->fd(), place.tempStem);
        refuseNonFiles(journal.places, locks);
        auto fd = [&](const ListPlace &place) {
            return locks.at(place.directory)->fd();
        };

        // The journal first, so that a stop while the lists are written
        // leaves nothing the next command does not remove.
        writeJournal(journal, gameKey, locks);
        qsizetype written = 0;
        try {
            for (; written < lists.size(); ++written) {
                ListPlace &place = journal.places[written];
                place.tempName = writeReplacementAs(fd(place), place.directory, place.name,
                                                    place.tempStem, lists[written].content);
            }
            // Every list is written and synced: from here on the build is
            // done, whatever stops it.
            journal.committed = true;
            writeJournal(journal, gameKey, locks);
        } catch (...) {
            journal.committed = false;
            rollBackReplacement(journal, gameKey, locks);
            throw;
        }
        completeReplacement(journal, gameKey, locks);
    });
}

QList<QPair<QString, int>> buildWordLists(const QString &gameDirectory, Language language,
                                          const QStringList &words)
{
    const QList<BuiltList> lists = buildListContents(language, words);
    writeWordLists(gameDirectory, lists);
    // Reached only when every list was replaced, since writeWordLists throws otherwise; the counts
    // are those of the words put in each list.
    QList<QPair<QString, int>> written;
    for (const BuiltList &list : lists)
        written.append({list.fileName, list.wordCount});
    return written;
}

} // namespace uz
