// Start-up: the eleven windows, the score files made by the main window's
// creation, and the one activation step that asks for the language.

#include "support/shellfixture.h"

#include "core/scores/scorefile.h"
#include "ui/duel/duelboard.h"
#include "ui/scores/duelscoretable.h"
#include "ui/scores/scoretableform.h"
#include "ui/scores/trainingscoretable.h"
#include "ui/shell/duelnamesdialog.h"
#include "ui/shell/languagedialog.h"
#include "ui/shell/lookupwindow.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/playernamedialog.h"
#include "ui/shell/titlewindow.h"
#include "ui/shell/wordinsertionwindow.h"
#include "ui/training/trainingboard.h"

#include "ui/kit/childform.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using uz::test::ShellFixture;

namespace {

// The order is the one the failure test counts on: sczormi.aen comes before sczormi.fen, and the
// two others after it.
const QStringList ScoreFiles = {"sczormi.aen", "sczormi.fen", "sczormi.apa", "sczormi.fpa"};

// A file that cannot be opened gives the text "<missing>" rather than an empty array, so it can
// never compare equal to an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void childrenInCreationOrderMinimisedAndDisabled();
    void topLevelWindowsHidden();
    void firstActivationShowsLanguageDialog();
    void activationStepRunsOnce();
    void scoreFilesCreatedEmpty();
    void existingScoreFilesUntouched();
    void scoreFileFailureShowsErrorAndSkipsTheRest();
    void stoppedBuildIsFinishedFirst_data();
    void stoppedBuildIsFinishedFirst();
    void hiddenWindowsMadeWhenFirstBroughtForward();
};

void TestStartup::childrenInCreationOrderMinimisedAndDisabled()
{
    ShellFixture shell;
    shell.create();
    uz::Windows &w = shell.windows();
    const QList<uz::ChildForm *> children =
        w.mainWindow->childFrame()->findChildren<uz::ChildForm *>(Qt::FindDirectChildrenOnly);
    const QList<uz::ChildForm *> expected = {w.trainingBoard, w.titleWindow, w.duelBoard,
                                             w.trainingScores, w.duelScores};
    QCOMPARE(children, expected);
    for (uz::ChildForm *child : children) {
        QVERIFY2(child->state() == uz::ChildForm::State::Minimised,
                 qPrintable(child->objectName()));
        QVERIFY2(!child->isEnabled(), qPrintable(child->objectName()));
        QVERIFY(!child->isWindow());
    }
    QCOMPARE(shell.context().wordLength, 5);
    QVERIFY(w.mainWindow->fiveLettersAction->isChecked());
    QCOMPARE(shell.context().gameDirectory, QDir::currentPath());
    QCOMPARE(shell.context().englishMode, false);
    QVERIFY(shell.context().dictionary.table().isEmpty());
}

void TestStartup::topLevelWindowsHidden()
{
    ShellFixture shell;
    shell.create();
    uz::Windows &w = shell.windows();
    const QList<QWidget *> topLevel = {w.duelNamesDialog, w.languageDialog, w.playerNameDialog,
                                       w.lookUpWindow, w.wordInsertionWindow};
    for (QWidget *window : topLevel) {
        QVERIFY(window);
        QVERIFY2(window->isWindow(), qPrintable(window->objectName()));
        QVERIFY2(window->isHidden(), qPrintable(window->objectName()));
    }
    QCOMPARE(w.mainWindow->windowTitle(), QStringLiteral(" ULTRAZORMI"));
    QCOMPARE(w.languageDialog->windowTitle(), QStringLiteral("Version"));
    QCOMPARE(w.playerNameDialog->windowTitle(), QStringLiteral("ULTRAZORMI"));
    QCOMPARE(w.duelNamesDialog->windowTitle(), QStringLiteral("ULTRAZORMI"));
    QCOMPARE(w.titleWindow->windowTitle(), QString());
    QCOMPARE(w.lookUpWindow->size(), QSize(116, 147));
    QCOMPARE(w.wordInsertionWindow->size(), QSize(125, 164));
    QVERIFY(w.lookUpWindow->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The pictures of the hidden windows are drawn when first painted.
    for (uz::PictureWindow *window : {static_cast<uz::PictureWindow *>(w.lookUpWindow),
                                      static_cast<uz::PictureWindow *>(w.wordInsertionWindow)}) {
        QVERIFY(window->pictureLabel->pixmap().isNull());
        window->grab();
        QCOMPARE(window->pictureLabel->pixmap().size(), window->size());
    }
}

void TestStartup::firstActivationShowsLanguageDialog()
{
    ShellFixture shell;
    QVERIFY(shell.start());
    uz::Windows &w = shell.windows();
    QVERIFY(w.titleWindow->isMaximizedState());
    QVERIFY(w.titleWindow->isEnabledTo(w.mainWindow));
    QVERIFY(!w.mainWindow->isEnabled());
    QVERIFY(!w.languageDialog->isModal());
    QCOMPARE(w.languageDialog->focusWidget(), w.languageDialog->frenchButton);
    for (uz::ChildForm *child : std::initializer_list<uz::ChildForm *>{
             w.trainingBoard, w.duelBoard, w.trainingScores, w.duelScores}) {
        QVERIFY(child->state() == uz::ChildForm::State::Minimised);
        QVERIFY(!child->isEnabled());
    }
    // Behind the dialog the frame is disabled, but the title keeps its colours.
    const QImage title = w.titleWindow->titlePicture->grab().toImage();
    bool coloured = false;
    for (int y = 0; y < title.height() && !coloured; y += 4)
        for (int x = 0; x < title.width() && !coloured; x += 4)
            coloured = title.pixelColor(x, y).hsvSaturation() > 100;
    QVERIFY(coloured);
}

void TestStartup::activationStepRunsOnce()
{
    ShellFixture shell;
    QVERIFY(shell.startIn(false));
    uz::Windows &w = shell.windows();
    QVERIFY(w.mainWindow->isEnabled());
    // Coming back to the frame later does not ask again.
    w.mainWindow->hide();
    w.mainWindow->show();
    QApplication::setActiveWindow(w.mainWindow);
    // Whatever the activation posted or queued has run.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(w.languageDialog->isHidden());
    QVERIFY(w.mainWindow->isEnabled());
}

void TestStartup::scoreFilesCreatedEmpty()
{
    ShellFixture shell;
    shell.create();
    for (const QString &name : ScoreFiles) {
        const QFileInfo file(shell.directory() + '/' + name);
        // Existence is checked first because QFileInfo reports size 0 for a missing file too.
        QVERIFY2(file.exists(), qPrintable(name));
        QCOMPARE(file.size(), 0);
    }
}

void TestStartup::existingScoreFilesUntouched()
{
    ShellFixture shell;
    const QByteArray record = uz::encodeScoreRecord({QStringLiteral("ANNE"), 5, 120, 3});
    {
        // The inner block destroys the QFile, which flushes and closes it, so the whole record is
        // on disk before create() looks at the directory.
        QFile file(shell.directory() + "/sczormi.fen");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(record);
    }
    shell.create();
    QCOMPARE(readAll(shell.directory() + "/sczormi.fen"), record);
    QCOMPARE(QFileInfo(shell.directory() + "/sczormi.aen").size(), 0);
    QVERIFY(shell.messages.errors.isEmpty());
}

void TestStartup::scoreFileFailureShowsErrorAndSkipsTheRest()
{
    ShellFixture shell;
    // A link to nowhere cannot be created through: the second file of the
    // order fails.
    QVERIFY(QFile::link(shell.directory() + "/nowhere/file", shell.directory() + "/sczormi.fen"));
    shell.create();
    QVERIFY(QFileInfo::exists(shell.directory() + "/sczormi.aen"));
    QVERIFY(!QFileInfo::exists(shell.directory() + "/sczormi.apa"));
    QVERIFY(!QFileInfo::exists(shell.directory() + "/sczormi.fpa"));
    // The box waits for the frame to be on screen, so that it stands over
    // it; start-up goes on with the other windows.
    QVERIFY(shell.messages.errors.isEmpty());
    QVERIFY(shell.start());
    QCOMPARE(shell.messages.errors.size(), 1);
    QVERIFY2(shell.messages.errors.first().contains("sczormi.fen"),
             qPrintable(shell.messages.errors.first()));
}

// A build of the lists stopped by a kill leaves its journal: the start
// completes it (every list new) when all lists were written, rolls it back
// (every list old, no temporary file) when they were not yet, and shows the
// error of a journal it cannot read, leaving the files as they are.
void TestStartup::stoppedBuildIsFinishedFirst_data()
{
    QTest::addColumn<QByteArray>("state"); // the journal's second line
    QTest::addColumn<bool>("becomesNew");
    QTest::newRow("stopped while renaming") << QByteArray("committed") << true;
    QTest::newRow("stopped while writing the lists") << QByteArray("prepared") << false;
    QTest::newRow("journal damaged") << QByteArray("unheard of") << false;
}

void TestStartup::stoppedBuildIsFinishedFirst()
{
    QFETCH(QByteArray, state);
    QFETCH(bool, becomesNew);
    ShellFixture shell;
    const QString dir = shell.directory();
    // Two lists and their new versions beside them, under fresh temporary
    // names; the first already renamed when the build was committed. Only a
    // committed journal names them: a prepared one gives their stems.
    const QStringList names{"df5_ad.dct", "df5_el.dct"};
    const QString fresh = QStringLiteral(".int.N3wL1stT3mp0");
    QByteArray journal = "ULTRAZORMI build journal 1\n" + state + '\n';
    for (const QString &name : names) {
        QFile old(dir + u'/' + name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old " + name.toLatin1());
        journal += '\t' + name.toLatin1() + '\t' + name.toLatin1() + ".int\t"
            + (state == "prepared" ? QByteArray() : (name + fresh).toLatin1()) + '\n';
    }
    for (const QString &name : names) {
        QFile temp(dir + u'/' + name + fresh);
        QVERIFY(temp.open(QIODevice::WriteOnly));
        temp.write("new " + name.toLatin1());
    }
    if (state == "committed")
        QVERIFY(QFile::remove(dir + "/df5_ad.dct")
                && QFile::rename(dir + "/df5_ad.dct" + fresh, dir + "/df5_ad.dct"));
    {
        QFile file(dir + "/lists.jnl");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(journal);
    }
    QDir before(dir);
    const QStringList entriesBefore = before.entryList(QDir::Files, QDir::Name);
    shell.create();
    const bool damaged = state == "unheard of";
    if (damaged) {
        // Its box waits for the frame to be on screen.
        QVERIFY(shell.messages.errors.isEmpty());
        QVERIFY(shell.start());
        QCOMPARE(shell.messages.errors.size(), 1);
        QVERIFY2(shell.messages.errors.first().contains(dir + "/lists.jnl"),
                 qPrintable(shell.messages.errors.first()));
        for (const QString &name : entriesBefore)
            QVERIFY2(QFileInfo::exists(dir + u'/' + name), qPrintable(name));
        return;
    }
    QVERIFY2(shell.messages.errors.isEmpty(), qPrintable(shell.messages.errors.join(u'\n')));
    for (const QString &name : names)
        QCOMPARE(readAll(dir + u'/' + name), (becomesNew ? "new " : "old ") + name.toLatin1());
    QCOMPARE(QDir(dir).entryList({"*.int*", "lists.jn?*"}, QDir::Files), QStringList());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

// Only the title window has its controls at start-up; every other window
// makes them as it first comes forward, in the language chosen meanwhile, and
// takes the focus as it always did.
void TestStartup::hiddenWindowsMadeWhenFirstBroughtForward()
{
    ShellFixture shell;
    QVERIFY(shell.startIn(true));
    uz::Windows &w = shell.windows();
    for (uz::ChildForm *child : std::initializer_list<uz::ChildForm *>{
             w.trainingBoard, w.duelBoard, w.trainingScores, w.duelScores}) {
        QVERIFY2(!child->controlsBuilt(), qPrintable(child->objectName()));
        QVERIFY2(child->findChildren<QLabel *>().isEmpty(), qPrintable(child->objectName()));
    }
    QVERIFY(!w.playerNameDialog->controlsBuilt() && !w.playerNameDialog->nameEdit);
    QVERIFY(!w.duelNamesDialog->controlsBuilt() && !w.duelNamesDialog->nameEdit1);

    w.mainWindow->duelScoresAction->trigger();
    QVERIFY(w.duelScores->controlsBuilt());
    QVERIFY(!w.trainingScores->controlsBuilt());
    QCOMPARE(w.duelScores->titleLabel()->text(), QStringLiteral("BEST PLAYERS AT GAME"));
    QCOMPARE(w.duelScores->cellText(2, 0), QStringLiteral("    Player  "));
    QCOMPARE(w.duelScores->focusWidget(), w.duelScores->okButton);
    w.duelScores->okButton->click();

    w.mainWindow->newTrainingAction->trigger();
    QVERIFY(w.playerNameDialog->controlsBuilt());
    QCOMPARE(w.playerNameDialog->prompt->text(), QStringLiteral("Enter your name :"));
    QVERIFY(QTest::qWaitForWindowActive(w.playerNameDialog));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.playerNameDialog->nameEdit));
    QVERIFY(!w.duelNamesDialog->controlsBuilt());
}

#include "tst_startup.moc"
