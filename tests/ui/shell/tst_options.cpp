// The options of the OPTIONS menu through the whole game: off, nothing of
// them is made or written; on, the letter summary follows the boards, the
// marks take their shapes everywhere, the statistics are recorded at the end
// of play and shown in their window. And the options remembered between
// starts, in a configuration directory of the test's own.

#include "core/scores/statistics.h"
#include "play/duel.h"
#include "play/gamecontext.h"
#include "play/trainingrun.h"
#include "support/announcement.h"
#include "support/playfixture.h"
#include "ui/duel/duelboard.h"
#include "ui/kit/lettersummaryview.h"
#include "ui/kit/markshapes.h"
#include "ui/kit/proposaledit.h"
#include "ui/scores/duelscoretable.h"
#include "ui/scores/scoretableform.h"
#include "ui/scores/statisticswindow.h"
#include "ui/scores/trainingscoretable.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/settings.h"
#include "ui/shell/shellcontroller.h"
#include "ui/shell/titlewindow.h"
#include "ui/training/trainingboard.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace uz;
using namespace std::chrono_literals;

namespace {

// A file that cannot be opened reads as empty. The callers compare with bytes that are not empty,
// so a missing file fails their check instead of passing unnoticed.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test calls init() and cleanup() around each test function, and around each row of one that
// has data, so every run starts with a new game whose options are off.
class TestOptions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void optionsOffMakeAndWriteNothing();
    void summaryFollowsTheBoard_data();
    void summaryFollowsTheBoard();
    void shapesEverywhereTheMarksAre();
    void statisticsRecordedAtTheEndOfPlay();
    void damagedStatisticsRefusedAndKept();
    void hardModeThroughTheMenu_data();
    void hardModeThroughTheMenu();
    void optionsRememberedBetweenStarts();
    void englishTexts();

private:
    // Looked up through m_play at each call, because englishTexts() replaces the fixture; a
    // reference kept from before would point into the deleted one. Inside the class this name
    // hides the program's main().
    MainWindow &main() { return *m_play->shell.windows().mainWindow; }
    QString statisticsPath() const { return statisticsFilePath(m_play->shell.directory()); }
    // Ends a training run by its time limit. The clock is moved first, then the tick lets the run
    // see that its time is up; advancing alone is not relied on. The duel has no use for it, as it
    // ends when its words are used up.
    void runToTheEnd()
    {
        m_play->advance(5min);
        m_play->trainingTick();
    }

    // Owned by the test: made in init(), deleted in cleanup(), and replaced once in
    // englishTexts().
    test::PlayFixture *m_play = nullptr;
};

void TestOptions::init()
{
    m_play = new test::PlayFixture;
    QVERIFY(m_play->start());
}

// Runs even when a check in the test has failed, so the fixture is deleted in that case too.
void TestOptions::cleanup()
{
    delete m_play;
}

void TestOptions::optionsOffMakeAndWriteNothing()
{
    for (QAction *option : {main().letterSummaryAction, main().markShapesAction,
                            main().keepStatisticsAction, main().hardModeAction}) {
        QVERIFY(option->isCheckable());
        QVERIFY(!option->isChecked());
    }
    m_play->startTraining();
    test::PlayFixture::propose(m_play->training().proposalEdit, QStringLiteral("TESTS"));
    // With the option off the summary is not made at all, so the pointer is null, not a hidden
    // view.
    QVERIFY(!m_play->training().letterSummary());
    QVERIFY(m_play->training().findChildren<QWidget *>(QStringLiteral("markShape")).isEmpty());
    // A proposal that the hard mode would refuse (S no longer in place) is
    // taken; no note is made.
    test::PlayFixture::propose(m_play->training().proposalEdit, QStringLiteral("TARTE"));
    // TESTS and TARTE were both taken, so the third proposal is the next one.
    QCOMPARE(m_play->trainingRun().state().proposalNumber, 3);
    QVERIFY(!m_play->training().hardModeNote());
    test::PlayFixture::propose(m_play->training().proposalEdit, QStringLiteral("TASSE"));
    runToTheEnd();
    // The run was played to its end, which would have written the statistics had they been on.
    QVERIFY(!QFile::exists(statisticsPath()));
    QVERIFY(!m_play->shell.game().controller().statisticsWindow());
}

void TestOptions::summaryFollowsTheBoard_data()
{
    QTest::addColumn<bool>("duel");
    QTest::newRow("training") << false;
    QTest::newRow("duel") << true;
}

void TestOptions::summaryFollowsTheBoard()
{
    QFETCH(bool, duel);
    // Switched on before play starts, so the summary is there from the first word.
    main().letterSummaryAction->trigger();
    QVERIFY(m_play->shell.context().options.letterSummary);
    // Both boards are seen through their common base, so the same checks serve the two modes.
    LetterBoard &board = duel ? static_cast<LetterBoard &>(m_play->duel())
                              : static_cast<LetterBoard &>(m_play->training());
    duel ? m_play->startDuel() : m_play->startTraining();
    QLineEdit *edit = duel ? static_cast<QLineEdit *>(m_play->duel().panel(1).proposalEdit)
                           : m_play->training().proposalEdit;
    LetterSummaryView *summary = board.letterSummary();
    QVERIFY(summary);
    QVERIFY(summary->isVisibleTo(&board));
    // T is the given first letter: it counts as in place before anything has been proposed.
    QCOMPARE(summary->state(u'T'), LetterState::InPlace);
    QCOMPARE(summary->state(u'E'), LetterState::Untried);

    test::PlayFixture::propose(edit, QStringLiteral("TESTS")); // B M B N M on TASSE
    QCOMPARE(summary->state(u'E'), LetterState::Misplaced);
    // In TESTS one S is in place, in column 3, and the other misplaced, in column 5. The summary
    // has a single state per letter and keeps the better one.
    QCOMPARE(summary->state(u'S'), LetterState::InPlace);
    QCOMPARE(summary->letter(u'S')->accessibleName(), QStringLiteral("S : bien placée"));
    QCOMPARE(summary->letter(u'E')->accessibleName(), QStringLiteral("E : mal placée"));
    QCOMPARE(summary->letter(u'B')->accessibleName(), QStringLiteral("B : pas encore proposée"));
    QCOMPARE(summary->accessibleName(), QStringLiteral("Résumé des lettres"));
    QCOMPARE(backgroundColor(summary->letter(u'S')), boardcolor::red);
    QCOMPARE(backgroundColor(summary->letter(u'E')), boardcolor::aqua);

    if (duel) {
        // Player 2 on the same word: one summary for both.
        test::PlayFixture::propose(m_play->duel().panel(2).proposalEdit, QStringLiteral("TIGRE"));
        // The E at the end of TIGRE is in place, so the letter rises from misplaced to in place on
        // the other player's proposal.
        QCOMPARE(summary->state(u'E'), LetterState::InPlace);
        QCOMPARE(summary->state(u'I'), LetterState::Absent);
        QCOMPARE(summary->letter(u'I')->accessibleName(), QStringLiteral("I : absente du mot"));
        // After player 2's proposal the turn is back with player 1, whose edit takes the next
        // word.
        edit = m_play->duel().panel(1).proposalEdit;
    }
    test::PlayFixture::propose(edit, QStringLiteral("TASSE"));
    // TASSE finds the word and a new one begins: S is forgotten, while T is in place again as the
    // new word's given letter.
    QCOMPARE(summary->state(u'S'), LetterState::Untried);
    QCOMPARE(summary->state(u'T'), LetterState::InPlace);

    // Off between plays: the summary goes, the board is as it always was.
    duel ? main().endDuelAction->trigger() : main().endTrainingAction->trigger();
    // The same action toggles the option off. A summary already made is hidden and not deleted, so
    // the pointer can still be used below.
    main().letterSummaryAction->trigger();
    QVERIFY(!summary->isVisibleTo(&board));
}

void TestOptions::shapesEverywhereTheMarksAre()
{
    // The summary is switched on as well, since its letters must carry the shapes too.
    main().letterSummaryAction->trigger();
    main().markShapesAction->trigger();
    m_play->startTraining();
    TrainingBoard &board = m_play->training();
    test::PlayFixture::propose(board.proposalEdit, QStringLiteral("TESTS")); // B M B N M
    // A letter in place (B) has a frame, a misplaced one (M) a ring, and one not in the word (N)
    // no shape.
    const QList<MarkShape> row{MarkShape::Frame, MarkShape::Ring, MarkShape::Frame, MarkShape::None,
                               MarkShape::Ring};
    QList<MarkShape> seen;
    // Rows and columns of the board count from 1.
    for (int column = 1; column <= 5; ++column)
        seen << markShape(board.cell(1, column));
    QCOMPARE(seen, row);
    QCOMPARE(markShape(board.cell(2, 1)), MarkShape::None); // the given letter of row 2
    // The two samples of the board's legend are found by object name and must show the same shapes
    // as the cells.
    QCOMPARE(markShape(board.findChild<QLabel *>(QStringLiteral("wellPlacedSample"))),
             MarkShape::Frame);
    QCOMPARE(markShape(board.findChild<QLabel *>(QStringLiteral("misplacedSample"))),
             MarkShape::Ring);
    LetterSummaryView *summary = board.letterSummary();
    // S has a frame in the summary although the S in column 5 has a ring: the shape follows the
    // letter's best state.
    QCOMPARE(markShape(summary->letter(u'S')), MarkShape::Frame);
    QCOMPARE(markShape(summary->letter(u'E')), MarkShape::Ring);
    QCOMPARE(markShape(summary->letter(u'B')), MarkShape::None);
    // The shapes change nothing of the points.
    QCOMPARE(m_play->trainingRun().state().points, 20);

    // A new word clears them with the cells.
    test::PlayFixture::propose(board.proposalEdit, QStringLiteral("TASSE"));
    // Column 3 carried a frame for the first word, so a shape left behind by the change of word
    // would show here.
    QCOMPARE(markShape(board.cell(1, 3)), MarkShape::None);
    main().endTrainingAction->trigger();
    main().markShapesAction->trigger();
    // Unlike the cells, the legend has no new word to clear it: its shapes must go as soon as the
    // option is switched off.
    QCOMPARE(markShape(board.findChild<QLabel *>(QStringLiteral("wellPlacedSample"))),
             MarkShape::None);
    // The summary's own option is still on, so the view remains and loses nothing but its shapes.
    QCOMPARE(markShape(summary->letter(u'T')), MarkShape::None);
}

void TestOptions::statisticsRecordedAtTheEndOfPlay()
{
    main().keepStatisticsAction->trigger();
    // Abandoned: nothing recorded.
    m_play->startTraining(QStringLiteral("anne"));
    // A word is found before the run is ended from the menu, to show that an abandoned run leaves
    // no trace even when it has something to count.
    test::PlayFixture::propose(m_play->training().proposalEdit, QStringLiteral("TASSE"));
    main().endTrainingAction->trigger();
    QVERIFY(!QFile::exists(statisticsPath()));

    m_play->startTraining(QStringLiteral("anne"));
    test::PlayFixture::propose(m_play->training().proposalEdit, QStringLiteral("TESTS"));
    test::PlayFixture::propose(m_play->training().proposalEdit, QStringLiteral("TASSE"));
    runToTheEnd();
    QList<PlayerStatistics> entries = readStatisticsFile(statisticsPath());
    QCOMPARE(entries.size(), 1);
    // Typed as "anne", recorded in capitals.
    QCOMPARE(entries.at(0).name, QStringLiteral("ANNE"));
    QCOMPARE(entries.at(0).played, 1);
    QCOMPARE(entries.at(0).wordsFound, 1);
    // Index 0 stands for the first row. TASSE was found with the second proposal, after TESTS, so
    // index 1 holds the 1.
    QCOMPARE(entries.at(0).foundOnRow, (std::array<std::int64_t, 6>{0, 1, 0, 0, 0, 0}));
    // TESTS alone brings 20 points, as shapesEverywhereTheMarksAre() checks; the other 80 come
    // after it.
    QCOMPARE(entries.at(0).pointsTotal, 20 + 30 + 50);

    m_play->startDuel(QStringLiteral("anne"), QStringLiteral("bruno"));
    Duel &duel = m_play->duelGame();
    // Finding the word keeps the turn, so player 1 can play every word of the duel from the same
    // edit and Bruno never proposes anything.
    for (int word = 1; word <= DuelWordCount; ++word)
        test::PlayFixture::propose(m_play->duel().panel(1).proposalEdit, QStringLiteral("TASSE"));
    QCOMPARE(duel.phase(), PlayPhase::Idle);
    entries = readStatisticsFile(statisticsPath());
    // A player has a separate entry for each mode: ANNE in training, then ANNE and BRUNO in the
    // duel. The new entries follow the old one.
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(1).mode, GameMode::Duel);
    QCOMPARE(entries.at(1).wins, 1);
    // All ten words of the duel were found with the first proposal.
    QCOMPARE(entries.at(1).foundOnRow.at(0), 10);
    QCOMPARE(entries.at(2).name, QStringLiteral("BRUNO"));
    QCOMPARE(entries.at(2).losses, 1);

    main().statisticsAction->trigger();
    StatisticsWindow *window = m_play->shell.game().controller().statisticsWindow();
    QVERIFY(window);
    QVERIFY(m_play->onlyChildInFront(window));
    QCOMPARE(window->playerList->currentText(), QStringLiteral("ANNE"));
    // Three entries but two names: ANNE's training and duel share one place in the list and fill
    // the window's two columns.
    QCOMPARE(window->playerList->count(), 2);
    QCOMPARE(window->cellText(0, 0), QStringLiteral("1"));
    QCOMPARE(window->cellText(1, 0), QStringLiteral("1 / 1 (100 %)"));
    // The row for words found with the second proposal, the counterpart of foundOnRow index 1
    // above.
    QCOMPARE(window->cellText(3, 0), QStringLiteral("1 / 1 (100 %)"));
    // 100 points over one run played, shown with one decimal.
    QCOMPARE(window->cellText(8, 0), QStringLiteral("100.0"));
    QCOMPARE(window->cellText(1, 1), QStringLiteral("10 / 10 (100 %)"));
    // Column 1 is the duel; the figures are wins, losses and draws in that order.
    QCOMPARE(window->cellText(10, 1), QStringLiteral("1 / 0 / 0"));
    QCOMPARE(window->grid->accessibleName(), QStringLiteral("Statistiques de ANNE"));
    // A screen reader gets the row's heading, the column's heading and the value together, since
    // the bare figure would not tell what it counts.
    QCOMPARE(window->grid->item(8, 0)->data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Points en moyenne, Entraînement : 100.0"));
    QCOMPARE(m_play->shell.game().controller().state(), ShellState::ScoresShown);
    window->playerList->setCurrentIndex(1);
    // Bruno has played no training, so that column shows zero and is not left blank.
    QCOMPARE(window->cellText(0, 0), QStringLiteral("0"));
    QCOMPARE(window->cellText(10, 1), QStringLiteral("0 / 1 / 0"));
    // OK must bring back the title window and put the controller back from ScoresShown to Idle.
    window->okClicked();
    QVERIFY(m_play->onlyChildInFront(m_play->shell.windows().titleWindow));
    QCOMPARE(m_play->shell.game().controller().state(), ShellState::Idle);
}

void TestOptions::damagedStatisticsRefusedAndKept()
{
    main().keepStatisticsAction->trigger();
    // The heading line is followed by a record that breaks off after its fourth field.
    const QByteArray damaged = "ULTRAZORMI statistics 1\nT\tF\tANNE\t1\n";
    {
        // The inner block closes the file, which flushes it to disk, before the game reads it.
        QFile file(statisticsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    m_play->startTraining();
    runToTheEnd();
    // The refusal is told in a message that names the file.
    QVERIFY(m_play->messages.log().join(u'\n').contains(statisticsPath()));
    // The run just played is not added: writing a new file would destroy whatever could still be
    // recovered from the old one.
    QCOMPARE(readBytes(statisticsPath()), damaged);
    // The high score was recorded all the same.
    QVERIFY(m_play->onlyChildInFront(m_play->shell.windows().trainingScores));

    main().statisticsAction->trigger();
    StatisticsWindow *window = m_play->shell.game().controller().statisticsWindow();
    // A file that cannot be read gives an empty list and zeros in the grid, and the window still
    // opens.
    QCOMPARE(window->playerList->count(), 0);
    QCOMPARE(window->cellText(0, 0), QStringLiteral("0"));
    // Opening the window must not write to the file either.
    QCOMPARE(readBytes(statisticsPath()), damaged);
}

// The hard mode from the menu, in each mode: a proposal that loses a letter
// found is not taken; the note beside the board names the letter and a
// screen reader is told it; the proposal stays in the edit to be put right,
// and the proposal put right is played on the same row. A hard run's
// result goes into the table and the statistics count it apart.
void TestOptions::hardModeThroughTheMenu_data()
{
    QTest::addColumn<bool>("duel");
    QTest::newRow("training") << false;
    QTest::newRow("duel") << true;
}

void TestOptions::hardModeThroughTheMenu()
{
    QFETCH(bool, duel);
    // Filled by the signal handler below, which is connected before the options are triggered so
    // that it hears both changes.
    PlayOptions told;
    connect(&m_play->shell.game().controller(), &ShellController::optionsChanged, this,
            [&told](const PlayOptions &changed) { told = changed; });
    main().hardModeAction->trigger();
    main().keepStatisticsAction->trigger();
    QVERIFY(main().hardModeAction->isChecked());
    QVERIFY(m_play->shell.context().options.hardMode);
    QVERIFY(told.hardMode);

    LetterBoard &board = duel ? static_cast<LetterBoard &>(m_play->duel())
                              : static_cast<LetterBoard &>(m_play->training());
    duel ? m_play->startDuel() : m_play->startTraining();
    QLineEdit *first = duel ? static_cast<QLineEdit *>(m_play->duel().panel(1).proposalEdit)
                            : m_play->training().proposalEdit;
    // The next proposal is the other player's in the duel: player 1's row
    // binds player 2.
    QLineEdit *next = duel ? static_cast<QLineEdit *>(m_play->duel().panel(2).proposalEdit) : first;
    // A reference to the running state, not a snapshot: proposalNumber is read through it again
    // after each proposal.
    const WordInPlay &word = duel ? static_cast<const WordInPlay &>(m_play->duelGame().state())
                                  : m_play->trainingRun().state();
    test::PlayFixture::propose(first, QStringLiteral("TESTS")); // B M B N M on TASSE
    // The note is made at the first refusal, so it is still null after a proposal that was taken.
    QVERIFY(!board.hardModeNote());

    // TARTE has R in column 3, where TESTS had already put the S in place.
    test::PlayFixture::propose(next, QStringLiteral("TARTE"));
    const QString note = QStringLiteral("Mode difficile : il faut S en position 3");
    QVERIFY(board.hardModeNote());
    QVERIFY(board.hardModeNote()->isVisibleTo(&board));
    QCOMPARE(board.hardModeNote()->text(), note);
    QCOMPARE(next->text(), QStringLiteral("TARTE"));
    // Still 2: a refused proposal does not use up the row.
    QCOMPARE(word.proposalNumber, 2);
    QVERIFY(m_play->messages.log().isEmpty());
    // Polled, because the announcement need not have arrived by the time propose() returns.
    QTRY_COMPARE(test::announced(next), note);

    // The refused word is still in the edit, so it is removed before the next one is typed.
    next->clear();
    // TISSE keeps T and S in columns 1 and 3 and contains the E and the second S, so it breaks no
    // rule although it is not the word.
    test::PlayFixture::propose(next, QStringLiteral("TISSE"));
    QVERIFY(!board.hardModeNote()->isVisibleTo(&board));
    QCOMPARE(word.proposalNumber, 3);
    QCOMPARE(board.cell(2, 2)->text(), QStringLiteral("I"));

    if (duel) {
        // Player 1 on turn finds every word and keeps the turn.
        for (int found = 0; found < DuelWordCount; ++found)
            test::PlayFixture::propose(first, QStringLiteral("TASSE"));
        QCOMPARE(m_play->duelGame().phase(), PlayPhase::Idle);
    } else {
        runToTheEnd();
    }
    const GameMode mode = duel ? GameMode::Duel : GameMode::Training;
    const QList<ScoreRecord> table =
        readScoreFile(scoreFilePath(m_play->shell.directory(), mode, Language::French));
    // A duel adds a line to the table for each player, a training run just one.
    QCOMPARE(table.size(), duel ? 2 : 1);
    const QList<PlayerStatistics> entries = readStatisticsFile(statisticsPath());
    QCOMPARE(entries.size(), duel ? 2 : 1);
    for (const PlayerStatistics &entry : entries) {
        QCOMPARE(entry.played, 1);
        QCOMPARE(entry.hardPlayed, 1);
        // The mode was hard from the start, so all the words played must be counted as hard ones
        // too.
        QCOMPARE(entry.hardWordsPlayed, entry.wordsPlayed);
    }
}

void TestOptions::optionsRememberedBetweenStarts()
{
    // main() pointed the configuration at a temporary directory.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Checked before anything is written, so that the test stops here if the path leads outside
    // the temporary directory.
    QVERIFY(config.startsWith(QDir::tempPath()));
    const QString path = optionsFilePath();
    QCOMPARE(path, config + QStringLiteral("/ultrazormi/ultrazormi.ini"));
    // Nothing has been written yet at this point: a missing file must read as the default options.
    QCOMPARE(readOptionsFile(path), PlayOptions{});
    // Three options on and the mark shapes left off, so a file that loses or mixes up an option
    // does not compare equal.
    PlayOptions options;
    options.letterSummary = true;
    options.statistics = true;
    options.hardMode = true;
    writeOptionsFile(path, options);
    QVERIFY(QFile::exists(path));
    QCOMPARE(readOptionsFile(path), options);
    // What the menu shows follows them, and each change is told to be kept.
    ShellController &controller = m_play->shell.game().controller();
    controller.setOptions(readOptionsFile(path));
    QVERIFY(main().letterSummaryAction->isChecked());
    QVERIFY(!main().markShapesAction->isChecked());
    QVERIFY(main().keepStatisticsAction->isChecked());
    QVERIFY(main().hardModeAction->isChecked());
    PlayOptions told;
    // Connected after setOptions(), so what is told comes from the menu action below.
    connect(&controller, &ShellController::optionsChanged, this,
            [&told](const PlayOptions &changed) { told = changed; });
    main().markShapesAction->trigger();
    // The three options set before must still be on beside the one just switched on: the signal
    // carries the whole set, not the change alone.
    QCOMPARE(told, (PlayOptions{true, true, true, true}));
    // The file outlives this test within the same process, so it is put back to the defaults.
    writeOptionsFile(path, PlayOptions{});
    QCOMPARE(readOptionsFile(path), PlayOptions{});
}

void TestOptions::englishTexts()
{
    // init() has already started a game in French. It is replaced by one in English, which
    // cleanup() then deletes.
    delete m_play;
    m_play = new test::PlayFixture;
    QVERIFY(m_play->start(true));
    QCOMPARE(main().letterSummaryAction->text(), QStringLiteral("&Letter summary"));
    QCOMPARE(main().statisticsAction->text(), QStringLiteral("&Statistics"));
    QCOMPARE(main().hardModeAction->text(), QStringLiteral("&Hard mode"));
    main().letterSummaryAction->trigger();
    main().keepStatisticsAction->trigger();
    main().hardModeAction->trigger();
    // The second argument asks for words of six letters, which the proposals below need.
    m_play->startTraining(QStringLiteral("kim"), 6);
    test::PlayFixture::propose(m_play->training().proposalEdit, QStringLiteral("TALENT"));

    LetterSummaryView *summary = m_play->training().letterSummary();
    QCOMPARE(summary->accessibleName(), QStringLiteral("Letter summary"));
    // In English there is no space before the colon, unlike the French "S : bien placée".
    QCOMPARE(summary->letter(u'T')->accessibleName(), QStringLiteral("T: in place"));
    QCOMPARE(summary->letter(u'L')->accessibleName(), QStringLiteral("L: not in the word"));
    QCOMPARE(summary->letter(u'Z')->accessibleName(), QStringLiteral("Z: not tried yet"));
    // TALENT on TOMATE: B M N M N M, both its T's marked.
    test::PlayFixture::propose(m_play->training().proposalEdit, QStringLiteral("TOMBER"));
    // TOMBER has one T where TALENT had two marked. It lacks the A as well, but the note names a
    // single letter.
    QCOMPARE(m_play->training().hardModeNote()->text(),
             QStringLiteral("Hard mode: the word must contain T 2 times"));
    m_play->training().proposalEdit->clear();
    test::PlayFixture::propose(m_play->training().proposalEdit, QStringLiteral("TOMBAT"));
    // TOMBAT has both T's and the A, so the missing E is now what the note reports.
    QCOMPARE(m_play->training().hardModeNote()->text(),
             QStringLiteral("Hard mode: the word must contain E"));
    // The word was never found; a run that ends on time is recorded all the same.
    runToTheEnd();
    const QList<PlayerStatistics> entries = readStatisticsFile(statisticsPath());
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.at(0).language, Language::English);

    main().statisticsAction->trigger();
    StatisticsWindow *window = m_play->shell.game().controller().statisticsWindow();
    QCOMPARE(window->title->text(), QStringLiteral("PLAYERS' STATISTICS"));
    QCOMPARE(window->grid->horizontalHeaderItem(0)->text(), QStringLiteral("Training"));
    // The heading of row 10 gives the order of the figures that the duel's cell shows.
    QCOMPARE(window->grid->verticalHeaderItem(10)->text(), QStringLiteral("Wins / losses / draws"));
    QCOMPARE(window->grid->accessibleName(), QStringLiteral("Statistics of KIM"));
    QCOMPARE(window->cellText(0, 0), QStringLiteral("1"));
}

int main(int argc, char **argv)
{
    // The options are kept under XDG_CONFIG_HOME: a directory of the test's
    // own, never the user's.
    QTemporaryDir config;
    // Set before the application and the fixtures exist, so nothing can look up the configuration
    // path with the old value.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestOptions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_options.moc"
