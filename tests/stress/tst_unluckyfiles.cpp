// Data files in unlucky places, against the real ultrazormi-data: files of
// another account (its owner and group must survive a rewrite; one this user
// may not write is not rewritten), links and files another account plants in
// a shared game directory, the player's own links, ACLs, a game directory
// whose name is not UTF-8, a list at the size the readers accept, a build
// whose rename fails midway, and two first starts at once in a fresh
// directory. The accounts are bare numeric ids that the test, run as root,
// switches to; the tool they run is a copy where they can reach it.

#include "stresssupport.h"

#include "core/common/datafile.h"
#include "core/common/fileerror.h"
#include "core/common/nativepath.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/wordlists.h"
#include "core/scores/scorefile.h"
#include "core/scores/statistics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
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
// supplementary groups given, under the usual umask (which narrows 0664 to
// 0644 in a file made without an explicit mode).
std::function<void()> as(uid_t uid, gid_t gid, std::vector<gid_t> groups = {})
{
    return [uid, gid, groups] {
        ::umask(022);
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0
            || ::setuid(uid) != 0)
            ::_exit(99);
    };
}

// Runs work in a child process set up by childSetup (as()): status 0, or 2
// with the text of the FileError it threw on standard error's place.
uz::stress::ToolRun runInChild(const std::function<void()> &childSetup,
                               const std::function<void()> &work)
{
    int pipeFds[2];
    uz::stress::ToolRun run;
    if (::pipe(pipeFds) != 0)
        return run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        childSetup();
        QByteArray message;
        try {
            work();
        } catch (const uz::FileError &error) {
            message = error.text().toUtf8();
        } catch (...) {
            message = "an exception that is no FileError";
        }
        const bool written =
            ::write(pipeFds[1], message.constData(), size_t(message.size())) == message.size();
        ::_exit(!written ? 3 : message.isEmpty() ? 0 : 2);
    }
    ::close(pipeFds[1]);
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        run.err.append(buffer, got);
    ::close(pipeFds[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.exitStatus = QProcess::NormalExit;
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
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
            && writeBytes(list(), uz::stress::stored(uz::stress::syntheticWords(200, 5, 'A', 'D')))
            && writeBytes(table(), records);
    }
};

// The writers of a game directory: the tool's insertion, score recording and
// build, and, in a child process, the game's statistics recording and the
// creation of the score files at its start.
enum class Writer { Insertion, Recording, Build, Statistics, Start };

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

// A game directory that the player (Player) shares with another account
// (Other) through SharedGroup, group-writable and without the sticky bit,
// as a family's or a class's; beside it the player's own folders: home
// (0700, with a private file), mywords (where the player keeps lists and
// tables of its own), and a word file for builds.
struct SharedGame
{
    QString root;
    GameFiles files{root + QStringLiteral("/game")};
    QString game() const { return files.dir; }
    QString home() const { return root + QStringLiteral("/home"); }
    QString privateFile() const { return home() + QStringLiteral("/private"); }
    QString mywords() const { return root + QStringLiteral("/mywords"); }
    QString words() const { return root + QStringLiteral("/words.txt"); }

    bool install() const
    {
        if (!files.install())
            return false;
        for (const char *name : {"sczormi.aen", "sczormi.fpa", "sczormi.apa"}) {
            if (!writeBytes(game() + u'/' + QLatin1String(name), QByteArray()))
                return false;
        }
        for (const QString &name : QDir(game()).entryList(QDir::Files)) {
            if (!give(game() + u'/' + name, Player, SharedGroup, 0664))
                return false;
        }
        return give(game(), Player, SharedGroup, 0775) && QDir().mkpath(home())
            && give(home(), Player, PlayerGroup, 0700) && QDir().mkpath(mywords())
            && give(mywords(), Player, PlayerGroup, 0755)
            && writeBytes(words(),
                          uz::test::syntheticWords(uz::Language::French, 20).join(u'\n').toUtf8())
            && ::chmod(uz::nativePath(words()).constData(), 0644) == 0;
    }

    // Runs writer as the player.
    uz::stress::ToolRun run(Writer writer, const QString &tool) const
    {
        const std::function<void()> player = as(Player, PlayerGroup, {PlayerGroup, SharedGroup});
        switch (writer) {
        case Writer::Insertion:
            return uz::stress::runTool(game(), AddWord, player, tool);
        case Writer::Recording:
            return uz::stress::runTool(game(), RecordScore, player, tool);
        case Writer::Build:
            return uz::stress::runTool(game(), {QStringLiteral("build"), words()}, player, tool);
        case Writer::Statistics:
            return runInChild(player, [this] {
                uz::recordStatistics(uz::statisticsFilePath(game()), uz::statisticsTempPath(game()),
                                     uz::GameMode::Training, uz::Language::French,
                                     {{QStringLiteral("ALICE"), 120, 2, 1, {0, 1, 0, 0, 0, 0}}});
            });
        case Writer::Start:
            return runInChild(player, [this] { uz::ensureScoreFiles(game()); });
        }
        return {};
    }
};

// A symbolic link at path to target, owned by uid, as if uid had made it.
bool plantLink(const QString &target, const QString &path, uid_t uid, gid_t gid)
{
    const QByteArray native = uz::nativePath(path);
    ::unlink(native.constData());
    return ::symlink(uz::nativePath(target).constData(), native.constData()) == 0
        && ::lchown(native.constData(), uid, gid) == 0;
}

uid_t linkOwner(const QString &path)
{
    struct stat info;
    if (::lstat(uz::nativePath(path).constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return uid_t(-1);
    return info.st_uid;
}

QStringList entriesOf(const QString &directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System
                                     | QDir::Hidden);
}

// A small valid score table and word list, for a private file that a write
// through a link would accept as its own.
QByteArray privateTable()
{
    return uz::encodeScoreRecord({QStringLiteral("SECRET"), 5, 990, 9})
        + uz::encodeScoreRecord({QStringLiteral("SECRET"), 6, 980, 8});
}

QByteArray privateList()
{
    return uz::stress::stored({QStringLiteral("ABIME"), QStringLiteral("CACAO")});
}

} // namespace

Q_DECLARE_METATYPE(Writer)

// The other accounts and a shared game directory installed, or the case
// skipped (failed where other accounts are required).
#define SHARED_GAME(accounts, game)                                                                \
    const uz::stress::OtherAccounts accounts;                                                      \
    if (!(accounts).why().isEmpty())                                                               \
        UZ_SKIP_WITHOUT_OTHER_ACCOUNTS((accounts).why());                                          \
    const SharedGame game{(accounts).scratch()};                                                   \
    QVERIFY((game).install())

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
    void linkOfAnotherAccountRefused_data();
    void linkOfAnotherAccountRefused();
    void linkSwappedInDuringRewrites_data();
    void linkSwappedInDuringRewrites();
    void playersOwnLinksFollowed_data();
    void playersOwnLinksFollowed();
    void filesOfOthersBesideTheTargetKept_data();
    void filesOfOthersBesideTheTargetKept();
    void aclAndAttributesKept_data();
    void aclAndAttributesKept();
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
    const uz::stress::OtherAccounts accounts;
    if (!accounts.why().isEmpty())
        UZ_SKIP_WITHOUT_OTHER_ACCOUNTS(accounts.why());
    const GameFiles files{accounts.scratch() + QStringLiteral("/game")};
    QVERIFY(files.install());
    const QString path = table ? files.table() : files.list();
    const gid_t group = shared ? SharedGroup : PlayerGroup;
    // The directory is the group's, without the set-group-id bit that would
    // give new files its group anyway.
    QVERIFY(give(files.dir, Player, group, shared ? 0775 : 0755));
    for (const QString &name : QDir(files.dir).entryList(QDir::Files))
        QVERIFY(give(files.dir + u'/' + name, Player, group, shared ? 0664 : 0600));
    const QByteArray before = readBytes(path);

    const uz::stress::ToolRun run = uz::stress::runTool(
        files.dir, table ? RecordScore : AddWord,
        shared ? as(Other, OtherGroup, {OtherGroup, SharedGroup}) : nullptr, accounts.tool());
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
            as(Player, PlayerGroup), accounts.tool());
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
    const uz::stress::OtherAccounts accounts;
    if (!accounts.why().isEmpty())
        UZ_SKIP_WITHOUT_OTHER_ACCOUNTS(accounts.why());
    const GameFiles files{accounts.scratch() + QStringLiteral("/game")};
    QVERIFY(installShared(files));
    const QString path = table ? files.table() : files.list();
    const QByteArray before = readBytes(path);
    const QStringList entries = QDir(files.dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const uz::stress::ToolRun run = uz::stress::runTool(files.dir, table ? RecordScore : AddWord,
                                                        as(Other, OtherGroup), accounts.tool());
    QCOMPARE(run.exitCode, 2);
    const QString err = QString::fromLocal8Bit(run.err);
    QVERIFY2(err.contains(path) && err.contains(QString::fromLocal8Bit(std::strerror(EACCES)))
                 && err.contains(QLatin1String("nothing was changed")),
             qPrintable(err));
    QCOMPARE(readBytes(path), before);
    QCOMPARE(ownerOf(path), (Owner{Player, PlayerGroup, 0644}));
    QCOMPARE(QDir(files.dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
}

void UnluckyFiles::linkOfAnotherAccountRefused_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<QString>("name"); // the link, in the game directory
    // When not empty, the other account's link is this folder of the game
    // directory, to the player's home, and name the player's own link into it.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("privateBytes"); // empty: the link dangles
    QTest::newRow("recording: table linked to a private file")
        << Writer::Recording << QStringLiteral("sczormi.fen") << QString() << privateTable();
    QTest::newRow("insertion: list linked to a private file")
        << Writer::Insertion << QStringLiteral("df5_ad.dct") << QString() << privateList();
    QTest::newRow("build: list linked to a private file")
        << Writer::Build << QStringLiteral("df5_ad.dct") << QString() << privateList();
    QTest::newRow("statistics: dangling link into the player's home")
        << Writer::Statistics << QStringLiteral("sczormi.sta") << QString() << QByteArray();
    QTest::newRow("start: dangling table link into the player's home")
        << Writer::Start << QStringLiteral("sczormi.fen") << QString() << QByteArray();
    QTest::newRow("insertion: the player's list folder swapped for a link")
        << Writer::Insertion << QStringLiteral("df5_ad.dct") << QStringLiteral("words")
        << privateList();
}

// Another account of the shared directory plants a link to a file of the
// player's (or to a name in the player's home): the player's write through it
// is refused, with a message naming the link, and nothing anywhere changes.
void UnluckyFiles::linkOfAnotherAccountRefused()
{
    QFETCH(Writer, writer);
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QByteArray, privateBytes);
    SHARED_GAME(accounts, game);
    if (!privateBytes.isEmpty()) {
        QVERIFY(writeBytes(game.privateFile(), privateBytes));
        QVERIFY(give(game.privateFile(), Player, PlayerGroup, 0600));
    }
    QString link = game.game() + u'/' + name;
    if (folder.isEmpty()) {
        QVERIFY(plantLink(game.privateFile(), link, Other, OtherGroup));
    } else {
        // The player's link into its folder, which the other account has
        // renamed away and put a link to the player's home in its place.
        QVERIFY(plantLink(folder + u'/' + QFileInfo(game.privateFile()).fileName(), link, Player,
                          PlayerGroup));
        link = game.game() + u'/' + folder;
        QVERIFY(plantLink(game.home(), link, Other, OtherGroup));
    }
    const QStringList gameBefore = entriesOf(game.game());
    const QStringList homeBefore = entriesOf(game.home());

    const uz::stress::ToolRun run = game.run(writer, accounts.tool());
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 2);
    const QString err = QString::fromLocal8Bit(run.err);
    QVERIFY2(err.contains(link) && err.contains(QLatin1String("another user"))
                 && err.contains(QLatin1String("nothing was changed")),
             qPrintable(err));
    QCOMPARE(linkOwner(link), Other);
    QCOMPARE(entriesOf(game.game()), gameBefore);
    QCOMPARE(entriesOf(game.home()), homeBefore);
    if (!privateBytes.isEmpty()) {
        QCOMPARE(readBytes(game.privateFile()), privateBytes);
        QCOMPARE(ownerOf(game.privateFile()), (Owner{Player, PlayerGroup, 0600}));
    }
}

void UnluckyFiles::linkSwappedInDuringRewrites_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("the table's place, while the player records scores") << false;
    QTest::newRow("the player's list folder, while the player adds words") << true;
}

// The other account swaps its link in and out of a place on the way of the
// player's rewrites, a thousand of them: the table itself (its link, then a
// table of its own), or the folder of the shared directory where the player
// keeps its list and links it from (renamed away, a link to the player's
// home in its place, then back). Whatever instant the swap falls at, the
// private file is never written, and its records are never copied into a
// table the other account can read.
void UnluckyFiles::linkSwappedInDuringRewrites()
{
    QFETCH(bool, folder);
    SHARED_GAME(accounts, game);
    QVERIFY(writeBytes(game.privateFile(), folder ? privateList() : privateTable()));
    QVERIFY(give(game.privateFile(), Player, PlayerGroup, 0600));
    const QByteArray privateBytes = readBytes(game.privateFile());
    const QString words = game.game() + QStringLiteral("/words");
    if (folder) {
        // The player's list in words/, under the private file's name.
        QVERIFY(QDir().mkpath(words));
        QVERIFY(give(words, Player, PlayerGroup, 0755));
        const QString list = words + u'/' + QFileInfo(game.privateFile()).fileName();
        QVERIFY(QFile::rename(game.files.list(), list));
        QVERIFY(plantLink(QStringLiteral("words/") + QFileInfo(list).fileName(), game.files.list(),
                          Player, PlayerGroup));
    }

    const QByteArray target = uz::nativePath(folder ? words : game.files.table());
    const QByteArray link = target + ".link";
    const QByteArray away = target + ".away";
    const QByteArray linkTo = uz::nativePath(folder ? game.home() : game.privateFile());
    const QByteArray records = uz::encodeScoreRecord({QStringLiteral("OTHER"), 5, 10, 1});
    const std::function<void()> other = as(Other, OtherGroup, {OtherGroup, SharedGroup});
    const pid_t swapper = ::fork();
    if (swapper == 0) {
        other();
        // Each state lasts a moment of up to 0.6 ms, a fraction of a rewrite,
        // so that the swaps fall at every step of one.
        unsigned state = 1;
        auto pause = [&state] {
            state = state * 1103515245u + 12345u;
            ::usleep((state >> 16) % 600);
        };
        for (;;) {
            if (folder)
                ::rename(target.constData(), away.constData());
            ::unlink(link.constData());
            if (::symlink(linkTo.constData(), link.constData()) == 0)
                ::rename(link.constData(), target.constData());
            pause();
            if (folder) {
                ::unlink(target.constData());
                ::rename(away.constData(), target.constData());
            } else if (const int fd = ::open(away.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0664);
                       fd >= 0) {
                // A table of its own, that the group may write.
                (void)!::write(fd, records.constData(), size_t(records.size()));
                (void)!::fchown(fd, uid_t(-1), SharedGroup);
                ::fchmod(fd, 0664);
                ::close(fd);
                ::rename(away.constData(), target.constData());
            }
            pause();
        }
    }
    QVERIFY(swapper > 0);
    const auto stopSwapper = qScopeGuard([swapper] {
        ::kill(swapper, SIGKILL);
        ::waitpid(swapper, nullptr, 0);
    });

    int written = 0;
    int refused = 0;
    for (int round = 0; round < 1000; ++round) {
        // A word of its own each round: a word the list holds is not added
        // again.
        QString word = QStringLiteral("B");
        for (int place = 0, rest = round; place < 4; ++place, rest /= 26)
            word += QChar(u'A' + rest % 26);
        const uz::stress::ToolRun run = folder
            ? uz::stress::runTool(game.game(), {QStringLiteral("add"), word},
                                  as(Player, PlayerGroup, {PlayerGroup, SharedGroup}),
                                  accounts.tool())
            : game.run(Writer::Recording, accounts.tool());
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        if (run.exitCode == 0)
            ++written;
        else if (refused++ == 0)
            qInfo("first refusal: %s", run.err.constData());
        QVERIFY2(run.exitCode == 0 || run.exitCode == 2, run.err.constData());
        QCOMPARE(readBytes(game.privateFile()), privateBytes);
        if (folder)
            continue;
        // The table as it stands, never through a link.
        const int fd = ::open(target.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            char bytes[20 * uz::ScoreRecordSize];
            const ssize_t got = ::read(fd, bytes, sizeof bytes);
            ::close(fd);
            QVERIFY2(!QByteArray(bytes, std::max<ssize_t>(got, 0)).contains("SECRET"),
                     "private records copied into the shared table");
        }
    }
    qInfo("%d rewrites done, %d refused", written, refused);
    QCOMPARE(ownerOf(game.privateFile()), (Owner{Player, PlayerGroup, 0600}));
    QVERIFY(written > 0 && refused > 0);
}

void UnluckyFiles::playersOwnLinksFollowed_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<QString>("name"); // the link, in the game directory
    QTest::addColumn<QString>("target"); // in mywords; made when not missing
    QTest::addColumn<bool>("rootsLink"); // the link is root's, else the player's
    QTest::newRow("insertion into a list of the player's folder")
        << Writer::Insertion << QStringLiteral("df5_ad.dct") << QStringLiteral("french5.dct")
        << false;
    QTest::newRow("build into a list of the player's folder")
        << Writer::Build << QStringLiteral("df5_ad.dct") << QStringLiteral("french5.dct") << false;
    QTest::newRow("recording into a table of the player's folder")
        << Writer::Recording << QStringLiteral("sczormi.fen") << QStringLiteral("training")
        << false;
    QTest::newRow("recording through a link of root's")
        << Writer::Recording << QStringLiteral("sczormi.fen") << QStringLiteral("training") << true;
    QTest::newRow("start: the player's dangling table link")
        << Writer::Start << QStringLiteral("sczormi.fen") << QStringLiteral("missing") << false;
}

// The player's own links (and root's) keep working: the write lands in the
// target, the link stays, and the player's other files there, under the
// names the temporary files once had, are neither written nor removed.
void UnluckyFiles::playersOwnLinksFollowed()
{
    QFETCH(Writer, writer);
    QFETCH(QString, name);
    QFETCH(QString, target);
    QFETCH(bool, rootsLink);
    SHARED_GAME(accounts, game);
    const QString link = game.game() + u'/' + name;
    const QString targetPath = game.mywords() + u'/' + target;
    const bool dangling = target == QLatin1String("missing");
    if (!dangling)
        QVERIFY(QFile::rename(link, targetPath));
    QVERIFY(plantLink(QStringLiteral("../mywords/") + target, link, rootsLink ? 0 : Player,
                      rootsLink ? 0 : PlayerGroup));
    const QStringList mine{QStringLiteral("df5_ad.dct.int"), QStringLiteral("int"),
                           QStringLiteral("sczormi.int")};
    for (const QString &file : mine) {
        QVERIFY(writeBytes(game.mywords() + u'/' + file, "mine"));
        QVERIFY(give(game.mywords() + u'/' + file, Player, PlayerGroup, 0644));
    }
    const QByteArray before = readBytes(targetPath);

    const uz::stress::ToolRun run = game.run(writer, accounts.tool());
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(linkOwner(link), rootsLink ? 0 : Player);
    QStringList expected = mine;
    expected << target;
    expected.sort();
    QCOMPARE(entriesOf(game.mywords()), expected);
    for (const QString &file : mine)
        QCOMPARE(readBytes(game.mywords() + u'/' + file), QByteArray("mine"));
    const QByteArray after = readBytes(targetPath);
    if (dangling)
        QCOMPARE(after, QByteArray());
    else
        QVERIFY(after != before && !after.isEmpty());
}

void UnluckyFiles::filesOfOthersBesideTheTargetKept_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<QString>("stem"); // of the writer's temporary files
    QTest::newRow("insertion") << Writer::Insertion << QStringLiteral("int");
    QTest::newRow("recording") << Writer::Recording << QStringLiteral("sczormi.int");
    QTest::newRow("build") << Writer::Build << QStringLiteral("df5_ad.dct.int");
    QTest::newRow("statistics") << Writer::Statistics << QStringLiteral("sczormi.stt");
}

// What a writer finds beside its target under the names of its temporary
// files: the other account's files, even under names of the writer's own
// pattern, and anything at the old fixed names stay; only what a killed
// writer of the player's left goes.
void UnluckyFiles::filesOfOthersBesideTheTargetKept()
{
    QFETCH(Writer, writer);
    QFETCH(QString, stem);
    SHARED_GAME(accounts, game);
    const QStringList others{stem, stem + QStringLiteral(".0therAccount")};
    for (const QString &name : others) {
        QVERIFY(writeBytes(game.game() + u'/' + name, "the other account's"));
        QVERIFY(give(game.game() + u'/' + name, Other, SharedGroup, 0664));
    }
    const QString leftover = game.game() + u'/' + stem + QStringLiteral(".k1lledWr1ter");
    QVERIFY(writeBytes(leftover, "partial"));
    QVERIFY(give(leftover, Player, SharedGroup, 0664));
    QStringList expected = entriesOf(game.game());
    expected.removeAll(QFileInfo(leftover).fileName());
    if (writer == Writer::Statistics)
        expected << QStringLiteral("sczormi.sta");
    if (writer == Writer::Build) {
        for (const uz::WordListFile &list : uz::wordListFiles()) {
            if (list.language == uz::Language::French)
                expected << QLatin1String(list.fileName);
        }
        expected.removeDuplicates();
    }
    expected.sort();

    const uz::stress::ToolRun run = game.run(writer, accounts.tool());
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(entriesOf(game.game()), expected);
    for (const QString &name : others) {
        QCOMPARE(readBytes(game.game() + u'/' + name), QByteArray("the other account's"));
        QCOMPARE(ownerOf(game.game() + u'/' + name), (Owner{Other, SharedGroup, 0664}));
    }
}

void UnluckyFiles::aclAndAttributesKept_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<bool>("table");
    QTest::newRow("insertion") << Writer::Insertion << false;
    QTest::newRow("build") << Writer::Build << false;
    QTest::newRow("recording") << Writer::Recording << true;
}

// A file the player shares with one other account through an ACL
// (user:Other:rw-, the group r--) keeps it across the player's rewrite, with
// its mode (0660 shows the ACL's mask) and its other extended attributes:
// the group never gains write.
void UnluckyFiles::aclAndAttributesKept()
{
    QFETCH(Writer, writer);
    QFETCH(bool, table);
    SHARED_GAME(accounts, game);
    const QString path = table ? game.files.table() : game.files.list();
    QVERIFY(give(path, Player, SharedGroup, 0640));
    const QByteArray native = uz::nativePath(path);
    if (QProcess::execute(QStringLiteral("setfacl"),
                          {QStringLiteral("-m"), QStringLiteral("u:%1:rw-").arg(Other), path})
        != 0)
        UZ_SKIP_WITHOUT_OTHER_ACCOUNTS(QStringLiteral("setfacl (acl) is missing or refused"));
    QVERIFY(::setxattr(native.constData(), "user.ultrazormi-note", "kept", 4, 0) == 0);
    auto acl = [&path] {
        QProcess getfacl;
        getfacl.start(QStringLiteral("getfacl"), {QStringLiteral("-c"), path});
        getfacl.waitForFinished();
        return QString::fromLocal8Bit(getfacl.readAllStandardOutput());
    };
    const QString aclBefore = acl();
    QVERIFY2(aclBefore.contains(QStringLiteral("user:%1:rw-").arg(Other))
                 && aclBefore.contains(QLatin1String("group::r--")),
             qPrintable(aclBefore));
    const QByteArray before = readBytes(path);

    const uz::stress::ToolRun run = game.run(writer, accounts.tool());
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(readBytes(path) != before);
    QCOMPARE(acl(), aclBefore);
    QCOMPARE(ownerOf(path), (Owner{Player, SharedGroup, 0660}));
    char value[16] = {};
    QCOMPARE(::getxattr(native.constData(), "user.ultrazormi-note", value, sizeof value),
             ssize_t(4));
    QCOMPARE(QByteArray(value), QByteArray("kept"));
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
    // A word left in another list of its length is found there and removed.
    const QString stray = files.dir + QStringLiteral("/df5_el.dct");
    QVERIFY(
        writeBytes(stray, uz::stress::stored({QStringLiteral("BIJOU"), QStringLiteral("ECRAN")})));
    {
        const auto [status, out, err] = run({QStringLiteral("remove"), QStringLiteral("BIJOU")});
        QVERIFY2(status == 0, qPrintable(err));
        QCOMPARE(out, QStringLiteral("1\n"));
    }
    QCOMPARE(readBytes(stray), uz::stress::stored({QStringLiteral("ECRAN")}));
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
        QRandomGenerator random(7);
        uz::Dictionary dictionary(random);
        dictionary.setTable(uz::buildWordListTable(uz::Language::French, directory));
        const QString list = uz::dataFilePath(directory, QStringLiteral("df5_ad.dct"));
        const QString bacon = QStringLiteral("BACON");
        QCOMPARE(dictionary.lookUpWord(bacon, list), uz::WordStatus::Unknown);
        QCOMPARE(dictionary.addWordToDictionary(bacon, list), 201);
        QCOMPARE(dictionary.lookUpWord(bacon, list), uz::WordStatus::InList);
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
                 {QStringLiteral("*.int.*"), QStringLiteral("int.*"), QStringLiteral("lists.jn?*")},
                 QDir::AllEntries),
             QStringList());
}

// A journal planted by another account in a shared game directory, naming
// a private folder of the player: the player's commands never act on it
// (nothing is renamed there), and check names it.
void UnluckyFiles::journalOfAnotherAccountIsLeftAlone()
{
    const uz::stress::OtherAccounts accounts;
    if (!accounts.why().isEmpty())
        UZ_SKIP_WITHOUT_OTHER_ACCOUNTS(accounts.why());
    const GameFiles files{accounts.scratch() + QStringLiteral("/game")};
    QVERIFY(installShared(files));
    const QString home = accounts.scratch() + QStringLiteral("/home");
    // A name a build's journal may name: a fresh temporary name of a list.
    const QString planted = QStringLiteral("/df5_ad.dct.int.Pl4nt3dN4m3x");
    QVERIFY(QDir().mkpath(home) && writeBytes(home + QStringLiteral("/secret"), "private")
            && writeBytes(home + planted, "planted"));
    QVERIFY(give(home, Player, PlayerGroup, 0700)
            && give(home + QStringLiteral("/secret"), Player, PlayerGroup, 0600)
            && give(home + planted, Player, PlayerGroup, 0600));
    const QString journal = files.dir + QStringLiteral("/lists.jnl");
    QVERIFY(writeBytes(
        journal,
        "ULTRAZORMI build journal 1\ncommitted\n" + QFile::encodeName(home).toPercentEncoding()
            + "\tsecret\tdf5_ad.dct.int\t" + QFile::encodeName(planted.mid(1)) + '\n'));
    QVERIFY(give(journal, Other, OtherGroup, 0644));

    const uz::stress::ToolRun lookup =
        uz::stress::runTool(files.dir, {QStringLiteral("lookup"), QStringLiteral("BACON")},
                            as(Player, PlayerGroup), accounts.tool());
    QCOMPARE(lookup.out, QByteArray("unknown\n"));
    const uz::stress::ToolRun check = uz::stress::runTool(
        files.dir, {QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("check")},
        as(Player, PlayerGroup), accounts.tool());
    QCOMPARE(check.exitCode, 1);
    QVERIFY2(check.out.contains(journal.toUtf8() + ": the journal of a build that was stopped"),
             check.out.constData());
    QCOMPARE(readBytes(home + QStringLiteral("/secret")), QByteArray("private"));
    QCOMPARE(readBytes(home + planted), QByteArray("planted"));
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
