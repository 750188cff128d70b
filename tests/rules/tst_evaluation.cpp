/*
 * Checks how a proposal is marked against the hidden word and what it earns. Each call of
 * evaluateProposal() returns the marks of the proposal's letters and also updates two things the
 * caller owns: the marks of the hidden word's positions and a points total. Those position marks
 * carry over from one proposal to the next, so a position pays 5 when first matched misplaced and
 * 10 when first matched in place, and nothing for a repeat. The order of the proposals therefore
 * matters, and a new word needs fresh marks.
 */
#include "rules/evaluation.h"

#include <QStringList>
#include <QTest>

using namespace uz;

namespace {

QString positionText(const PositionMarks &marks, int wordLength)
{
    return marksText(marks, wordLength);
}

} // namespace

class TestEvaluation : public QObject
{
    Q_OBJECT

private slots:
    void evaluates_data();
    void evaluates();
    void duelPlayersShareThePositions();
    void wordFoundAndFreshMarks();
};

void TestEvaluation::evaluates_data()
{
    QTest::addColumn<QString>("hidden");
    // Played first on the same marks; what they earn is left out of the points column.
    QTest::addColumn<QStringList>("earlier"); // proposals played before, same word
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<int>("points");          // earned by the proposal alone
    QTest::addColumn<QString>("positions");   // PositionMarks afterwards

    // The worked examples.
    QTest::newRow("CELLE CLEEL") << "CELLE" << QStringList() << "CLEEL" << "BMMNN" << 20 << "BMMMM";
    QTest::newRow("TASSE TESTS") << "TASSE" << QStringList() << "TESTS" << "BMBNM" << 20 << "BNBMM";
    // TESTS had already settled the third position. The A and the last two positions now come in
    // place for 10 each, even those paid 5 as misplaced: 30.
    QTest::newRow("TASSE after TESTS") << "TASSE" << QStringList{"TESTS"} << "TASSE" << "BBBBB" << 30 << "BBBBB";
    // The second R is in place for 10. The third R matches the hidden fourth position and the E
    // the fifth, 5 each.
    QTest::newRow("ARBRE ARRET") << "ARBRE" << QStringList() << "ARRET" << "BBMMN" << 20 << "BBNMM";

    // The first letter never earns: a word found at once earns 10 per other position.
    QTest::newRow("found at once") << "CELLE" << QStringList() << "CELLE" << "BBBBB" << 40 << "BBBBB";
    QTest::newRow("in place twice earns once") << "CELLE" << QStringList{"CELXX"} << "CELYY" << "BBBNN" << 0 << "BBBNN";
    // Position 3 (I): 5 misplaced, then 10 in place, 15 in all.
    QTest::newRow("misplaced then in place") << "CHIEN" << QStringList{"CIXXX"} << "CXIXX" << "BNBNN" << 10 << "BNBNN";
    QTest::newRow("misplaced twice earns once") << "CHIEN" << QStringList{"CIXXX"} << "CXXIX" << "BNNMN" << 0 << "BNMNN";
    // The 5 points go to the hidden position matched, not the proposal's.
    QTest::newRow("credit on the hidden position") << "CHIEN" << QStringList() << "CXXXH" << "BNNNM" << 5 << "BMNNN";
    // The copy in place is settled first; the other copy takes the free L.
    QTest::newRow("in place before misplaced") << "CELLE" << QStringList() << "CLLXX" << "BMBNN" << 15 << "BNBMN";
    // One copy takes both free E's; the later copy finds none left.
    QTest::newRow("leftmost copy takes all") << "TASSE" << QStringList() << "TEXEX" << "BMNNN" << 5 << "BNNNM";
    QTest::newRow("short proposal") << "CELLE" << QStringList() << "CEL" << "BBBNN" << 20 << "BBBNN";
    // The single L matches both hidden L's, so it earns 5 twice.
    QTest::newRow("short proposal misplaced") << "CELLE" << QStringList() << "CL" << "BMNNN" << 10 << "BNMMN";
    // The proposal's own marks are all N, but the first hidden position counts as in place from
    // the start.
    QTest::newRow("empty proposal") << "CELLE" << QStringList() << "" << "NNNNN" << 0 << "BNNNN";
    QTest::newRow("nothing in common") << "CELLE" << QStringList() << "XYZWV" << "NNNNN" << 0 << "BNNNN";
    QTest::newRow("six letters") << "ARBRES" << QStringList() << "ARRETS" << "BBMMNB" << 30 << "BBNMMB";
    QTest::newRow("seven letters") << "TOMATES" << QStringList() << "TATOUES" << "BMMMNBB" << 35 << "BMNMMBB";
    // TATOUES had placed the E and the S; O, M, A and T now earn 10 each, which makes 40.
    QTest::newRow("seven letters found") << "TOMATES" << QStringList{"TATOUES"} << "TOMATES" << "BBBBBBB" << 40 << "BBBBBBB";
}

void TestEvaluation::evaluates()
{
    QFETCH(QString, hidden);
    QFETCH(QStringList, earlier);
    QFETCH(QString, proposal);
    QFETCH(QString, marks);
    QFETCH(int, points);
    QFETCH(QString, positions);

    PositionMarks positionMarks = freshPositionMarks();
    std::int32_t total = 0;
    // The state holds pointers, so every call below adds to the same marks and total.
    const EvaluationState state{hidden, int(hidden.size()), &positionMarks, &total};
    for (const QString &word : std::as_const(earlier))
        evaluateProposal(proposalLetters(word), state);
    // Taken after the earlier proposals, so that the difference gives the points of the tested one
    // alone.
    const std::int32_t before = total;

    const ProposalMarks result = evaluateProposal(proposalLetters(proposal), state);

    QCOMPARE(marksText(result, state.wordLength), marks);
    QCOMPARE(total - before, points);
    QCOMPARE(positionText(positionMarks, state.wordLength), positions);
}

// One PositionMarks for the word, one accumulator per player: what player 1
// found earns player 2 nothing.
void TestEvaluation::duelPlayersShareThePositions()
{
    PositionMarks shared = freshPositionMarks();
    std::array<std::int32_t, 2> points{0, 0};
    const QString hidden = QStringLiteral("TASSE");

    evaluateProposal(proposalLetters(QStringLiteral("TESTS")),
                     EvaluationState{hidden, 5, &shared, &points[0]});
    const ProposalMarks second = evaluateProposal(proposalLetters(QStringLiteral("TASSE")),
                                                  EvaluationState{hidden, 5, &shared, &points[1]});

    QCOMPARE(points[0], 20);
    // The third position was already in place through player 1 and pays nobody again; the three
    // others bring 30.
    QCOMPARE(points[1], 30);
    QCOMPARE(marksText(second, 5), QStringLiteral("BBBBB"));

    // Player 1 again on the found word: nothing left to earn.
    evaluateProposal(proposalLetters(hidden), EvaluationState{hidden, 5, &shared, &points[0]});
    QCOMPARE(points[0], 20);
}

void TestEvaluation::wordFoundAndFreshMarks()
{
    PositionMarks positions = freshPositionMarks();
    QCOMPARE(positionText(positions, MaxWordLength), QStringLiteral("BNNNNNN"));

    std::int32_t points = 0;
    const EvaluationState state{QStringLiteral("ARBRES"), 6, &positions, &points};
    QVERIFY(isWordFound(evaluateProposal(proposalLetters(QStringLiteral("ARBRES")), state), 6));
    // Five correct letters are not enough: the sixth position is empty and so not in place.
    QVERIFY(!isWordFound(evaluateProposal(proposalLetters(QStringLiteral("ARBRE")), state), 6));
    QVERIFY(!isWordFound(evaluateProposal(proposalLetters(QStringLiteral("ARRETS")), state), 6));

    const ProposalLetters letters = proposalLetters(QStringLiteral("CEL"));
    QCOMPARE(letters[2], QLatin1Char('L'));
    // Positions past the end of the word are null, which is how a short proposal is told from a
    // full one.
    QVERIFY(letters[3].isNull());
}

QTEST_GUILESS_MAIN(TestEvaluation)
#include "tst_evaluation.moc"
