// The duel as a model, with no window: turns, rows and words as each
// proposal and tick decides them, by tables of cases, with the clock moved
// by hand.

#include "play/duel.h"
#include "support/modelfixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace uz;
using namespace std::chrono_literals;
using namespace test::french;
using test::lastSignal;

class TestDuelModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startGivesTheFirstTurn();
    void proposal_data();
    void proposal();
    void turnLimit_data();
    void turnLimit();
    void rejectionHoldsTheLimitUntilAKey();
    void turnPassesAtItsDeadline();
    void stepsTold_data();
    void stepsTold();
    void sixthTurnOutOfTimeStartsAWordThatDoesNotCount();
    void tenthWordEndsTheDuel_data();
    void tenthWordEndsTheDuel();
    void hardModeMarksBindBothPlayers_data();
    void hardModeMarksBindBothPlayers();

private:
    void start() { m_duel->start(QStringLiteral("ANNE"), QStringLiteral("BRUNO"), 5); }
    // Rejects empty proposals until row is being played, then a key.
    void goToRow(int row)
    {
        // Each empty proposal costs a row and passes the turn, so even rows fall to player 2: row
        // 6 takes five rejections. Callers therefore read currentPlayer afterwards. Rows end at 6;
        // a larger row would never be reached, because the sixth leads back to row 1 of the next
        // word.
        while (m_duel->state().proposalNumber < row)
            m_duel->proposalEntered(m_duel->state().currentPlayer, QString());
        m_duel->keyTyped(m_duel->state().currentPlayer);
        // Drops the boxes of the rejections above, so that the log holds only those of the step
        // under test.
        m_fixture->messages.boxes.clear();
    }
    // The seconds count from this call, not from the tick before: {19, 20} advances the clock by
    // 19 s and then by 1 s. The list must be in ascending order, or the clock would be moved back.
    void ticksAt(const QList<int> &seconds)
    {
        std::chrono::milliseconds elapsed{0};
        for (int at : seconds) {
            m_fixture->clock.advance(std::chrono::seconds(at) - elapsed);
            elapsed = std::chrono::seconds(at);
            m_duel->tick();
            // Work the tick has queued runs here, after it returns; the reveal of a sixth row out
            // of time depends on it.
            test::runQueuedCalls(m_duel);
        }
    }

    test::ModelFixture *m_fixture = nullptr;
    // Works on the objects inside m_fixture, so it must not outlive it.
    Duel *m_duel = nullptr;
};

void TestDuelModel::init()
{
    m_fixture = new test::ModelFixture;
    QVERIFY(m_fixture->dir.isValid());
    m_duel =
        new Duel(m_fixture->clock, m_fixture->dictionary, m_fixture->messages, m_fixture->beeper);
    m_duel->setDictionaryAccess(&m_fixture->access);
}

void TestDuelModel::cleanup()
{
    // The duel goes before the clock, dictionary, messages and beeper it was built on.
    delete m_duel;
    delete m_fixture;
}

void TestDuelModel::startGivesTheFirstTurn()
{
    QSignalSpy named(m_duel, &Duel::playersNamed);
    QSignalSpy turn(m_duel, &Duel::turnChanged);
    QSignalSpy points(m_duel, &Duel::pointsChanged);
    QSignalSpy words(m_duel, &Duel::wordsFoundChanged);

    start();

    QCOMPARE(named.at(0), (QList<QVariant>{QStringLiteral("ANNE"), QStringLiteral("BRUNO")}));
    QCOMPARE(turn.count(), 1);
    QCOMPARE(turn.at(0).at(0).toInt(), 1);
    QCOMPARE(points.count(), 2);
    QCOMPARE(words.count(), 2);
    QCOMPARE(m_duel->state().hiddenWord, QStringLiteral("TASSE"));
    QCOMPARE(m_duel->state().wordNumber, 1);
    QCOMPARE(m_duel->phase(), PlayPhase::Ready);
    QCOMPARE(m_duel->timer().objectName(), QStringLiteral("turnTimer"));
    QVERIFY(m_duel->timer().isActive());
}

// One proposal of the player on turn on a row of a fresh word: the boxes,
// who is on turn after it, the row and word played, the proposer's points.
void TestDuelModel::proposal_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("turnPasses");
    QTest::addColumn<int>("nextRow");
    QTest::addColumn<int>("wordNumber");
    QTest::addColumn<int>("points");
    QTest::addColumn<PlayPhase>("phase");

    const QList<bool> none;
    QTest::newRow("not valid: the turn is lost") << 1 << "BA" << none << QStringList{NotValid}
                                                 << true << 2 << 1 << 0 << PlayPhase::AwaitingKey;
    QTest::newRow("too short") << 3 << "TAS" << none << QStringList{TooShort} << true << 4 << 1 << 0
                               << PlayPhase::AwaitingKey;
    QTest::newRow("unknown, No") << 2 << "TRUUS" << QList<bool>{false} << QStringList{Question}
                                 << true << 3 << 1 << 0 << PlayPhase::AwaitingKey;
    QTest::newRow("unknown, Yes: evaluated, the turn passes")
        << 1 << "TRUUS" << QList<bool>{true} << QStringList{Question} << true << 2 << 1 << 10
        << PlayPhase::Ready;
    QTest::newRow("known word, not found")
        << 1 << "TESTS" << none << QStringList{} << true << 2 << 1 << 20 << PlayPhase::Ready;
    QTest::newRow("found: the finder keeps the turn")
        << 2 << "TASSE" << none << QStringList{Found} << false << 1 << 2 << 40 + 50
        << PlayPhase::Ready;
    QTest::newRow("sixth row short: revealed, the other starts the next word")
        << 6 << "TAS" << none << QStringList{Reveal} << true << 1 << 2 << 20 << PlayPhase::Ready;
    QTest::newRow("sixth row wrong initial, No: evaluated, revealed")
        << 6 << "BZTTE" << QList<bool>{false} << QStringList{Question, Reveal} << true << 1 << 2
        << 10 << PlayPhase::Ready;
    QTest::newRow("sixth row all in place but the initial: revealed")
        << 6 << "BASSE" << none << QStringList{Reveal} << true << 1 << 2 << 40 << PlayPhase::Ready;
}

void TestDuelModel::proposal()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(bool, turnPasses);
    QFETCH(int, nextRow);
    QFETCH(int, wordNumber);
    QFETCH(int, points);
    QFETCH(PlayPhase, phase);

    start();
    goToRow(row);
    // Read after goToRow, since the row decides who is on turn, and kept because the proposal may
    // pass the turn.
    const int player = m_duel->state().currentPlayer;
    m_fixture->messages.answers = answers;
    // Attached only now, so that edits cleared by the rejections in goToRow are not recorded.
    QSignalSpy cleared(m_duel, &Duel::editCleared);

    m_duel->proposalEntered(player, text);

    QCOMPARE(m_fixture->messages.log(), boxes);
    // 3 - player turns 1 into 2 and 2 into 1.
    QCOMPARE(m_duel->state().currentPlayer, turnPasses ? 3 - player : player);
    QCOMPARE(m_duel->state().proposalNumber, nextRow);
    QCOMPARE(m_duel->state().wordNumber, wordNumber);
    QCOMPARE(m_duel->state().points.at(player - 1), points);
    // The other player's index: 2 - player is 1 for player 1 and 0 for player 2. The opponent
    // never gains from a proposal.
    QCOMPARE(m_duel->state().points.at(2 - player), 0);
    QCOMPARE(m_duel->phase(), phase);
    // A proposal that leaves the word on the board empties its own edit.
    if (nextRow != 1)
        QCOMPARE(lastSignal(cleared).value(0).toInt(), player);
}

// Ticks of player 1's turn; the limit acts when the seconds are exactly 20.
void TestDuelModel::turnLimit_data()
{
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("beeps");

    QTest::newRow("19 s") << QList<int>{19} << 1 << 1 << 0;
    QTest::newRow("20 s passes the turn") << QList<int>{19, 20} << 2 << 2 << 1;
    QTest::newRow("a late tick skips 20: the turn runs on") << QList<int>{19, 21} << 1 << 1 << 0;
    // The seconds start again at each minute: 80 s is one minute and 20 s, so the limit acts at
    // last.
    QTest::newRow("and passes when the seconds come back to 20")
        << QList<int>{19, 21, 80} << 2 << 2 << 1;
}

void TestDuelModel::turnLimit()
{
    QFETCH(QList<int>, ticks);
    QFETCH(int, player);
    QFETCH(int, row);
    QFETCH(int, beeps);

    start();
    QSignalSpy seconds(m_duel, &Duel::turnSecondsChanged);
    ticksAt(ticks);

    QCOMPARE(m_duel->state().currentPlayer, player);
    QCOMPARE(m_duel->state().proposalNumber, row);
    QCOMPARE(m_fixture->beeper.beeps, beeps);
    // The bar shown is that of the player on turn at the tick.
    QCOMPARE(lastSignal(seconds).value(0).toInt(), 1);
}

// After a rejection the turn's limit waits for the next key of the player
// now on turn: at 20 s nothing passes; after the key, the tick still reading
// 20 s passes the turn, and the key's half-typed word stays in its edit.
void TestDuelModel::rejectionHoldsTheLimitUntilAKey()
{
    start();
    m_duel->proposalEntered(1, QStringLiteral("BZTTE"));
    QCOMPARE(m_duel->state().currentPlayer, 2);
    QCOMPARE(m_duel->phase(), PlayPhase::AwaitingKey);
    QSignalSpy cleared(m_duel, &Duel::editCleared);
    m_fixture->clock.advance(20s);
    m_duel->tick();
    QCOMPARE(m_fixture->beeper.beeps, 0);
    QCOMPARE(m_duel->state().currentPlayer, 2);

    m_duel->keyTyped(2);
    QVERIFY(m_duel->inputReady());
    m_duel->tick();
    QCOMPARE(m_fixture->beeper.beeps, 1);
    QCOMPARE(m_duel->state().currentPlayer, 1);
    QCOMPARE(m_duel->state().proposalNumber, 3);
    QCOMPARE(cleared.count(), 0);
}

// The turn's clock is read at its own deadline, twenty seconds after the
// turn began: ticks whose phase skips the reading of 20 (19.999 s, then
// 21.000 s) no longer let the turn run on to 80 s. A rejection holds the
// limit back to the next reading of 20, a minute later; abandoned, the
// deadline does nothing.
void TestDuelModel::turnPassesAtItsDeadline()
{
    start();
    QTimer &deadline = m_duel->deadline();
    QVERIFY(deadline.isActive());
    QVERIFY(deadline.isSingleShot());
    QCOMPARE(deadline.interval(), 20000);
    m_fixture->clock.advance(19999ms);
    m_duel->tick();
    QCOMPARE(m_duel->state().currentPlayer, 1);
    m_fixture->clock.advance(1ms);
    test::fireDeadline(deadline);
    QCOMPARE(m_fixture->beeper.beeps, 1);
    QCOMPARE(m_duel->state().currentPlayer, 2);
    QCOMPARE(m_duel->state().proposalNumber, 2);
    QCOMPARE(deadline.interval(), 20000); // player 2's own twenty seconds
    m_fixture->clock.advance(1000ms);
    m_duel->tick(); // the late tick reads 1 s of the new turn
    QCOMPARE(m_fixture->beeper.beeps, 1);

    m_duel->proposalEntered(2, QString());
    QCOMPARE(m_duel->state().currentPlayer, 1);
    m_fixture->clock.advance(20s);
    test::fireDeadline(deadline);
    QCOMPARE(m_duel->state().currentPlayer, 1);
    QCOMPARE(deadline.interval(), 60000);
    m_duel->keyTyped(1);
    m_fixture->clock.advance(60s);
    test::fireDeadline(deadline);
    QCOMPARE(m_duel->state().currentPlayer, 2);
    QCOMPARE(m_fixture->beeper.beeps, 2);

    m_duel->abandon();
    QVERIFY(!deadline.isActive());
    m_fixture->clock.advance(20s);
    test::fireDeadline(deadline);
    QCOMPARE(m_fixture->beeper.beeps, 2);
}

// What the duel tells of a turn, in order: the start, a row lost (and why),
// the next row, a new word; a sixth turn run out of time after the reveal's
// box, once the next word is drawn.
void TestDuelModel::stepsTold_data()
{
    QTest::addColumn<int>("row"); // the row then played; 0: the start itself
    QTest::addColumn<QString>("step"); // a proposal, or "(time)": the turn runs out
    QTest::addColumn<QStringList>("told");

    QTest::newRow("start") << 0 << "" << QStringList{"started", "opened 1", "word T"};
    QTest::newRow("proposal refused")
        << 2 << "BATTE" << QStringList{"box", "lost 2 refused", "opened 3"};
    QTest::newRow("turn out of time") << 1 << "(time)" << QStringList{"lost 1 time up", "opened 2"};
    QTest::newRow("sixth turn out of time")
        << 6 << "(time)" << QStringList{"box", "lost 6 time up", "opened 1", "word T"};
    QTest::newRow("row painted") << 1 << "TESTS" << QStringList{"painted 1", "opened 2"};
}

void TestDuelModel::stepsTold()
{
    QFETCH(int, row);
    QFETCH(QString, step);
    QFETCH(QStringList, told);

    test::StepLog log(*m_duel, &m_fixture->messages);
    start();
    if (row > 0) {
        goToRow(row);
        log.lines.clear();
        if (step == QLatin1String("(time)"))
            ticksAt({20});
        else
            m_duel->proposalEntered(m_duel->state().currentPlayer, step);
    }
    QCOMPARE(log.lines, told);
}

void TestDuelModel::sixthTurnOutOfTimeStartsAWordThatDoesNotCount()
{
    start();
    goToRow(6);
    const int player = m_duel->state().currentPlayer;
    // The reveal's box comes once the tick has returned; a tick arriving
    // while it is open does not pass the turn again.
    m_fixture->messages.whileOpen = [this](const test::ScriptedMessages::Box &) {
        QCOMPARE(m_duel->phase(), PlayPhase::Revealing);
        m_fixture->clock.advance(20s);
        m_duel->tick();
    };
    // The box opens in the queued calls that ticksAt runs after its tick, and whileOpen then sends
    // the second tick from inside it.
    ticksAt({20});

    QCOMPARE(m_fixture->messages.log(), QStringList{Reveal});
    // One beep and one change of player, although two ticks came.
    QCOMPARE(m_fixture->beeper.beeps, 1);
    QCOMPARE(m_duel->state().currentPlayer, 3 - player);
    QCOMPARE(m_duel->state().proposalNumber, 1);
    // Still 1, where a sixth row lost by a proposal moves on to word 2.
    QCOMPARE(m_duel->state().wordNumber, 1);
    QCOMPARE(m_duel->phase(), PlayPhase::Ready);
}

// Ten words played end the duel, whoever found them; the end box names the
// winner, player 2 when the points are equal.
void TestDuelModel::tenthWordEndsTheDuel_data()
{
    QTest::addColumn<int>("secondFinds"); // words player 2 finds after the first
    QTest::addColumn<QString>("winnerBox");
    QTest::addColumn<QList<int>>("wordsFound");

    QTest::newRow("player 1 finds all ten")
        << 0 << "FIN DE LA PARTIE ! Le gagnant est le joueur 1 avec 900 points"
        << QList<int>{10, 0};
    QTest::newRow("equal points name player 2")
        << 5 << "FIN DE LA PARTIE ! Le gagnant est le joueur 2 avec 450 points" << QList<int>{5, 5};
}

void TestDuelModel::tenthWordEndsTheDuel()
{
    QFETCH(int, secondFinds);
    QFETCH(QString, winnerBox);
    QFETCH(QList<int>, wordsFound);

    start();
    QSignalSpy finishing(m_duel, &Duel::finishing);
    QSignalSpy ended(m_duel, &Duel::ended);
    // 40 points in place and 50 for the word each time. Player 1 finds the
    // first words and keeps the turn; a rejection gives it to player 2, who
    // finds the rest.
    for (int word = 1; word <= DuelWordCount; ++word) {
        if (word == DuelWordCount - secondFinds + 1) {
            m_duel->proposalEntered(1, QString());
            m_duel->keyTyped(2);
        }
        m_duel->proposalEntered(m_duel->state().currentPlayer, QStringLiteral("TASSE"));
    }

    QCOMPARE(m_fixture->messages.log().count(Found), DuelWordCount);
    QCOMPARE(m_fixture->messages.log().last(), winnerBox);
    QCOMPARE(finishing.count(), 1);
    QCOMPARE(ended.count(), 1);
    QCOMPARE((QList<int>{m_duel->state().wordsFound.at(0), m_duel->state().wordsFound.at(1)}),
             wordsFound);
    QVERIFY(!m_duel->timer().isActive());
    QCOMPARE(m_duel->phase(), PlayPhase::Idle);
}

// In the hard mode the marks of a word are shared: the rows of either player
// bind the player on turn. Each step is one player's proposal, and whether
// the hard mode took it; a proposal not taken keeps the turn and the row.
void TestDuelModel::hardModeMarksBindBothPlayers_data()
{
    QTest::addColumn<QStringList>("steps"); // "player:proposal"
    QTest::addColumn<QList<bool>>("taken");
    QTest::addColumn<int>("player"); // on turn at the end
    QTest::addColumn<int>("row");

    // TESTS: T and S in place, E misplaced, S twice.
    QTest::newRow("player 1's row binds player 2")
        << QStringList{"1:TESTS", "2:TARTE"} << QList<bool>{true, false} << 2 << 2;
    QTest::newRow("put right, the turn goes on")
        << QStringList{"1:TESTS", "2:TARTE", "2:TISSE"} << QList<bool>{true, false, true} << 1 << 3;
    // TISSE: B N B B B, the E in place.
    QTest::newRow("player 2's row binds player 1")
        << QStringList{"1:TESTS", "2:TISSE", "1:TASSA", "1:TASSE"}
        << QList<bool>{true, true, false, true} << 1 << 1;
    QTest::newRow("a new word frees both")
        << QStringList{"1:TESTS", "2:TASSE", "2:TARTE"} << QList<bool>{true, true, true} << 1 << 2;
}

void TestDuelModel::hardModeMarksBindBothPlayers()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, taken);
    QFETCH(int, player);
    QFETCH(int, row);

    m_duel->start(QStringLiteral("ANNE"), QStringLiteral("BRUNO"), 5, true);
    QSignalSpy missed(m_duel, &Duel::hardModeMissed);
    QList<bool> seen;
    for (const QString &step : steps) {
        const int proposer = step.section(u':', 0, 0).toInt();
        QCOMPARE(m_duel->state().currentPlayer, proposer);
        const qsizetype missesBefore = missed.count();
        m_duel->proposalEntered(proposer, step.section(u':', 1));
        seen << (missed.count() == missesBefore);
    }
    QCOMPARE(seen, taken);
    QCOMPARE(m_duel->state().currentPlayer, player);
    QCOMPARE(m_duel->state().proposalNumber, row);
    QCOMPARE(m_duel->phase(), PlayPhase::Ready);
}

QTEST_GUILESS_MAIN(TestDuelModel)

#include "tst_duelmodel.moc"
