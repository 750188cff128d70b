#include "core/rules/evaluation.h"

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
    QTest::addColumn<QStringList>("earlier"); // proposals played before, same word
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<int>("points"); // earned by the proposal alone
    QTest::addColumn<QString>("positions"); // the position marks afterwards

    // The worked examples.
    QTest::newRow("CELLE CLEEL") << "CELLE" << QStringList() << "CLEEL"
                                 << "BMMNN" << 20 << "BMMMM";
    QTest::newRow("TASSE TESTS") << "TASSE" << QStringList() << "TESTS"
                                 << "BMBNM" << 20 << "BNBMM";
    QTest::newRow("TASSE after TESTS") << "TASSE" << QStringList{"TESTS"} << "TASSE"
                                       << "BBBBB" << 30 << "BBBBB";
    QTest::newRow("ARBRE ARRET") << "ARBRE" << QStringList() << "ARRET"
                                 << "BBMMN" << 20 << "BBNMM";

    // The first letter never earns: a word found at once earns 10 per other position.
    QTest::newRow("found at once") << "CELLE" << QStringList() << "CELLE"
                                   << "BBBBB" << 40 << "BBBBB";
    QTest::newRow("in place twice earns once") << "CELLE" << QStringList{"CELXX"} << "CELYY"
                                               << "BBBNN" << 0 << "BBBNN";
    // Position 3 (I): 5 misplaced, then 10 in place, 15 in all.
    QTest::newRow("misplaced then in place") << "CHIEN" << QStringList{"CIXXX"} << "CXIXX"
                                             << "BNBNN" << 10 << "BNBNN";
    QTest::newRow("misplaced twice earns once") << "CHIEN" << QStringList{"CIXXX"} << "CXXIX"
                                                << "BNNMN" << 0 << "BNMNN";
    // The 5 points go to the hidden position matched, not the proposal's.
    QTest::newRow("credit on the hidden position") << "CHIEN" << QStringList() << "CXXXH"
                                                   << "BNNNM" << 5 << "BMNNN";
    // The copy in place is settled first; the other copy takes the free L.
    QTest::newRow("in place before misplaced") << "CELLE" << QStringList() << "CLLXX"
                                               << "BMBNN" << 15 << "BNBMN";
    // One copy takes both free E's; the later copy finds none left.
    QTest::newRow("leftmost copy takes all") << "TASSE" << QStringList() << "TEXEX"
                                             << "BMNNN" << 5 << "BNNNM";
    QTest::newRow("short proposal") << "CELLE" << QStringList() << "CEL"
                                    << "BBBNN" << 20 << "BBBNN";
    QTest::newRow("short proposal misplaced") << "CELLE" << QStringList() << "CL"
                                              << "BMNNN" << 10 << "BNMMN";
    QTest::newRow("empty proposal") << "CELLE" << QStringList() << ""
                                    << "NNNNN" << 0 << "BNNNN";
    QTest::newRow("nothing in common") << "CELLE" << QStringList() << "XYZWV"
                                       << "NNNNN" << 0 << "BNNNN";
    // Every letter in place but the first: not the word.
    QTest::newRow("all in place but the initial") << "TASSE" << QStringList() << "BASSE"
                                                  << "NBBBB" << 40 << "BBBBB";
    QTest::newRow("six letters") << "ARBRES" << QStringList() << "ARRETS"
                                 << "BBMMNB" << 30 << "BBNMMB";
    QTest::newRow("seven letters") << "TOMATES" << QStringList() << "TATOUES"
                                   << "BMMMNBB" << 35 << "BMNMMBB";
    QTest::newRow("seven letters found") << "TOMATES" << QStringList{"TATOUES"} << "TOMATES"
                                         << "BBBBBBB" << 40 << "BBBBBBB";
}

void TestEvaluation::evaluates()
{
    QFETCH(QString, hidden);
    QFETCH(QStringList, earlier);
    QFETCH(QString, proposal);
    QFETCH(QString, marks);
    QFETCH(int, points);
    QFETCH(QString, positions);

    const int wordLength = int(hidden.size());
    PositionMarks positionMarks = freshPositionMarks();
    for (const QString &word : std::as_const(earlier))
        positionMarks = evaluateProposal(proposalLetters(word), hidden, wordLength, positionMarks)
                            .positionMarks;

    const Evaluation result =
        evaluateProposal(proposalLetters(proposal), hidden, wordLength, positionMarks);

    QCOMPARE(marksText(result.marks, wordLength), marks);
    QCOMPARE(result.points, points);
    QCOMPARE(positionText(result.positionMarks, wordLength), positions);
    // The word is found exactly when every letter is in place.
    QCOMPARE(isWordFound(result.marks, wordLength), marks == QString(wordLength, QLatin1Char('B')));
}

// One credit of positions for the word, whoever proposes: what player 1 found
// earns player 2 nothing.
void TestEvaluation::duelPlayersShareThePositions()
{
    const QString hidden = QStringLiteral("TASSE");
    const Evaluation first =
        evaluateProposal(proposalLetters(QStringLiteral("TESTS")), hidden, 5, freshPositionMarks());
    const Evaluation second =
        evaluateProposal(proposalLetters(QStringLiteral("TASSE")), hidden, 5, first.positionMarks);

    QCOMPARE(first.points, 20);
    QCOMPARE(second.points, 30);
    QCOMPARE(marksText(second.marks, 5), QStringLiteral("BBBBB"));

    // Player 1 again on the found word: nothing left to earn.
    QCOMPARE(evaluateProposal(proposalLetters(hidden), hidden, 5, second.positionMarks).points, 0);
}

void TestEvaluation::wordFoundAndFreshMarks()
{
    const PositionMarks positions = freshPositionMarks();
    QCOMPARE(positionText(positions, MaxWordLength), QStringLiteral("BNNNNNN"));

    const QString hidden = QStringLiteral("ARBRES");
    auto found = [&](const char *proposal) {
        const auto letters = proposalLetters(QString::fromLatin1(proposal));
        return isWordFound(evaluateProposal(letters, hidden, 6, positions).marks, 6);
    };
    QVERIFY(found("ARBRES"));
    QVERIFY(!found("ARBRE"));
    QVERIFY(!found("ARRETS"));

    const ProposalLetters letters = proposalLetters(QStringLiteral("CEL"));
    QCOMPARE(letters[2], QLatin1Char('L'));
    QVERIFY(letters[3].isNull());
}

QTEST_GUILESS_MAIN(TestEvaluation)
#include "tst_evaluation.moc"
