// The dictionary as play holds it: the list in play, the list drawn before,
// and the search pause, the time of the file work that the training clock
// leaves out.

#include "play/playdictionary.h"

#include "core/common/fileerror.h"
#include "core/common/storedlist.h"
#include "core/common/testclock.h"
#include "core/dictionary/codec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using namespace uz;

namespace {

using uz::test::stored;

// Twenty words of initial A: 140 bytes, one whole block to draw from.
QStringList wordsOf(char initial)
{
    QStringList words;
    for (int i = 0; i < 20; ++i)
        words.append(QLatin1Char(initial) + QStringLiteral("BC") + QLatin1Char(char('A' + i))
                     + QLatin1Char('E'));
    return words;
}

// Lists l1.dct to l3.dct of 5 letters in a temporary directory, on a clock
// that moves 7 ms at every reading.
struct Play
{
    Play()
    {
        WordListTable table;
        for (int i = 0; i < 3; ++i) {
            QFile file(path(i + 1));
            if (file.open(QIODevice::WriteOnly))
                file.write(stored(wordsOf(char('A' + i))));
            table.entries[0].paths[size_t(i)] = path(i + 1);
        }
        table.entries[0].count = 3;
        dictionary.setTable(table);
    }
    QString path(int index) const { return dir.filePath(QStringLiteral("l%1.dct").arg(index)); }

    QTemporaryDir dir;
    test::StepClock clock{7ms};
    QRandomGenerator random{20270103u};
    PlayDictionary dictionary{clock, random};
};

} // namespace

class TestPlayDictionary : public QObject
{
    Q_OBJECT

private slots:
    void searchPause_data();
    void searchPause();
    void drawSetsTheListInPlay();
};

void TestPlayDictionary::searchPause_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<Clock::Duration>("pause");

    QTest::newRow("look-up") << "look up" << false << Clock::Duration(7ms);
    QTest::newRow("failed look-up") << "look up" << true << Clock::Duration(0ms);
    QTest::newRow("insertion") << "insert" << false << Clock::Duration(7ms);
    // Most of a failed insertion's time, when another writer holds the lock,
    // is the wait: it counts too.
    QTest::newRow("failed insertion") << "insert" << true << Clock::Duration(7ms);
    QTest::newRow("draw") << "draw" << false << Clock::Duration(0ms);
}

// Each look-up and insertion adds its own duration (one step of the clock),
// until the run resets the pause; the draw is no search.
void TestPlayDictionary::searchPause()
{
    QFETCH(QString, operation);
    QFETCH(bool, fails);
    QFETCH(Clock::Duration, pause);

    Play play;
    play.dictionary.setCurrentWordList(play.path(1));
    if (fails)
        QVERIFY(QFile::remove(play.path(1)));
    const auto run = [&] {
        if (operation == QLatin1String("look up"))
            QCOMPARE(play.dictionary.lookUpProposal(QStringLiteral("ABCAE")), WordStatus::InList);
        else if (operation == QLatin1String("insert"))
            play.dictionary.addWordToDictionary(QStringLiteral("ABCZZ"));
        else
            play.dictionary.drawHiddenWord(5);
    };
    if (fails)
        QVERIFY_THROWS_EXCEPTION(FileError, run());
    else
        run();
    QCOMPARE(play.dictionary.searchPause(), pause);
    if (fails)
        return;
    run();
    QCOMPARE(play.dictionary.searchPause(), 2 * pause);
    play.dictionary.resetSearchPause();
    QCOMPARE(play.dictionary.searchPause(), Clock::Duration(0ms));
}

// A draw takes a list other than the one drawn before and makes it the list
// in play before it opens it, so that a list that fails is the one named and
// the next draw avoids it; a length without lists leaves both as they were.
void TestPlayDictionary::drawSetsTheListInPlay()
{
    Play play;
    QSet<int> drawn;
    for (int n = 0; n < 60; ++n) {
        play.dictionary.setLastWordListIndex(2);
        const QString hidden = play.dictionary.drawHiddenWord(5);
        const int index = play.dictionary.lastWordListIndex();
        drawn.insert(index);
        QCOMPARE(play.dictionary.currentWordList(), play.path(index));
        QVERIFY2(wordsOf(char('A' + index - 1)).contains(hidden), qPrintable(hidden));
        // An insertion goes to the word's own list; the list in play stays.
        QCOMPARE(play.dictionary.wordListFor(hidden), play.path(index));
    }
    QCOMPARE(drawn, (QSet<int>{1, 3}));

    for (int i = 1; i <= 3; ++i)
        QVERIFY(QFile::remove(play.path(i)));
    play.dictionary.setLastWordListIndex(1);
    QVERIFY_THROWS_EXCEPTION(FileError, play.dictionary.drawHiddenWord(5));
    const int failed = play.dictionary.lastWordListIndex();
    QVERIFY(failed == 2 || failed == 3);
    QCOMPARE(play.dictionary.currentWordList(), play.path(failed));

    QVERIFY_THROWS_EXCEPTION(FileError, play.dictionary.drawHiddenWord(6));
    QCOMPARE(play.dictionary.lastWordListIndex(), failed);
    QCOMPARE(play.dictionary.currentWordList(), play.path(failed));
}

QTEST_GUILESS_MAIN(TestPlayDictionary)
#include "tst_playdictionary.moc"
