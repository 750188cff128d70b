// The letter summary of the current word: each letter's state from the marks
// the evaluation gives the rows, repeated letters included, and its life
// with the word in both modes.

#include "play/duel.h"
#include "play/lettersummary.h"
#include "play/trainingrun.h"
#include "support/modelfixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace uz;

namespace {

// Checks the summary of letters at two levels, comparing it as a short string built by describe()
// from the one-letter codes given here. The states() table feeds a LetterSummary by hand: the
// given letter first, then each proposal's marks as the evaluation returns them. The other two
// tests attach a LetterSummaryModel to a TrainingRun or a Duel and only play, so the summary has
// to follow the game by itself. A letter keeps the best state any row has given it, until a new
// word starts.
QChar code(LetterState state)
{
    switch (state) {
    case LetterState::InPlace:
        return u'B';
    case LetterState::Misplaced:
        return u'M';
    case LetterState::Absent:
        return u'N';
    case LetterState::Untried:
        break;
    }
    return u'.';
}

// "T:B A:M R:N": every letter that is not untried, in alphabetical order.
QString describe(const LetterSummary &summary)
{
    QStringList parts;
    for (int i = 0; i < AlphabetSize; ++i) {
        const LetterState state = summary.states().at(i);
        // Untried letters are left out, so a cleared summary gives an empty string.
        if (state != LetterState::Untried)
            parts << QString(QChar(u'A' + i)) + u':' + code(state);
    }
    return parts.join(u' ');
}

} // namespace

class TestLetterSummary : public QObject
{
    Q_OBJECT

private slots:
    void states_data();
    void states();
    void followsTheTrainingRun();
    void oneSummaryForBothDuelPlayers();
};

void TestLetterSummary::states_data()
{
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QStringList>("proposals");
    QTest::addColumn<QString>("expected");

    // No row is added, so the B comes from giveFirstLetter alone.
    QTest::newRow("given letter only") << "TASSE" << QStringList{} << "T:B";
    // The second E and L are marked N, yet the word holds them.
    QTest::newRow("CLEEL: later copies N, letters misplaced")
        << "CELLE" << QStringList{"CLEEL"} << "C:B E:M L:M";
    // The S in third place is right and the one in fifth is misplaced; the better state wins
    // whichever comes first.
    QTest::newRow("TESTS: one S in place, one misplaced")
        << "TASSE" << QStringList{"TESTS"} << "E:M S:B T:B";
    QTest::newRow("ARRET: R in place and misplaced, T absent")
        << "ARBRE" << QStringList{"ARRET"} << "A:B E:M R:B T:N";
    QTest::newRow("misplaced, then in place")
        << "CELLE" << QStringList{"CLEEL", "CELLE"} << "C:B E:B L:B";
    // TARTE has the E in fifth place, where TASSE has it; TOTEM then has it in fourth, and the E
    // stays at B.
    QTest::newRow("in place kept when a later row has it misplaced")
        << "TASSE" << QStringList{"TARTE", "TOTEM"} << "A:B E:B M:N O:N R:N T:B";
    // TOMATE has two T's and TATTOO three. The marks N on the surplus must not lower the T that is
    // in place.
    QTest::newRow("TATTOO: copies beyond the word's are N")
        << "TOMATE" << QStringList{"TATTOO"} << "A:M O:M T:B";
    QTest::newRow("given letter repeated, absent elsewhere")
        << "TASSE" << QStringList{"TTTTT"} << "T:B";
    // Three letters against a length of five: the two empty places must add nothing to the
    // summary.
    QTest::newRow("short sixth proposal") << "TASSE" << QStringList{"TAS"} << "A:B S:B T:B";
    QTest::newRow("seven letters, three copies of A")
        << "TABLEAU" << QStringList{"TAAAAAA"} << "A:B T:B";
}

void TestLetterSummary::states()
{
    QFETCH(QString, hidden);
    QFETCH(QStringList, proposals);
    QFETCH(QString, expected);

    const int length = int(hidden.size());
    LetterSummary summary;
    summary.giveFirstLetter(hidden.at(0));
    // Carried from row to row: each evaluation gets the position marks returned by the one before,
    // as in a game.
    PositionMarks positions = freshPositionMarks();
    for (const QString &proposal : proposals) {
        const ProposalLetters letters = proposalLetters(proposal);
        const Evaluation evaluation = evaluateProposal(letters, hidden, length, positions);
        positions = evaluation.positionMarks;
        summary.addRow(letters, evaluation.marks, length);
    }
    QCOMPARE(describe(summary), expected);
    // The summary is kept for capitals only; a small letter reads as untried even where A is in
    // place.
    QCOMPARE(summary.state(u'a'), LetterState::Untried);
    summary.clear();
    // Clearing takes away the given letter too, so a new word needs giveFirstLetter again.
    QCOMPARE(describe(summary), QString());
}

void TestLetterSummary::followsTheTrainingRun()
{
    test::ModelFixture fixture;
    TrainingRun run(fixture.clock, fixture.dictionary, fixture.messages, fixture.beeper);
    run.setDictionaryAccess(&fixture.access);
    // Attached before start(), so that the model sees the first word and its given letter.
    LetterSummaryModel model(run);
    QSignalSpy changed(&model, &LetterSummaryModel::changed);

    run.start(QStringLiteral("ANNE"), 5);
    QCOMPARE(describe(model.summary()), QStringLiteral("T:B"));
    run.proposalEntered(QStringLiteral("TARTE"));
    // The second T of TARTE is not in the word again, but the given T stays at B.
    QCOMPARE(describe(model.summary()), QStringLiteral("A:B E:B R:N T:B"));
    // A rejected proposal paints nothing.
    run.proposalEntered(QStringLiteral("XX"));
    QCOMPARE(describe(model.summary()), QStringLiteral("A:B E:B R:N T:B"));
    run.keyTyped();
    // A and E newly in place; the rejected XX has cost no points.
    QCOMPARE(run.state().points, 20);
    run.proposalEntered(QStringLiteral("TASSE"));
    // The word found: the next one starts from its given letter alone, and
    // the points are the rules' own.
    QCOMPARE(describe(model.summary()), QStringLiteral("T:B"));
    // 20 from TARTE, 20 for the two S's now in place and 50 for the word. A and E do not score a
    // second time.
    QCOMPARE(run.state().points, 20 + 20 + 50);
    // A lower bound only, so extra notifications do not fail the test.
    QVERIFY(changed.count() >= 4);
}

void TestLetterSummary::oneSummaryForBothDuelPlayers()
{
    test::ModelFixture fixture;
    Duel duel(fixture.clock, fixture.dictionary, fixture.messages, fixture.beeper);
    duel.setDictionaryAccess(&fixture.access);
    LetterSummaryModel model(duel);

    duel.start(QStringLiteral("ANNE"), QStringLiteral("BOB"), 5);
    duel.proposalEntered(1, QStringLiteral("TOTEM"));
    // TOTEM misses the word and passes the turn, which is what lets player 2 propose next.
    QCOMPARE(duel.state().currentPlayer, 2);
    duel.proposalEntered(2, QStringLiteral("TIGRE"));
    QCOMPARE(describe(model.summary()), QStringLiteral("E:B G:N I:N M:N O:N R:N T:B"));
    duel.proposalEntered(1, QStringLiteral("TASSE"));
    QCOMPARE(describe(model.summary()), QStringLiteral("T:B"));
}

QTEST_GUILESS_MAIN(TestLetterSummary)
#include "tst_lettersummary.moc"
