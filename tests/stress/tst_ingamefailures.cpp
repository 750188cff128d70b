// The files failing under the game while it is played, through the whole
// game: a word list that cannot be read at the look-up, a list that cannot be
// rewritten at the insertion, a score table that cannot be rewritten at the
// end, and lists missing or damaged at the draw. Each failure is real (a
// directory or a FIFO in place of a file, a file removed, a stray 0x1A, a full
// tmpfs as root, another writer holding the lock, a memory limit); each must
// show the general error box, change no file, and leave the windows usable: the board
// enabled or put aside as at an ordinary end, no picture window on screen,
// the menu in the state of the game, and play able to go on.

#include "core/common/datafile.h"
#include "play/duel.h"
#include "play/trainingrun.h"
#include "support/boardfixture.h"
#include "support/boxkeys.h"
#include "support/playfixture.h"
#include "ui/shell/services.h"

#include "core/common/datafile.h"
#include "core/common/oddfiles.h"
#include "core/dictionary/codec.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/wordlists.h"
#include "core/scores/scorefile.h"
#include "core/scores/statistics.h"
#include "play/gamecontext.h"
#include "tool/toolfixtures.h"
#include "ui/duel/duelboard.h"
#include "ui/kit/proposaledit.h"
#include "ui/scores/duelscoretable.h"
#include "ui/scores/scoretableform.h"
#include "ui/scores/trainingscoretable.h"
#include "ui/shell/duelnamesdialog.h"
#include "ui/shell/lookupwindow.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/playernamedialog.h"
#include "ui/shell/titlewindow.h"
#include "ui/shell/wordinsertionwindow.h"
#include "ui/training/trainingboard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <memory>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace uz;
using namespace std::chrono_literals;
using test::PlayFixture;

namespace {

enum class Mode { Training, Duel };

enum class Fault {
    ListIsDirectory, // the current list replaced by a directory of its name
    ListRemoved, // the current list removed
    ListIsDirectoryWhileAsked, // the same while the insertion's question is open
    ScoreFileIsDirectory, // the score file itself a non-empty directory
    DiskFull, // the game directory a tmpfs with no page left (root)
    ListIsFifo, // the current list a FIFO, which used to block the game for good
    ListStrayEndByte, // a 0x1A in front of the list's line 2, with the rest after it
    ListOutOfMemory, // a list of nearly 16 MiB, its insertion under a memory limit set once asked
    ListsLfOnly, // lists with LF endings only: one long line each
    ListsBinary, // lists of binary bytes
    ListsEndByteInALine, // a 0x1A inside the first line of every list
    LockHeld, // another writer holds the game directory's lock
};

// The writers' wait for a held lock in this test, much shorter than the
// game's (meeting a held lock is what is tested here, many times over; the
// game's own bound is tested on its own), and the interval of the play
// clock's ticks while a write waits, so that several fall within the wait.
constexpr std::chrono::milliseconds ShortLockWait = 500ms;
constexpr std::chrono::milliseconds TickDuringWait = 50ms;

// The address space left to the insertion that must run out of memory.
constexpr qint64 InsertionRoom = qint64(16) << 20;

// The operations the errors name.
const QString OpenForReading = QStringLiteral("open for reading");
const QString Write = QStringLiteral("write");
const QString InsertAWord = QStringLiteral("insert a word");
const QString LockTheDirectory = QStringLiteral("lock the directory");
const QString Read = QStringLiteral("read");
const QString DrawAHiddenWord = QStringLiteral("draw a hidden word");
// The high-score window reading a table that is a directory.
const QString OpenScoreFile = QStringLiteral("open score file");

using Snapshot = QMap<QString, QByteArray>;

// The names first, so that a file left behind or gone reads at once.
#define COMPARE_SNAPSHOTS(actual, expected)                                                        \
    do {                                                                                           \
        const Snapshot actualFiles = (actual);                                                     \
        const Snapshot expectedFiles = (expected);                                                 \
        QCOMPARE(actualFiles.keys(), expectedFiles.keys());                                        \
        for (auto file = expectedFiles.cbegin(); file != expectedFiles.cend(); ++file)             \
            QVERIFY2(actualFiles.value(file.key()) == file.value(), qPrintable(file.key()));       \
    } while (false)

using test::readBytes;
using test::writeBytes;

// The files of a directory with their bytes (a FIFO or the like only by
// name: reading it would block).
Snapshot snapshot(const QString &directory)
{
    Snapshot files;
    const QFileInfoList entries =
        QDir(directory).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &entry : entries)
        files.insert(entry.fileName(),
                     entry.isFile() ? readBytes(entry.filePath())
                                    : QByteArray("<not a regular file>"));
    return files;
}

// The address space of this process limited to what it uses now and room
// more, for the life of the object.
class MemoryLimit
{
public:
    explicit MemoryLimit(qint64 room)
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        m_set = statm.open(QIODevice::ReadOnly) && ::getrlimit(RLIMIT_AS, &m_old) == 0;
        if (!m_set)
            return;
        const qint64 size =
            statm.readAll().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
        struct rlimit limit = m_old;
        limit.rlim_cur = rlim_t(size + room);
        m_set = ::setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~MemoryLimit()
    {
        if (m_set)
            ::setrlimit(RLIMIT_AS, &m_old);
    }
    bool set() const { return m_set; }

private:
    struct rlimit m_old = {};
    bool m_set = false;
};

// Qt paints large areas on the threads of a pool, started at the first such
// paint (and, in some versions, ended after a while idle). Under a memory
// limit a new thread cannot get its stack and the paint then waits for good,
// so every thread such a paint may want is started before a limit is set:
// the global pool's all at once, kept for the life of the test, and those of
// a pool of the painter's own by a paint of the same kind.
void startPaintThreads()
{
    QThreadPool &pool = *QThreadPool::globalInstance();
    pool.setExpiryTimeout(-1);
    const int count = pool.maxThreadCount();
    QSemaphore started;
    QSemaphore release;
    QSemaphore finished;
    for (int i = 0; i < count; ++i) {
        pool.start([&] {
            started.release();
            release.acquire();
            finished.release();
        });
    }
    started.acquire(count); // each task on a thread of its own
    release.release(count);
    // Not waitForDone(), which ends the pool's threads.
    finished.acquire(count);

    QImage image(1024, 1024, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(10, 20, 30, 128));
    painter.drawLine(0, 0, 1023, 1023);
}

// Runs action once, when a widget of window is next sent a paint event
// (before that paint): the last step of showing a picture before the work
// it covers.
class OnNextPaint : public QObject
{
public:
    OnNextPaint(QWidget *window, std::function<void()> action)
        : m_window(window)
        , m_action(std::move(action))
    {
        qApp->installEventFilter(this);
    }
    ~OnNextPaint() override { qApp->removeEventFilter(this); }
    bool done() const { return !m_action; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_action && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window)
            std::exchange(m_action, nullptr)();
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_action;
};

// A directory holding one file, in place of whatever path was.
bool makeDirectoryAt(const QString &path)
{
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    else if (QFileInfo::exists(path) && !QFile::remove(path))
        return false;
    return QDir().mkpath(path) && writeBytes(path + QStringLiteral("/kept"), "kept");
}

bool isDirectoryWithItsFile(const QString &path)
{
    return QFileInfo(path).isDir() && readBytes(path + QStringLiteral("/kept")) == "kept";
}

// A tmpfs mounted over a directory, its files copied in and its free space
// filled, so that the next write of data fails with ENOSPC. Unmounted (with
// the copies) when it goes out of scope; the files underneath are the old
// ones again.
class FullDirectory
{
public:
    // An empty string, or why the directory could not be filled.
    QString fill(const QString &directory)
    {
        const Snapshot files = snapshot(directory);
        const QByteArray native = QFile::encodeName(directory);
        if (::mount("tmpfs", native.constData(), "tmpfs", 0, "size=256k") != 0)
            return QStringLiteral("mounting a tmpfs was refused: %1")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
        m_path = directory;
        for (auto file = files.cbegin(); file != files.cend(); ++file) {
            if (!writeBytes(directory + QLatin1Char('/') + file.key(), file.value()))
                return QStringLiteral("cannot copy %1 into the tmpfs").arg(file.key());
        }
        const QByteArray filler = QFile::encodeName(fillerPath());
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return QStringLiteral("cannot create the filler");
        const QByteArray page(4096, 'x');
        while (::write(fd, page.constData(), size_t(page.size())) > 0) { }
        const int error = errno;
        ::close(fd);
        if (error != ENOSPC)
            return QStringLiteral("the filler stopped on %1")
                .arg(QString::fromLocal8Bit(std::strerror(error)));
        return {};
    }
    // Room again: the filler removed.
    bool makeRoom() { return QFile::remove(fillerPath()); }
    QString fillerPath() const { return m_path + QStringLiteral("/filler"); }

    ~FullDirectory()
    {
        if (!m_path.isEmpty())
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }

private:
    QString m_path;
};

} // namespace

Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(Fault)

class TestInGameFailures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void proposalFailure_data();
    void proposalFailure();
    void recordingFailure_data();
    void recordingFailure();
    void heldLockRetried_data();
    void heldLockRetried();
    void statisticsRetried_data();
    void statisticsRetried();
    void listsMissingAtTheDraw_data();
    void listsMissingAtTheDraw();
    void realErrorBox_data();
    void realErrorBox();
    void realErrorBoxAtTheDraw_data();
    void realErrorBoxAtTheDraw();

private:
    Windows &windows() { return m_play->shell.windows(); }
    GameContext &context() { return m_play->shell.context(); }
    test::ScriptedMessages &messages() { return m_play->messages; }
    QString directory() const { return m_play->shell.directory(); }
    QString path(const QString &name) const { return dataFilePath(directory(), name); }
    ChildForm &board(Mode mode)
    {
        return mode == Mode::Training ? static_cast<ChildForm &>(m_play->training())
                                      : static_cast<ChildForm &>(m_play->duel());
    }
    QTimer *timer(Mode mode)
    {
        return mode == Mode::Training ? &m_play->trainingRun().timer()
                                      : &m_play->duelGame().timer();
    }
    ProposalEdit *currentEdit(Mode mode)
    {
        if (mode == Mode::Training)
            return m_play->training().proposalEdit;
        return m_play->duel().panel(m_play->duelGame().state().currentPlayer).proposalEdit;
    }
    int proposalNumber(Mode mode)
    {
        return mode == Mode::Training ? m_play->trainingRun().state().proposalNumber
                                      : m_play->duelGame().state().proposalNumber;
    }
    QString scorePath(Mode mode)
    {
        return scoreFilePath(directory(),
                             mode == Mode::Training ? GameMode::Training : GameMode::Duel,
                             context().language());
    }
    QList<ScoreRecord> scores(Mode mode) { return readScoreFile(scorePath(mode)); }

    // One record already in each table, so that a table rewritten or cut
    // short shows.
    void seedScoreTables();
    // The names dialog from the menu, OK: the board comes forward and plays.
    void startFromTheMenu(Mode mode);
    void startPlay(Mode mode);
    // Plays to the end: five minutes of a training run, or ten words found
    // by the player on turn.
    void playToTheEnd(Mode mode);
    // Puts the fault in place; returns why a row must be skipped, if so.
    QString breakFile(Fault fault, const QString &target);
    void repairFile(Fault fault, const QString &target, const QByteArray &bytes);
    // The errors shown, each as "operation: path: ".
    QStringList shownErrors() const;
    void verifyMenu(bool playing, Mode mode);
    void verifyNoPicture();

    PlayFixture *m_play = nullptr;
    std::unique_ptr<FullDirectory> m_full;
    std::unique_ptr<test::WatchedFifo> m_fifo;
    std::unique_ptr<test::DirectoryLockHolder> m_lockHolder;
    std::unique_ptr<MemoryLimit> m_memoryLimit;
};

void TestInGameFailures::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    // Large blocks always mapped on their own and unmapped when freed, and
    // one arena for every thread (CTest also sets MALLOC_ARENA_MAX, for the
    // threads started before this), so that the address space a memory
    // limit is measured from holds no freed list kept for reuse, nor room
    // reserved for another thread's blocks that an allocation could fall
    // back on.
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    ::mallopt(M_ARENA_MAX, 1);
    setDirectoryLockWait(ShortLockWait);
}

void TestInGameFailures::init()
{
    m_play = new PlayFixture;
}

void TestInGameFailures::cleanup()
{
    m_memoryLimit.reset();
    m_fifo.reset();
    m_lockHolder.reset();
    m_full.reset(); // before the game directory goes
    delete m_play;
    m_play = nullptr;
}

void TestInGameFailures::seedScoreTables()
{
    for (GameMode mode : {GameMode::Training, GameMode::Duel})
        for (Language language : {Language::French, Language::English})
            insertScore(scoreFilePath(directory(), mode, language), scoreTempPath(directory()),
                        ScoreRecord{QStringLiteral("ZOE"), 5, 10, 1});
}

void TestInGameFailures::startFromTheMenu(Mode mode)
{
    if (mode == Mode::Training)
        m_play->startTraining();
    else
        m_play->startDuel();
}

void TestInGameFailures::startPlay(Mode mode)
{
    seedScoreTables();
    QVERIFY(m_play->start());
    startFromTheMenu(mode);
    QVERIFY(timer(mode)->isActive());
    QVERIFY(board(mode).isEnabled());
    messages().boxes.clear();
}

void TestInGameFailures::playToTheEnd(Mode mode)
{
    if (mode == Mode::Training) {
        m_play->advance(5min);
        m_play->trainingTick();
        return;
    }
    for (int word = 1; word <= 10; ++word)
        PlayFixture::propose(currentEdit(mode), QStringLiteral("TASSE"));
}

QString TestInGameFailures::breakFile(Fault fault, const QString &target)
{
    switch (fault) {
    case Fault::ListRemoved:
        if (!QFile::remove(target))
            QTest::qFail(qPrintable(QStringLiteral("cannot remove ") + target), __FILE__, __LINE__);
        return {};
    case Fault::DiskFull:
        if (::geteuid() != 0)
            return QStringLiteral("needs root: mounts a full tmpfs over the game directory");
        m_full = std::make_unique<FullDirectory>();
        return m_full->fill(directory());
    case Fault::ListIsFifo:
        QFile::remove(target);
        m_fifo = std::make_unique<test::WatchedFifo>(target);
        if (!m_fifo->made())
            QTest::qFail("cannot make the FIFO", __FILE__, __LINE__);
        return {};
    case Fault::ListStrayEndByte: {
        QByteArray bytes = readBytes(target);
        bytes.insert(bytes.indexOf('\n') + 1, '\x1a');
        if (!writeBytes(target, bytes))
            QTest::qFail("cannot write the list", __FILE__, __LINE__);
        return {};
    }
    case Fault::ListOutOfMemory: {
#if defined(__SANITIZE_ADDRESS__)
        return QStringLiteral(
            "the sanitizers' shadow memory needs more address space than the limit");
#endif
        // Nearly as large as a list may be; once the look-up is done, the
        // insertion, which reads it whole, is left InsertionRoom.
        const QByteArray line = encodedWord(QStringLiteral("TASSE")).toLatin1() + "\r\n";
        if (!writeBytes(target, line.repeated(int((MaxWordListBytes - 1024) / line.size()))))
            QTest::qFail("cannot write the list", __FILE__, __LINE__);
        return MemoryLimit(qint64(1) << 40).set()
            ? QString()
            : QStringLiteral("the address space cannot be limited here");
    }
    case Fault::ListsLfOnly:
    case Fault::ListsBinary:
    case Fault::ListsEndByteInALine: {
        QByteArray bytes = readBytes(target);
        if (fault == Fault::ListsLfOnly) {
            bytes.replace("\r\n", "\n");
        } else if (fault == Fault::ListsBinary) {
            for (qsizetype i = 0; i < bytes.size(); ++i)
                bytes[i] = char((i * 131 + 7) % 256 == '\r' ? 0 : (i * 131 + 7) % 256);
        } else {
            bytes.insert(2, '\x1a');
        }
        if (!writeBytes(target, bytes))
            QTest::qFail("cannot write the list", __FILE__, __LINE__);
        return {};
    }
    case Fault::LockHeld:
        m_lockHolder = std::make_unique<test::DirectoryLockHolder>(directory());
        if (!m_lockHolder->held())
            QTest::qFail("cannot hold the directory's lock", __FILE__, __LINE__);
        return {};
    default:
        if (!makeDirectoryAt(target))
            QTest::qFail(qPrintable(QStringLiteral("cannot make a directory at ") + target),
                         __FILE__, __LINE__);
        return {};
    }
}

void TestInGameFailures::repairFile(Fault fault, const QString &target, const QByteArray &bytes)
{
    if (fault == Fault::DiskFull) {
        QVERIFY(m_full->makeRoom());
        return;
    }
    if (fault == Fault::LockHeld) {
        m_lockHolder.reset();
        return;
    }
    m_memoryLimit.reset();
    if (fault == Fault::ListIsFifo) {
        m_fifo.reset();
        QVERIFY(QFile::remove(target));
    }
    if (QFileInfo(target).isDir())
        QVERIFY(QDir(target).removeRecursively());
    if (!bytes.isNull())
        QVERIFY(writeBytes(target, bytes));
}

QStringList TestInGameFailures::shownErrors() const
{
    QStringList errors;
    for (const test::ScriptedMessages::Box &box : m_play->messages.boxes) {
        if (box.kind != test::ScriptedMessages::Kind::Error)
            continue;
        // "operation: path: system message": the system's wording is its own.
        const qsizetype end =
            box.text.indexOf(QStringLiteral(": "), box.text.indexOf(QLatin1Char('/')));
        errors << (end < 0 ? box.text : box.text.left(end + 2));
    }
    return errors;
}

// The main window takes input and its items are those of the state the game
// is in: a run or duel being played, or back at the title.
void TestInGameFailures::verifyMenu(bool playing, Mode mode)
{
    MainWindow &main = *windows().mainWindow;
    QVERIFY(main.isEnabled());
    QVERIFY(main.mainMenu->isEnabled());
    QVERIFY(main.gameMenu->isEnabled());
    QVERIFY(main.quitAction->isEnabled());
    QVERIFY(main.helpMenu->isEnabled());
    QCOMPARE(main.newTrainingAction->isEnabled(), !playing);
    QCOMPARE(main.newDuelAction->isEnabled(), !playing);
    QCOMPARE(main.optionsMenu->isEnabled(), !playing);
    QCOMPARE(main.scoresMenu->isEnabled(), !playing);
    QCOMPARE(main.endTrainingAction->isEnabled(), playing && mode == Mode::Training);
    QCOMPARE(main.endDuelAction->isEnabled(), playing && mode == Mode::Duel);
}

void TestInGameFailures::verifyNoPicture()
{
    QVERIFY(!windows().lookUpWindow->isVisible());
    QVERIFY(!windows().wordInsertionWindow->isVisible());
}

// A proposal of the right length meets a failing file at the look-up or at
// the insertion of a word the player keeps. The proposal is dropped: the
// row, the turn and the typed text stay, the run or duel goes on, and the
// same proposal is accepted once the file is back.
void TestInGameFailures::proposalFailure_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("operation");

    const QString known = QStringLiteral("TESTS");
    const QString unknown = QStringLiteral("TAXIQ");
    for (Mode mode : {Mode::Training, Mode::Duel}) {
        const char *name = mode == Mode::Training ? "training" : "duel";
        QTest::addRow("%s: look-up, list is a directory", name)
            << mode << Fault::ListIsDirectory << known << OpenForReading;
        QTest::addRow("%s: look-up, list removed", name)
            << mode << Fault::ListRemoved << known << OpenForReading;
        QTest::addRow("%s: insertion, list a directory once asked", name)
            << mode << Fault::ListIsDirectoryWhileAsked << unknown << OpenForReading;
        QTest::addRow("%s: insertion, disk full", name)
            << mode << Fault::DiskFull << unknown << Write;
        QTest::addRow("%s: look-up, list is a FIFO", name)
            << mode << Fault::ListIsFifo << known << OpenForReading;
        QTest::addRow("%s: insertion, bytes after a 0x1A", name)
            << mode << Fault::ListStrayEndByte << unknown << InsertAWord;
        QTest::addRow("%s: insertion, another writer holds the lock", name)
            << mode << Fault::LockHeld << unknown << LockTheDirectory;
    }
    QTest::newRow("training: insertion, out of memory")
        << Mode::Training << Fault::ListOutOfMemory << unknown << InsertAWord;
}

void TestInGameFailures::proposalFailure()
{
    QFETCH(Mode, mode);
    QFETCH(Fault, fault);
    QFETCH(QString, word);
    QFETCH(QString, operation);
    startPlay(mode);
    if (QTest::currentTestFailed())
        return;
    const QString list = context().dictionary.currentWordList();
    QVERIFY(QFileInfo(list).isFile());
    const QByteArray listBefore = readBytes(list);
    const bool atInsertion = word == QStringLiteral("TAXIQ");
    // The list itself fails at the insertion, after a good look-up.
    const bool whileAsked = fault == Fault::ListIsDirectoryWhileAsked;
    // A failure of the temporary file (a full disk) names the list it was to
    // replace.
    const QString failing = fault == Fault::LockHeld ? directory() : list;
    const int player = mode == Mode::Duel ? m_play->duelGame().state().currentPlayer : 0;

    Snapshot before = snapshot(directory());
    if (whileAsked) {
        before.remove(QFileInfo(list).fileName());
    } else {
        const QString skip = breakFile(fault, failing);
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        if (QTest::currentTestFailed())
            return;
        before = snapshot(directory());
    }

    // The memory limit of the out-of-memory row, set once the insertion's
    // picture is painted: what showing it makes (its window, its backing
    // store, its picture) is then in place, and the room left is the
    // insertion's. The insertion of a word into the list needs more than
    // 32 MiB more; the rest of the row, nothing: half of that room leaves
    // a margin on both sides (a thread started meanwhile takes 8 MiB).
    std::unique_ptr<OnNextPaint> limitAtPaint;
    // What the player sees while the error box is open.
    bool boardEnabledUnderBox = false;
    bool pictureUnderBox = true;
    messages().whileOpen = [&](const test::ScriptedMessages::Box &box) {
        if (box.kind == test::ScriptedMessages::Kind::Question && whileAsked)
            breakFile(fault, failing);
        if (box.kind == test::ScriptedMessages::Kind::Question && fault == Fault::ListOutOfMemory) {
            startPaintThreads();
            limitAtPaint = std::make_unique<OnNextPaint>(windows().wordInsertionWindow, [this] {
                m_memoryLimit = std::make_unique<MemoryLimit>(InsertionRoom);
            });
        }
        if (box.kind != test::ScriptedMessages::Kind::Error)
            return;
        boardEnabledUnderBox = board(mode).isEnabled();
        pictureUnderBox =
            windows().lookUpWindow->isVisible() || windows().wordInsertionWindow->isVisible();
    };
    // While the insertion waits for the lock (the directory open a second
    // time, by the writer), its picture stays on screen.
    std::atomic<bool> sampling{true};
    std::atomic<int> waitSamples{0};
    std::atomic<bool> pictureGoneWhileWaiting{false};
    std::thread sampler;
    if (fault == Fault::LockHeld) {
        sampler = std::thread([&, locked = directory()] {
            while (sampling) {
                if (test::descriptorsOn(locked) == 2) {
                    // Still waiting after the look: the wait did not end in between.
                    const bool shown = windows().wordInsertionWindow->isVisible();
                    if (test::descriptorsOn(locked) == 2) {
                        ++waitSamples;
                        if (!shown)
                            pictureGoneWhileWaiting = true;
                    }
                }
                std::this_thread::sleep_for(5ms);
            }
        });
    }
    ProposalEdit *edit = currentEdit(mode);
    QTest::keyClicks(edit, word);
    QTest::keyClick(edit, Qt::Key_Return);
    messages().whileOpen = nullptr;
    m_memoryLimit.reset();
    sampling = false;
    if (sampler.joinable())
        sampler.join();
    if (limitAtPaint)
        QVERIFY2(limitAtPaint->done(), "the insertion's picture was never painted");
    limitAtPaint.reset();
    if (fault == Fault::LockHeld) {
        QVERIFY2(waitSamples > 0, "the insertion was never seen waiting for the lock");
        QVERIFY(!pictureGoneWhileWaiting);
    }
    if (m_fifo)
        QCOMPARE(m_fifo->unblocked(), 0);

    const QStringList expected{operation + QStringLiteral(": ") + failing + QStringLiteral(": ")};
    QCOMPARE(shownErrors(), expected);
    // The reasons of the faults the game meets since the files became shared;
    // a held lock's names the short wait the writer gave up after.
    const QString lockReason =
        QStringLiteral("another program has been writing in it for %1 seconds")
            .arg(double(ShortLockWait.count()) / 1000);
    const QString reason = fault == Fault::ListOutOfMemory ? QStringLiteral("out of memory")
        : fault == Fault::ListIsFifo       ? QStringLiteral("not a regular file: it is a FIFO")
        : fault == Fault::ListStrayEndByte ? QStringLiteral("the end-of-file byte 0x1A at offset 7")
        : fault == Fault::LockHeld         ? lockReason
                                           : QString();
    QVERIFY2(messages().boxes.constLast().text.contains(reason),
             qPrintable(messages().boxes.constLast().text));
    QCOMPARE(messages().boxes.size(), atInsertion ? 2 : 1); // the question first
    QVERIFY(boardEnabledUnderBox);
    QVERIFY(!pictureUnderBox);

    // The windows as they were before the proposal.
    QVERIFY(board(mode).isEnabled());
    QVERIFY(board(mode).isMaximizedState());
    verifyNoPicture();
    verifyMenu(true, mode);
    QVERIFY(timer(mode)->isActive());
    QVERIFY(mode == Mode::Training ? m_play->trainingRun().inputReady()
                                   : m_play->duelGame().inputReady());
    QCOMPARE(proposalNumber(mode), 1);
    QCOMPARE(currentEdit(mode), edit);
    QCOMPARE(edit->text(), word);
    QCOMPARE(test::rowLetters(
                 mode == Mode::Training ? m_play->training().grid() : m_play->duel().grid(), 1)
                 .left(2),
             QStringLiteral("T."));
    if (mode == Mode::Duel) {
        QCOMPARE(m_play->duelGame().state().currentPlayer, player);
        QVERIFY(m_play->duel().panel(player).group->isEnabled());
    }
    // No file changed, none left behind; the broken one as it was.
    COMPARE_SNAPSHOTS(snapshot(directory()), before);
    if (atInsertion && !whileAsked && fault != Fault::ListStrayEndByte
        && fault != Fault::ListOutOfMemory)
        QCOMPARE(readBytes(list), listBefore);
    if (fault == Fault::ListIsDirectory || whileAsked)
        QVERIFY(isDirectoryWithItsFile(failing));

    // The file back, the same proposal goes through.
    repairFile(fault, failing, listBefore);
    messages().boxes.clear();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(shownErrors(), QStringList());
    QCOMPARE(proposalNumber(mode), 2);
    if (mode == Mode::Duel)
        QCOMPARE(m_play->duelGame().state().currentPlayer, 3 - player);
    if (atInsertion)
        QVERIFY(m_play->listWords(QFileInfo(list).fileName()).contains(word));
    QVERIFY(board(mode).isEnabled());
    verifyNoPicture();

    // The menu's abandon item still ends play.
    MainWindow &main = *windows().mainWindow;
    (mode == Mode::Training ? main.endTrainingAction : main.endDuelAction)->trigger();
    QVERIFY(!timer(mode)->isActive());
    QVERIFY(windows().titleWindow->isMaximizedState());
    verifyMenu(false, mode);
}

// The end of a run or duel meets a score table that cannot be rewritten: one
// error box for the failure (a duel's second result meets the same), the
// table left as it was, the end completed (board
// put aside, menu back at the title, high scores shown), and a new run or
// duel started from the menu is recorded once the file is back.
void TestInGameFailures::recordingFailure_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QStringList>("operations");

    QTest::newRow("training: score file is a directory")
        << Mode::Training << Fault::ScoreFileIsDirectory << QStringList{OpenScoreFile};
    QTest::newRow("training: disk full") << Mode::Training << Fault::DiskFull << QStringList{Write};
    QTest::newRow("duel: score file is a directory")
        << Mode::Duel << Fault::ScoreFileIsDirectory << QStringList{OpenScoreFile};
    QTest::newRow("duel: disk full") << Mode::Duel << Fault::DiskFull << QStringList{Write};
    QTest::newRow("training: another writer holds the lock")
        << Mode::Training << Fault::LockHeld << QStringList{LockTheDirectory};
}

void TestInGameFailures::recordingFailure()
{
    QFETCH(Mode, mode);
    QFETCH(Fault, fault);
    QFETCH(QStringList, operations);
    startPlay(mode);
    if (QTest::currentTestFailed())
        return;
    if (mode == Mode::Training)
        PlayFixture::propose(currentEdit(mode), QStringLiteral("TESTS")); // 20 points to record
    const QString table = scorePath(mode);
    const QByteArray tableBefore = readBytes(table);
    QCOMPARE(tableBefore.size(), ScoreRecordSize);
    // A failure of the temporary file (a full disk) names the table.
    const QString failing = fault == Fault::LockHeld ? directory() : table;
    const QString skip = breakFile(fault, failing);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    if (QTest::currentTestFailed())
        return;
    const Snapshot before = snapshot(directory());
    messages().boxes.clear();

    playToTheEnd(mode);

    QStringList expected;
    for (const QString &operation : operations)
        expected << operation + QStringLiteral(": ") + failing + QStringLiteral(": ");
    QCOMPARE(shownErrors(), expected);

    // The end completed as an ordinary one.
    QVERIFY(!timer(mode)->isActive());
    QVERIFY(!board(mode).isEnabled());
    QVERIFY(board(mode).state() == uz::ChildForm::State::Minimised);
    verifyNoPicture();
    verifyMenu(false, mode);
    if (mode == Mode::Training)
        QVERIFY(windows().trainingScores->isMaximizedState());
    else
        QVERIFY(windows().duelScores->isMaximizedState());
    // Nothing written, nothing left behind.
    COMPARE_SNAPSHOTS(snapshot(directory()), before);
    if (fault == Fault::ScoreFileIsDirectory)
        QVERIFY(isDirectoryWithItsFile(failing));
    else
        QCOMPARE(readBytes(table), tableBefore);

    // The file back, a new one from the menu is played and recorded.
    repairFile(fault, failing, tableBefore);
    messages().boxes.clear();
    startFromTheMenu(mode);
    QVERIFY(timer(mode)->isActive());
    QVERIFY(board(mode).isEnabled());
    verifyMenu(true, mode);
    if (mode == Mode::Training)
        PlayFixture::propose(currentEdit(mode), QStringLiteral("TESTS"));
    playToTheEnd(mode);
    QCOMPARE(shownErrors(), QStringList());
    const QList<ScoreRecord> records = scores(mode);
    const ScoreRecord seeded{QStringLiteral("ZOE"), 5, 10, 1};
    const QList<ScoreRecord> expectedRecords = mode == Mode::Training
        ? QList<ScoreRecord>{{QStringLiteral("ANNE"), 5, 20, 0}, seeded}
        : QList<ScoreRecord>{
            {QStringLiteral("ANNE"), 5, 900, 10}, seeded, {QStringLiteral("BRUNO"), 5, 0, 0}};
    QCOMPARE(records, expectedRecords);
    verifyMenu(false, mode);
}

// Another program holds the directory's lock (or the disk is full) when a
// word is inserted or a result recorded. While the write waits for the lock
// the game goes on: its timers tick and its windows are painted, no input
// is taken, and the wait counts in the search pause. The failure's box
// offers Retry: the cause removed, Retry writes the word or the result (both
// duel players'), and play goes on as if nothing had happened.
void TestInGameFailures::heldLockRetried_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("recording"); // the end's recording, else an insertion
    QTest::addColumn<Fault>("fault");
    QTest::newRow("training: insertion, lock held") << Mode::Training << false << Fault::LockHeld;
    QTest::newRow("duel: insertion, lock held") << Mode::Duel << false << Fault::LockHeld;
    QTest::newRow("training: recording, lock held") << Mode::Training << true << Fault::LockHeld;
    QTest::newRow("duel: recording, lock held") << Mode::Duel << true << Fault::LockHeld;
    QTest::newRow("duel: recording, disk full") << Mode::Duel << true << Fault::DiskFull;
}

void TestInGameFailures::heldLockRetried()
{
    QFETCH(Mode, mode);
    QFETCH(bool, recording);
    QFETCH(Fault, fault);
    startPlay(mode);
    if (QTest::currentTestFailed())
        return;
    if (mode == Mode::Training && recording)
        PlayFixture::propose(currentEdit(mode), QStringLiteral("TESTS")); // 20 points to record
    const QString list = context().dictionary.currentWordList();
    const QString skip = breakFile(fault, directory());
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    if (QTest::currentTestFailed())
        return;
    messages().boxes.clear();
    messages().retryAnswers = {true};

    // From the last box before the write to the failure's box, only the
    // write's wait can deliver timer ticks and paint events.
    bool watching = false;
    int ticks = 0;
    int paints = 0;
    struct PaintCounter : QObject
    {
        bool &watching;
        int &paints;
        PaintCounter(bool &w, int &p)
            : watching(w)
            , paints(p)
        {
        }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (watching && event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter(watching, paints);
    qApp->installEventFilter(&counter);
    // Each tick moves the game's clock on by a second: the seconds of the
    // wait must go to the search pause, not to the run. The ticks come
    // faster than the game's, for several to fall within the short wait.
    // An insertion's ticks are counted while the writer is seen waiting for
    // the lock (the directory's second descriptor): the picture shown before
    // the write waits for the display too, and on a loaded machine ticks
    // come then, before the write and its pause have begun.
    const int tickInterval = timer(mode)->interval();
    timer(mode)->setInterval(TickDuringWait);
    const QString lockedDirectory = directory();
    const QMetaObject::Connection tickCounter = connect(timer(mode), &QTimer::timeout, this, [&] {
        if (watching) {
            if (recording || test::descriptorsOn(lockedDirectory) == 2)
                ++ticks;
            m_play->advance(1s);
        }
    });
    int retryBoxes = 0;
    messages().whileOpen = [&](const test::ScriptedMessages::Box &) {
        if (messages().retryBoxes > retryBoxes) {
            retryBoxes = messages().retryBoxes;
            watching = false;
            repairFile(fault, directory(), QByteArray());
            return;
        }
        watching = true;
    };
    const Clock::Duration pauseBefore = context().dictionary.searchPause();
    if (recording)
        playToTheEnd(mode);
    else
        PlayFixture::propose(currentEdit(mode), QStringLiteral("TAXIQ"));
    messages().whileOpen = nullptr;
    qApp->removeEventFilter(&counter);
    disconnect(tickCounter);
    timer(mode)->setInterval(tickInterval);

    // The game live while it waited; one box, answered Retry, and the write
    // done.
    QVERIFY2(paints > 0, "nothing painted while the write waited");
    if (!recording)
        QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
    QCOMPARE(messages().retryBoxes, 1);
    QCOMPARE(shownErrors().size(), 1);
    if (!recording) {
        QVERIFY(m_play->listWords(QFileInfo(list).fileName()).contains(QStringLiteral("TAXIQ")));
        QCOMPARE(proposalNumber(mode), 2);
        QVERIFY(context().dictionary.searchPause() - pauseBefore >= std::chrono::seconds(ticks));
        QVERIFY(board(mode).isEnabled());
        verifyNoPicture();
        verifyMenu(true, mode);
        return;
    }
    const ScoreRecord seeded{QStringLiteral("ZOE"), 5, 10, 1};
    const QList<ScoreRecord> expectedRecords = mode == Mode::Training
        ? QList<ScoreRecord>{{QStringLiteral("ANNE"), 5, 20, 0}, seeded}
        : QList<ScoreRecord>{
            {QStringLiteral("ANNE"), 5, 900, 10}, seeded, {QStringLiteral("BRUNO"), 5, 0, 0}};
    QCOMPARE(scores(mode), expectedRecords);
    verifyMenu(false, mode);
    QVERIFY(mode == Mode::Training ? windows().trainingScores->isMaximizedState()
                                   : windows().duelScores->isMaximizedState());
}

// The statistics kept, written at the end of play behind a lock that a
// stopped writer holds, or into a read-only file: like the score tables, a
// Retry box, and Retry once the cause is gone writes the whole play.
void TestInGameFailures::statisticsRetried_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("lockHeld"); // else the statistics file is read-only
    QTest::newRow("training: lock held") << Mode::Training << true;
    QTest::newRow("duel: lock held") << Mode::Duel << true;
    QTest::newRow("training: read-only file") << Mode::Training << false;
    QTest::newRow("duel: read-only file") << Mode::Duel << false;
}

void TestInGameFailures::statisticsRetried()
{
    QFETCH(Mode, mode);
    QFETCH(bool, lockHeld);
    startPlay(mode);
    if (QTest::currentTestFailed())
        return;
    context().options.statistics = true;
    const QString statistics = statisticsFilePath(directory());
    // One player in the file already, so that a rewrite losing it shows.
    PlayOutcome earlier;
    earlier.name = QStringLiteral("ZOE");
    earlier.points = 10;
    recordStatistics(statistics, statisticsTempPath(directory()), GameMode::Training,
                     context().language(), {earlier});
    if (mode == Mode::Training)
        PlayFixture::propose(currentEdit(mode), QStringLiteral("TESTS")); // 20 points
    const Snapshot tables = snapshot(directory());
    if (lockHeld)
        breakFile(Fault::LockHeld, directory());
    else
        QVERIFY(::chmod(QFile::encodeName(statistics).constData(), 0444) == 0);
    if (QTest::currentTestFailed())
        return;
    messages().boxes.clear();
    // Behind the lock the score tables fail first: their box is cancelled
    // (shown once for both duel players), the statistics' box answered Retry
    // once the cause is gone.
    messages().retryAnswers = lockHeld ? QList<bool>{false, true} : QList<bool>{true};
    const int statisticsBox = lockHeld ? 2 : 1;
    messages().whileOpen = [&](const test::ScriptedMessages::Box &) {
        if (messages().retryBoxes != statisticsBox)
            return;
        if (lockHeld)
            m_lockHolder->release();
        else
            ::chmod(QFile::encodeName(statistics).constData(), 0644);
    };
    playToTheEnd(mode);
    messages().whileOpen = nullptr;

    QCOMPARE(messages().retryBoxes, lockHeld ? 2 : 1);
    const QStringList errors = shownErrors();
    QCOMPARE(errors.size(), messages().retryBoxes);
    // The lock's failure names the directory, the file's failure the file.
    for (const QString &error : errors)
        QVERIFY2(error.startsWith(lockHeld ? LockTheDirectory + QStringLiteral(": ") + directory()
                                           : QStringLiteral("replace: ") + statistics),
                 qPrintable(error));
    const QList<PlayerStatistics> entries = readStatisticsFile(statistics);
    const GameMode played = mode == Mode::Training ? GameMode::Training : GameMode::Duel;
    QStringList names;
    for (const PlayerStatistics &entry : entries) {
        names << entry.name;
        if (entry.mode == played)
            QCOMPARE(entry.played, 1);
    }
    const QStringList expectedNames =
        mode == Mode::Training ? QStringList{"ZOE", "ANNE"} : QStringList{"ZOE", "ANNE", "BRUNO"};
    QCOMPARE(names, expectedNames);
    QCOMPARE(entries.at(1).pointsTotal, mode == Mode::Training ? 20 : 900);
    QVERIFY(!QFile::exists(statisticsTempPath(directory())));
    // The score tables as they were behind the lock (Cancel), or recorded.
    if (lockHeld) {
        const Snapshot now = snapshot(directory());
        for (auto file = tables.cbegin(); file != tables.cend(); ++file) {
            if (file.key() != QFileInfo(statistics).fileName())
                QVERIFY2(now.value(file.key()) == file.value(), qPrintable(file.key()));
        }
    } else {
        QCOMPARE(scores(mode).value(0).playerName, QStringLiteral("ANNE"));
    }
}

// Every list missing or unreadable when the first word is drawn: the run or
// duel ends back at the title with the error shown, and one started from the
// menu once the lists are back plays.
void TestInGameFailures::listsMissingAtTheDraw_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<Fault>("fault");
    QTest::newRow("training: lists removed") << Mode::Training << Fault::ListRemoved;
    QTest::newRow("training: lists are directories") << Mode::Training << Fault::ListIsDirectory;
    QTest::newRow("duel: lists removed") << Mode::Duel << Fault::ListRemoved;
    QTest::newRow("duel: lists are directories") << Mode::Duel << Fault::ListIsDirectory;
    // Damaged lists: the drawn line is no word.
    QTest::newRow("training: lists with LF endings only") << Mode::Training << Fault::ListsLfOnly;
    QTest::newRow("training: binary lists") << Mode::Training << Fault::ListsBinary;
    QTest::newRow("duel: lists with 0x1A inside a line")
        << Mode::Duel << Fault::ListsEndByteInALine;
}

void TestInGameFailures::listsMissingAtTheDraw()
{
    QFETCH(Mode, mode);
    QFETCH(Fault, fault);
    seedScoreTables();
    QVERIFY(m_play->start());
    QMap<QString, QByteArray> lists;
    for (const WordListFile &file : wordListFiles()) {
        const QString list = path(QLatin1String(file.fileName));
        lists.insert(list, readBytes(list));
        breakFile(fault, list); // no row needs root
        if (QTest::currentTestFailed())
            return;
    }
    const Snapshot before = snapshot(directory());
    messages().boxes.clear();

    startFromTheMenu(mode);
    QVERIFY(QTest::qWaitFor([this] { return !messages().boxes.isEmpty(); }));
    QCOMPARE(messages().boxes.size(), 1);
    const QStringList errors = shownErrors();
    QCOMPARE(errors.size(), 1);
    const QString operation = fault == Fault::ListsEndByteInALine    ? DrawAHiddenWord
        : fault == Fault::ListsLfOnly || fault == Fault::ListsBinary ? Read
                                                                     : OpenForReading;
    QVERIFY2(
        errors.at(0).startsWith(operation + QStringLiteral(": ") + directory() + QLatin1Char('/')),
        qPrintable(errors.at(0)));
    QVERIFY2(errors.at(0).endsWith(QStringLiteral(".dct: ")), qPrintable(errors.at(0)));
    // The box is shown, then play is put away at the title.
    QTRY_VERIFY(windows().titleWindow->isMaximizedState());
    QVERIFY(!timer(mode)->isActive());
    QVERIFY(!board(mode).isEnabled());
    QVERIFY(board(mode).state() == uz::ChildForm::State::Minimised);
    QVERIFY(windows().titleWindow->isMaximizedState());
    verifyNoPicture();
    verifyMenu(false, mode);
    COMPARE_SNAPSHOTS(snapshot(directory()), before);

    for (auto list = lists.cbegin(); list != lists.cend(); ++list)
        repairFile(fault, list.key(), list.value());
    messages().boxes.clear();
    startFromTheMenu(mode);
    // A failure would show its box once the start has returned.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(messages().boxes.size(), 0);
    QVERIFY(timer(mode)->isActive());
    QVERIFY(board(mode).isEnabled());
    verifyMenu(true, mode);
    PlayFixture::propose(currentEdit(mode), QStringLiteral("TESTS"));
    QCOMPARE(proposalNumber(mode), 2);
}

// The real boxes, each closed by Enter from inside its own event loop: the
// error box is the critical one with the operation and the file, shown over
// an enabled board with no picture window left on screen, and the keyboard
// is back in the edit once it is closed.
void TestInGameFailures::realErrorBox_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<Fault>("fault");
    QTest::newRow("training: look-up") << Mode::Training << Fault::ListIsDirectory;
    QTest::newRow("training: insertion") << Mode::Training << Fault::ListStrayEndByte;
    QTest::newRow("duel: look-up") << Mode::Duel << Fault::ListIsDirectory;
    QTest::newRow("duel: insertion") << Mode::Duel << Fault::ListStrayEndByte;
}

void TestInGameFailures::realErrorBox()
{
    QFETCH(Mode, mode);
    QFETCH(Fault, fault);
    cleanup();
    QtMessages boxes;
    m_play = new PlayFixture(&boxes);
    QVERIFY(m_play->start());
    boxes.setParent(windows().mainWindow); // as the game sets it
    startFromTheMenu(mode);
    QVERIFY(timer(mode)->isActive());
    ProposalEdit *edit = currentEdit(mode);
    windows().mainWindow->activateWindow();
    edit->setFocus();
    QVERIFY(QTest::qWaitFor([edit] { return QApplication::focusWidget() == edit; }));
    const bool atInsertion = fault == Fault::ListStrayEndByte;
    const QString failing = context().dictionary.currentWordList();
    QVERIFY(breakFile(fault, failing).isEmpty());

    struct Shown
    {
        QMessageBox::Icon icon;
        QString text;
        bool boardEnabled;
        bool picture;
    };
    QList<Shown> shown;
    QPointer<QMessageBox> answered;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == answered)
            return;
        answered = box;
        shown.append(
            {box->icon(), box->text(), board(mode).isEnabled(),
             windows().lookUpWindow->isVisible() || windows().wordInsertionWindow->isVisible()});
        test::pressUntilClosed(box, Qt::Key_Return); // Yes to the question
    });
    poll.start(10);
    PlayFixture::propose(edit, atInsertion ? QStringLiteral("TAXIQ") : QStringLiteral("TESTS"));
    poll.stop();

    QCOMPARE(shown.size(), atInsertion ? 2 : 1);
    const Shown &error = shown.last();
    QCOMPARE(error.icon, QMessageBox::Critical);
    const QString operation = atInsertion ? InsertAWord : OpenForReading;
    QVERIFY2(error.text.startsWith(operation + QLatin1Char('\n') + failing + QLatin1Char('\n')),
             qPrintable(error.text));
    QVERIFY(error.boardEnabled);
    QVERIFY(!error.picture);

    QVERIFY(QTest::qWaitFor([edit] { return QApplication::focusWidget() == edit; }));
    QVERIFY(board(mode).isEnabled());
    verifyNoPicture();
    verifyMenu(true, mode);
    QCOMPARE(proposalNumber(mode), 1);
    QCOMPARE(currentEdit(mode), edit);
}

// The real box of lists missing at the draw, shown once the names dialog has
// done: play ends at the title and the main window has the keyboard.
void TestInGameFailures::realErrorBoxAtTheDraw_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("training") << Mode::Training;
    QTest::newRow("duel") << Mode::Duel;
}

void TestInGameFailures::realErrorBoxAtTheDraw()
{
    QFETCH(Mode, mode);
    cleanup();
    QtMessages boxes;
    m_play = new PlayFixture(&boxes);
    QVERIFY(m_play->start());
    boxes.setParent(windows().mainWindow);
    for (const WordListFile &file : wordListFiles())
        QVERIFY(QFile::remove(path(QLatin1String(file.fileName))));

    QString text;
    bool namesDialogShown = true;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        text = box->text();
        namesDialogShown =
            windows().playerNameDialog->isVisible() || windows().duelNamesDialog->isVisible();
        test::pressUntilClosed(box, Qt::Key_Return);
    });
    poll.start(10);
    startFromTheMenu(mode);
    QVERIFY(QTest::qWaitFor([&] { return !text.isEmpty(); }));
    QVERIFY2(text.startsWith(OpenForReading + QLatin1Char('\n') + directory()), qPrintable(text));
    QVERIFY(!namesDialogShown);
    QVERIFY(
        QTest::qWaitFor([this] { return QApplication::activeWindow() == windows().mainWindow; }));
    QVERIFY(!timer(mode)->isActive());
    QVERIFY(!board(mode).isEnabled());
    QVERIFY(windows().titleWindow->isMaximizedState());
    verifyNoPicture();
    verifyMenu(false, mode);
}

QTEST_MAIN(TestInGameFailures)
#include "tst_ingamefailures.moc"
