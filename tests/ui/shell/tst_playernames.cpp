// The names players give, from the name dialogs to the score files, through
// the whole game: control characters (tab, line ends, 0x01 to 0x1F, 0x7F),
// typed or pasted, never reach a name, since a table shown line by line would
// break on them; a character Windows-1252 lacks is stored as "?" alone, and
// the characters after it as they are.

#include "support/playfixture.h"

#include "core/scores/scorefile.h"
#include "ui/duel/duelboard.h"
#include "ui/kit/proposaledit.h"
#include "ui/shell/duelnamesdialog.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/playernamedialog.h"
#include "ui/shell/windows.h"
#include "ui/training/trainingboard.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace uz;
using namespace std::chrono_literals;

namespace {

// Puts text into edit as a player would: typed key by key, or pasted.
void enter(QLineEdit *edit, const QString &text, bool pasted)
{
    edit->clear();
    edit->setFocus();
    if (pasted) {
        QApplication::clipboard()->setText(text);
        edit->paste();
    } else {
        // Key by key with the text each key types, control characters too
        // (as Ctrl+B types 0x02).
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class TestPlayerNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void storedNames_data();
    void storedNames();
};

void TestPlayerNames::storedNames_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("stored");

    QTest::newRow("pasted tab and line ends")
        << QStringLiteral("an\tne\r\nb") << true << QStringLiteral("ANNEB");
    QTest::newRow("pasted 0x01, 0x1F and 0x7F") << QStringLiteral("\x01"
                                                                  "AN\x1f"
                                                                  "NE\x7f")
                                                << true << QStringLiteral("ANNE");
    QTest::newRow("typed control characters")
        << QStringLiteral("A\x02N\x1bNE\x7f") << false << QStringLiteral("ANNE");
    QTest::newRow("outside Windows-1252, then inside again")
        << QStringLiteral("ŒÉ中ÉŒ") << false << QStringLiteral("ŒÉ?ÉŒ");
}

// A training run and a duel played to their ends with the name entered in
// each names dialog: the tables hold the names as stored.
void TestPlayerNames::storedNames()
{
    QFETCH(QString, entered);
    QFETCH(bool, pasted);
    QFETCH(QString, stored);

    test::PlayFixture play;
    QVERIFY(play.start());
    Windows &windows = play.shell.windows();
    MainWindow &main = *windows.mainWindow;

    main.newTrainingAction->trigger();
    enter(windows.playerNameDialog->nameEdit, entered, pasted);
    windows.playerNameDialog->okButton->click();
    test::PlayFixture::propose(play.training().proposalEdit, QStringLiteral("TASSE"));
    play.advance(5min);
    play.trainingTick();
    const QList<ScoreRecord> training =
        readScoreFile(scoreFilePath(play.shell.directory(), GameMode::Training, Language::French));
    QCOMPARE(training.size(), 1);
    QCOMPARE(training.first().playerName, stored);

    main.newDuelAction->trigger();
    enter(windows.duelNamesDialog->nameEdit1, entered, pasted);
    enter(windows.duelNamesDialog->nameEdit2, QStringLiteral("BRUNO"), pasted);
    windows.duelNamesDialog->okButton->click();
    for (int word = 1; word <= 10; ++word) {
        DuelBoard &duel = play.duel();
        test::PlayFixture::propose(duel.panel(play.duelGame().state().currentPlayer).proposalEdit,
                                   QStringLiteral("TASSE"));
    }
    const QList<ScoreRecord> duel =
        readScoreFile(scoreFilePath(play.shell.directory(), GameMode::Duel, Language::French));
    QCOMPARE(duel.size(), 2);
    QCOMPARE(duel.at(0).playerName, stored);
    QCOMPARE(duel.at(1).playerName, QStringLiteral("BRUNO"));
}

QTEST_MAIN(TestPlayerNames)
#include "tst_playernames.moc"
