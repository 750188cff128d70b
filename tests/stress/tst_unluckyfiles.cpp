// Data files in unlucky places, against the real ultrazormi-data: files of
// another account (its owner and group must survive a rewrite; one this user
// may not write is not rewritten), a game directory whose name is not UTF-8,
// a list at the size the readers accept, a build whose rename fails midway,
// and two first starts at once in a fresh directory. The accounts are bare
// numeric ids that the test, run as root, switches to.

#include "stresssupport.h"

#include "core/common/fileerror.h"
#include "core/common/nativepath.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/wordlists.h"
#include "core/scores/scorefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Whole-file reads and writes by the paths' bytes (Qt's own file classes
// would convert a name that is not UTF-8 and miss the file).
QByteArray readBytes(const QString &path)
{
    const int fd = ::open(uz::nativePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    QByteArray bytes;
    char buffer[65536];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    ::close(fd);
    return bytes;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    const int fd =
        ::open(uz::nativePath(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && ok;
}

constexpr uid_t Player = 4242; // the account whose files they are
constexpr uid_t Other = 4243; // another account, of the shared group
constexpr gid_t PlayerGroup = 4242;
constexpr gid_t OtherGroup = 4243;
constexpr gid_t SharedGroup = 4300;

struct Owner
{
    uid_t uid;
    gid_t gid;
    mode_t mode;
    bool operator==(const Owner &) const = default;
};

char *toString(const Owner &owner)
{
    return qstrdup(QStringLiteral("uid %1 gid %2 mode %3")
                       .arg(owner.uid)
                       .arg(owner.gid)
                       .arg(owner.mode, 4, 8, QLatin1Char('0'))
                       .toLatin1()
                       .constData());
}

Owner ownerOf(const QString &path)
{
    struct stat info;
    if (::stat(uz::nativePath(path).constData(), &info) != 0)
        return {uid_t(-1), gid_t(-1), 0};
    return {info.st_uid, info.st_gid, mode_t(info.st_mode & 07777)};
}

bool give(const QString &path, uid_t uid, gid_t gid, mode_t mode)
{
    const QByteArray native = uz::nativePath(path);
    return ::chown(native.constData(), uid, gid) == 0 && ::chmod(native.constData(), mode) == 0;
}

// Runs the tool in the child as uid with primary group gid and the
// supplementary groups given.
std::function<void()> as(uid_t uid, gid_t gid, std::vector<gid_t> groups = {})
{
    return [uid, gid, groups] {
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0
            || ::setuid(uid) != 0)
            ::_exit(99);
    };
}

// Why the tool cannot be run under another account here, or an empty string.
QString otherAccountsUnavailable(const QString &scratch)
{
    if (::geteuid() != 0)
        return QStringLiteral("needs root to switch to other accounts");
    for (QString folder = QFileInfo(QStringLiteral(UZ_DATA_TOOL)).absolutePath();
         folder != QStringLiteral("/"); folder = QFileInfo(folder).absolutePath()) {
        struct stat info;
        if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !(info.st_mode & S_IXOTH))
            return QStringLiteral("an unprivileged user cannot reach the tool through %1")
                .arg(folder);
    }
    if (::chmod(QFile::encodeName(scratch).constData(), 0711) != 0)
        return QStringLiteral("cannot open %1 to other users").arg(scratch);
    return QString();
}

// A game directory with a French 5-letter list of initials A to D and the
// French training table of three records.
struct GameFiles
{
    QString dir;
    QString list() const { return dir + QStringLiteral("/df5_ad.dct"); }
    QString table() const
    {
        return uz::scoreFilePath(dir, uz::GameMode::Training, uz::Language::French);
    }

    bool install() const
    {
        QByteArray records;
        for (int i = 0; i < 3; ++i)
            records +=
                uz::encodeScoreRecord({QStringLiteral("PLAYER%1").arg(i), 5, 900 - 100 * i, i});
        struct stat info;
        return (::stat(uz::nativePath(dir).constData(), &info) == 0
                || ::mkdir(uz::nativePath(dir).constData(), 0755) == 0)
            && writeBytes(list(),
                          uz::stress::listBytes(uz::stress::syntheticWords(200, 5, 'A', 'D')))
            && writeBytes(table(), records);
    }
};

// The files installed in a game directory of the player's that every
// account may write in, the files the player's and readable by all.
bool installShared(const GameFiles &files)
{
    if (!files.install() || !give(files.dir, Player, SharedGroup, 0777))
        return false;
    for (const QString &name : QDir(files.dir).entryList(QDir::Files)) {
        if (!give(files.dir + u'/' + name, Player, PlayerGroup, 0644))
            return false;
    }
    return true;
}

const QStringList AddWord{QStringLiteral("add"), QStringLiteral("BACON")};
const QStringList RecordScore{
    QStringLiteral("scores"),  QStringLiteral("record"),   QStringLiteral("training"),
    QStringLiteral("--name"),  QStringLiteral("ALICE"),    QStringLiteral("--letters"),
    QStringLiteral("5"),       QStringLiteral("--points"), QStringLiteral("850"),
    QStringLiteral("--words"), QStringLiteral("7")};

} // namespace

class UnluckyFiles : public QObject
{
    Q_OBJECT

private slots:
    void pathBytesKept_data();
    void pathBytesKept();
    void ownerAndGroupKept_data();
    void ownerAndGroupKept();
    void fileOfAnotherAccountNotRewritten_data();
    void fileOfAnotherAccountNotRewritten();
    void directoryNameNotUtf8_data();
    void directoryNameNotUtf8();
    void gameInADirectoryNameNotUtf8();
    void insertionRefusedPastTheSizeBound();
    void buildStoppedByARenameIsCompletedLater();
    void journalOfAnotherAccountIsLeftAlone();
    void twoFirstStartsAtOnce();
};

void UnluckyFiles::pathBytesKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>(
        "shown"); // what a box shows: the characters, U+DC00 + byte for the others
    QTest::newRow("ASCII") << QByteArray("/home/lea/jeu") << QStringLiteral("/home/lea/jeu");
    QTest::newRow("UTF-8 accents")
        << QByteArray("/jeu-\xc3\xa9t\xc3\xa9") << QStringLiteral("/jeu-été");
    QTest::newRow("four-byte character")
        << QByteArray("/\xf0\x9f\x8e\xb2") << QString::fromUcs4(U"/\U0001F3B2");
    QTest::newRow("Latin-1 byte") << QByteArray("/jeu-\xe9")
                                  << QStringLiteral("/jeu-") + QChar(0xDCE9);
    QTest::newRow("overlong slash")
        << QByteArray("/a\xc0\xaf") << QStringLiteral("/a") + QChar(0xDCC0) + QChar(0xDCAF);
    QTest::newRow("encoded surrogate")
        << QByteArray("/\xed\xb3\xa9")
        << QStringLiteral("/") + QChar(0xDCED) + QChar(0xDCB3) + QChar(0xDCA9);
    QTest::newRow("sequence cut short")
        << QByteArray("/\xe2\x82") << QStringLiteral("/") + QChar(0xDCE2) + QChar(0xDC82);
}

// Every byte string comes back as it was, whatever the characters it reads as.
void UnluckyFiles::pathBytesKept()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QCOMPARE(uz::pathFromNative(bytes), shown);
    QCOMPARE(uz::nativePath(uz::pathFromNative(bytes)), bytes);
}

void UnluckyFiles::ownerAndGroupKept_data()
{
    QTest::addColumn<bool>("table"); // the score table, else the word list
    QTest::addColumn<bool>("shared"); // a member of the group writes, else root
    QTest::newRow("list rewritten by root") << false << false;
    QTest::newRow("table rewritten by root") << true << false;
    QTest::newRow("list of a shared group, rewritten by another member") << false << true;
    QTest::newRow("table of a shared group, rewritten by another member") << true << true;
}

// After `sudo ultrazormi-data add`, the player's 0600 list is still the
// player's; in a group's directory, another member's write keeps the group.
void UnluckyFiles::ownerAndGroupKept()
{
    QFETCH(bool, table);
    QFETCH(bool, shared);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    if (const QString why = otherAccountsUnavailable(scratch.path()); !why.isEmpty())
        QSKIP(qPrintable(why));
    const GameFiles files{scratch.filePath(QStringLiteral("game"))};
    QVERIFY(files.install());
    const QString path = table ? files.table() : files.list();
    const gid_t group = shared ? SharedGroup : PlayerGroup;
    // The directory is the group's, without the set-group-id bit that would
    // give new files its group anyway.
    QVERIFY(give(files.dir, Player, group, shared ? 0775 : 0755));
    for (const QString &name : QDir(files.dir).entryList(QDir::Files))
        QVERIFY(give(files.dir + u'/' + name, Player, group, shared ? 0664 : 0600));
    const QByteArray before = readBytes(path);

    const uz::stress::ToolRun run =
        uz::stress::runTool(files.dir, table ? RecordScore : AddWord,
                            shared ? as(Other, OtherGroup, {OtherGroup, SharedGroup}) : nullptr);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(readBytes(path).size(), before.size() + (table ? uz::ScoreRecordSize : 7));
    const Owner after = ownerOf(path);
    if (shared) {
        // Another user cannot give the file away: it becomes the writer's,
        // in the group it was in, with its mode.
        QCOMPARE(after, (Owner{Other, SharedGroup, 0664}));
    } else {
        QCOMPARE(after, (Owner{Player, PlayerGroup, 0600}));
        // And the player can go on playing with it (a word of its own: one
        // the list holds is not added twice).
        const uz::stress::ToolRun again = uz::stress::runTool(
            files.dir,
            table ? RecordScore : QStringList{QStringLiteral("add"), QStringLiteral("DINDE")},
            as(Player, PlayerGroup));
        QVERIFY2(again.exitCode == 0, again.err.constData());
    }
}

void UnluckyFiles::fileOfAnotherAccountNotRewritten_data()
{
    QTest::addColumn<bool>("table");
    QTest::newRow("list") << false;
    QTest::newRow("table") << true;
}

// A file of another account that this one may not write, in a directory
// where it may create files: the rename would sidestep the file's mode.
void UnluckyFiles::fileOfAnotherAccountNotRewritten()
{
    QFETCH(bool, table);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    if (const QString why = otherAccountsUnavailable(scratch.path()); !why.isEmpty())
        QSKIP(qPrintable(why));
    const GameFiles files{scratch.filePath(QStringLiteral("game"))};
    QVERIFY(installShared(files));
    const QString path = table ? files.table() : files.list();
    const QByteArray before = readBytes(path);
    const QStringList entries = QDir(files.dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const uz::stress::ToolRun run =
        uz::stress::runTool(files.dir, table ? RecordScore : AddWord, as(Other, OtherGroup));
    QCOMPARE(run.exitCode, 2);
    const QString err = QString::fromLocal8Bit(run.err);
    QVERIFY2(err.contains(path) && err.contains(QString::fromLocal8Bit(std::strerror(EACCES)))
                 && err.contains(QLatin1String("nothing was changed")),
             qPrintable(err));
    QCOMPARE(readBytes(path), before);
    QCOMPARE(ownerOf(path), (Owner{Player, PlayerGroup, 0644}));
    QCOMPARE(QDir(files.dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
}

void UnluckyFiles::directoryNameNotUtf8_data()
{
    QTest::addColumn<bool>("fromInside"); // run in the directory, else --dir with its bytes
    QTest::newRow("run inside it") << true;
    QTest::newRow("named by --dir") << false;
}

// "jeu-\xe9", a Latin-1 name: the tool finds its files there, and a word it
// adds is added once, with status 0.
void UnluckyFiles::directoryNameNotUtf8()
{
    QFETCH(bool, fromInside);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QByteArray nativeDir = QFile::encodeName(scratch.path()) + "/jeu-\xe9";
    const GameFiles files{uz::pathFromNative(nativeDir)};
    QVERIFY(::mkdir(nativeDir.constData(), 0755) == 0);
    QVERIFY(files.install());
    const qsizetype before = readBytes(files.list()).size();

    auto run = [&](const QStringList &arguments) {
        QProcess process;
        process.setProgram(QStringLiteral("/bin/sh"));
        qputenv("UZ_TEST_DIR", nativeDir);
        process.setArguments(
            QStringList{QStringLiteral("-c"),
                        QString::fromLatin1(fromInside
                                                ? "cd \"$UZ_TEST_DIR\" && exec \"$0\" \"$@\""
                                                : "exec \"$0\" --dir \"$UZ_TEST_DIR\" \"$@\""),
                        QStringLiteral(UZ_DATA_TOOL)}
            + arguments);
        process.start();
        process.waitForFinished(60000);
        qunsetenv("UZ_TEST_DIR");
        return std::make_tuple(process.exitCode(),
                               QString::fromUtf8(process.readAllStandardOutput()),
                               QString::fromUtf8(process.readAllStandardError()));
    };
    {
        const auto [status, out, err] = run(AddWord);
        QVERIFY2(status == 0, qPrintable(err));
        QCOMPARE(out, QStringLiteral("201\n"));
    }
    QCOMPARE(readBytes(files.list()).size(), before + 7);
    {
        const auto [status, out, err] = run({QStringLiteral("lookup"), QStringLiteral("BACON")});
        QVERIFY2(status == 0, qPrintable(err));
        QCOMPARE(out, QStringLiteral("found\n"));
    }
    {
        const auto [status, out, err] = run(RecordScore);
        QVERIFY2(status == 0, qPrintable(err));
        QCOMPARE(out, QStringLiteral("2\n"));
    }
    QCOMPARE(uz::readScoreFile(files.table()).at(1).playerName, QStringLiteral("ALICE"));
    // check reads the directory too: a misnamed list there is reported.
    QVERIFY(writeBytes(files.dir + QStringLiteral("/df5_zz.dct"), QByteArray()));
    {
        const auto [status, out, err] =
            run({QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("check")});
        QCOMPARE(status, 1);
        QVERIFY2(out.contains(QStringLiteral("df5_zz.dct: not the name of any list of the game")),
                 qPrintable(out));
    }
    // Nothing went to the directory that the lossy name would be.
    QVERIFY(::access((QFile::encodeName(scratch.path()) + "/jeu-\xef\xbf\xbd").constData(), F_OK)
            != 0);
}

// The game's own file work in such a directory, as it finds it at start-up:
// the current directory, the score files made, a draw, an insertion and a
// recording.
void UnluckyFiles::gameInADirectoryNameNotUtf8()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QByteArray nativeDir = QFile::encodeName(scratch.path()) + "/jeu-\xe9";
    QVERIFY(::mkdir(nativeDir.constData(), 0755) == 0);
    const GameFiles files{uz::pathFromNative(nativeDir)};
    QVERIFY(files.install());
    const QString home = QDir::currentPath();
    QCOMPARE(::chdir(nativeDir.constData()), 0);
    const QString directory = uz::currentDirectory();
    QCOMPARE(::chdir(QFile::encodeName(home).constData()), 0);
    QCOMPARE(uz::nativePath(directory), nativeDir);

    try {
        uz::ensureScoreFiles(directory);
        for (const char *name : {"sczormi.fen", "sczormi.aen", "sczormi.fpa", "sczormi.apa"})
            QVERIFY2(::access((nativeDir + '/' + name).constData(), F_OK) == 0, name);
        const uz::SteadyClock clock;
        QRandomGenerator random(7);
        uz::Dictionary dictionary(clock, random);
        dictionary.setTable(uz::buildWordListTable(uz::Language::French, directory));
        dictionary.setCurrentWordList(uz::dataFilePath(directory, QStringLiteral("df5_ad.dct")));
        QCOMPARE(dictionary.lookUpWord(QStringLiteral("BACON")), true);
        QCOMPARE(dictionary.addWordToDictionary(QStringLiteral("BACON")), 201);
        QCOMPARE(dictionary.lookUpWord(QStringLiteral("BACON")), false);
        QCOMPARE(
            uz::insertScore(uz::scoreFilePath(directory, uz::GameMode::Duel, uz::Language::French),
                            uz::scoreTempPath(directory), {QStringLiteral("BOB"), 5, 40, 1}),
            1);
    } catch (const uz::FileError &error) {
        QFAIL(qPrintable(error.text()));
    }
    QCOMPARE(readBytes(uz::pathFromNative(nativeDir + "/sczormi.fpa")).size(), uz::ScoreRecordSize);
}

// A list one line short of the readers' 16 MiB takes no word more: the
// list it would make could no longer be read.
void UnluckyFiles::insertionRefusedPastTheSizeBound()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString list = scratch.filePath(QStringLiteral("df5_sz.dct"));
    // Words of initials S to X counting up from SAAAA, as many as fit.
    const qint64 lines = uz::MaxWordListBytes / 7;
    QByteArray bytes;
    bytes.reserve(lines * 7);
    QString word(5, u'A');
    word[0] = u'S';
    for (qint64 i = 0; i < lines; ++i) {
        bytes += uz::encodedWord(word).toLatin1() + "\r\n";
        for (int k = 4; k >= 0; --k) {
            if (word[k] != u'Z') {
                word[k] = QChar(word[k].unicode() + 1);
                break;
            }
            word[k] = u'A';
        }
    }
    QVERIFY(writeBytes(list, bytes));
    const uz::stress::ToolRun run =
        uz::stress::runTool(scratch.path(), {QStringLiteral("add"), QStringLiteral("ZEBRE")});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(QFile::encodeName(list))
                 && run.err.contains("more than the 16777216"),
             run.err.constData());
    QCOMPARE(QFileInfo(list).size(), lines * 7);
    QCOMPARE(
        uz::stress::runTool(scratch.path(), {QStringLiteral("lookup"), QStringLiteral("SAAAB")})
            .out,
        QByteArray("found\n"));
}

// A rename that fails once others have succeeded (a list that is a mount
// point cannot be renamed over): the build is done all the same once the
// cause is gone. The message names the list and says so; until then every
// command fails with it, and the first command after completes the build.
void UnluckyFiles::buildStoppedByARenameIsCompletedLater()
{
    if (::geteuid() != 0)
        QSKIP("needs root: mounts a file over a list");
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString dir = scratch.filePath(QStringLiteral("game"));
    QVERIFY(QDir().mkpath(dir));
    const QString words = scratch.filePath(QStringLiteral("words.txt"));
    QVERIFY(
        writeBytes(words, uz::test::syntheticWords(uz::Language::French, 20).join(u'\n').toUtf8()));
    QCOMPARE(uz::stress::runTool(dir, {QStringLiteral("build"), words}).exitCode, 0);
    QHash<QString, QByteArray> before;
    for (const uz::WordListFile &list : uz::wordListFiles())
        before.insert(list.fileName, readBytes(dir + u'/' + QLatin1String(list.fileName)));

    const QString blocked = dir + QStringLiteral("/df6_ab.dct");
    const QString copy = scratch.filePath(QStringLiteral("copy"));
    QVERIFY(QFile::copy(blocked, copy));
    if (::mount(QFile::encodeName(copy).constData(), QFile::encodeName(blocked).constData(),
                nullptr, MS_BIND, nullptr)
        != 0)
        QSKIP(qPrintable(QStringLiteral("bind mount refused: %1")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)))));
    QVERIFY(
        writeBytes(words, uz::test::syntheticWords(uz::Language::French, 25).join(u'\n').toUtf8()));
    const uz::stress::ToolRun run = uz::stress::runTool(dir, {QStringLiteral("build"), words});
    const uz::stress::ToolRun whileBlocked = uz::stress::runTool(dir, {QStringLiteral("check")});
    ::umount2(QFile::encodeName(blocked).constData(), MNT_DETACH);

    for (const uz::stress::ToolRun &failed : {run, whileBlocked}) {
        QCOMPARE(failed.exitCode, 2);
        const QString err = QString::fromLocal8Bit(failed.err);
        QVERIFY2(err.contains(QStringLiteral("rename: %1: ").arg(blocked))
                     && err.contains(QLatin1String("the next command of ultrazormi-data or the "
                                                   "next start of the game completes the build")),
                 qPrintable(err));
    }
    const uz::stress::ToolRun check = uz::stress::runTool(
        dir, {QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("check")});
    QCOMPARE(check.exitCode, 0);
    for (const uz::WordListFile &list : uz::wordListFiles()) {
        if (list.language == uz::Language::French)
            QVERIFY2(readBytes(dir + u'/' + QLatin1String(list.fileName)).size()
                         > before.value(list.fileName).size(),
                     list.fileName);
    }
    QCOMPARE(QDir(dir).entryList(
                 {QStringLiteral("*.int"), QStringLiteral("int"), QStringLiteral("lists.jn?")},
                 QDir::AllEntries),
             QStringList());
}

// A journal planted by another account in a shared game directory, naming
// a private folder of the player: the player's commands never act on it
// (nothing is renamed there), and check names it.
void UnluckyFiles::journalOfAnotherAccountIsLeftAlone()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    if (const QString why = otherAccountsUnavailable(scratch.path()); !why.isEmpty())
        QSKIP(qPrintable(why));
    const GameFiles files{scratch.filePath(QStringLiteral("game"))};
    QVERIFY(installShared(files));
    const QString home = scratch.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home) && writeBytes(home + QStringLiteral("/secret"), "private")
            && writeBytes(home + QStringLiteral("/planted"), "planted"));
    QVERIFY(give(home, Player, PlayerGroup, 0700)
            && give(home + QStringLiteral("/secret"), Player, PlayerGroup, 0600)
            && give(home + QStringLiteral("/planted"), Player, PlayerGroup, 0600));
    const QString journal = files.dir + QStringLiteral("/lists.jnl");
    QVERIFY(writeBytes(journal,
                       "ULTRAZORMI build journal 1\ncommitted\n"
                           + QFile::encodeName(home).toPercentEncoding() + "\tsecret\tplanted\n"));
    QVERIFY(give(journal, Other, OtherGroup, 0644));

    const uz::stress::ToolRun lookup = uz::stress::runTool(
        files.dir, {QStringLiteral("lookup"), QStringLiteral("BACON")}, as(Player, PlayerGroup));
    QCOMPARE(lookup.out, QByteArray("unknown\n"));
    const uz::stress::ToolRun check = uz::stress::runTool(
        files.dir, {QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("check")},
        as(Player, PlayerGroup));
    QCOMPARE(check.exitCode, 1);
    QVERIFY2(check.out.contains(journal.toUtf8() + ": the journal of a build that was stopped"),
             check.out.constData());
    QCOMPARE(readBytes(home + QStringLiteral("/secret")), QByteArray("private"));
    QCOMPARE(readBytes(home + QStringLiteral("/planted")), QByteArray("planted"));
    QVERIFY(QFile::exists(journal));
}

// Two starts of the game at once in a fresh directory both make the missing
// score files: the one that finds a file the other has just made is content.
void UnluckyFiles::twoFirstStartsAtOnce()
{
    int failures = 0;
    QString firstFailure;
    for (int round = 0; round < 300; ++round) {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        std::atomic<int> ready{0};
        std::atomic<int> failed{0};
        QString message;
        auto start = [&] {
            ++ready;
            while (ready < 2) { }
            try {
                uz::ensureScoreFiles(dir.path());
            } catch (const uz::FileError &error) {
                if (failed++ == 0)
                    message = error.text();
            }
        };
        std::thread first(start);
        std::thread second(start);
        first.join();
        second.join();
        if (failed > 0 && failures++ == 0)
            firstFailure = message;
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 4);
    }
    QVERIFY2(
        failures == 0,
        qPrintable(
            QStringLiteral("%1 of 300 rounds failed, first: %2").arg(failures).arg(firstFailure)));
}

QTEST_GUILESS_MAIN(UnluckyFiles)
#include "tst_unluckyfiles.moc"
