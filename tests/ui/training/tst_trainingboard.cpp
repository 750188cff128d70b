// The training board: what it adds to the letter board (tests/ui/kit), its
// controls as designed and the run's signals it paints.

#include "support/boardfixture.h"
#include "ui/kit/proposaledit.h"
#include "ui/training/trainingboard.h"

#include <QApplication>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

using namespace uz;
using uz::test::marksOf;

// Checks the training board as a view, without playing a game. Qt Test runs init before each test
// function, or each row of its data, and cleanup afterwards, so no test inherits a board changed
// by another. Some tests compare the controls with tabled geometry, texts and colours. Others send
// keys to the proposal edit, switch the board to English, or emit the run's signals by hand and
// read the cells, labels and bar back. Board and fixture are shared through two member pointers
// that hold good only between init and cleanup.
class TestTrainingBoard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controls_data();
    void controls();
    void controlColours_data();
    void controlColours();
    void timerBarAndEdit();
    void editOffersKeysFirstAndF1AsHelp();
    void englishTexts_data();
    void englishTexts();
    void paintsWhatTheRunSignals();

private:
    // Looks the label up by its object name, the same string the data tables carry; the result is
    // null when no label has that name, so callers check it before use.
    QLabel *label(const QString &name) const { return m_board->findChild<QLabel *>(name); }
    // One character per cell over seven columns, with a dot for an empty cell: a cleared row reads
    // as seven dots.
    QString letters(int row) const { return test::rowLetters(m_board->grid(), row); }
    QString colours(int row) const { return test::rowColours(m_board->grid(), row); }

    test::BoardFixture *m_fixture = nullptr;
    TrainingBoard *m_board = nullptr;
};

void TestTrainingBoard::init()
{
    m_fixture = new test::BoardFixture;
    m_board = new TrainingBoard(m_fixture->training);
    // As it is brought forward: enabled, and shown, which sizes its captions
    // to their texts.
    m_board->setEnabled(true);
    m_board->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_board));
}

void TestTrainingBoard::cleanup()
{
    // The board was constructed on the fixture's training object, so it has to go first, while
    // that object still exists.
    delete m_board;
    delete m_fixture;
}

void TestTrainingBoard::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    // The board's captions and their texts; the grid's are tests/ui/kit's.
    QTest::newRow("timeCaption") << "timeCaption" << QRect(64, 8, 101, 19)
                                 << QStringLiteral("Temps écoulé :");
    // Labels size themselves to their text: these two are a few pixels
    // wider in Liberation Serif than their design width, the right-aligned
    // one towards the left.
    QTest::newRow("pointsCaption")
        << "pointsCaption" << QRect(302, 8, 131, 19) << QStringLiteral("Nombre de points :");
    QTest::newRow("wordCaption") << "wordCaption" << QRect(32, 48, 127, 19)
                                 << QStringLiteral("Mot proposé :");
    QTest::newRow("wordsCaption") << "wordsCaption" << QRect(272, 48, 177, 19)
                                  << QStringLiteral("Nombre de mots trouvés :");
}

void TestTrainingBoard::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QLabel *control = label(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->text(), text);
}

// The board's own labels, drawn on the board's face.
void TestTrainingBoard::controlColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("text");

    const QColor maroon(128, 0, 0), purple(128, 0, 128);
    QTest::newRow("timeCaption") << "timeCaption" << maroon;
    QTest::newRow("pointsValue") << "pointsValue" << maroon;
    QTest::newRow("wordCaption") << "wordCaption" << purple;
    QTest::newRow("wordsValue") << "wordsValue" << maroon;
}

void TestTrainingBoard::controlColours()
{
    QFETCH(QString, name);
    QFETCH(QColor, text);
    QLabel *control = label(name);
    QVERIFY(control);
    QCOMPARE(textColor(control), text);
    // With automatic filling off, Qt paints no background of the label's own, which lets the board
    // show through behind the text.
    QVERIFY(!control->autoFillBackground());
}

void TestTrainingBoard::timerBarAndEdit()
{
    QCOMPARE(m_board->run().timer().objectName(), QStringLiteral("runTimer"));
    QCOMPARE(m_board->run().timer().interval(), 1000);
    QCOMPARE(m_board->run().timer().timerType(), Qt::PreciseTimer);
    // Making and showing the board must not start the clock; no run has been started here.
    QVERIFY(!m_board->run().timer().isActive());

    QCOMPARE(m_board->timeBar->geometry(), QRect(8, 344, 553, 25));
    QCOMPARE(m_board->timeBar->minimum(), 0);
    QCOMPARE(m_board->timeBar->maximum(), 20);

    QCOMPARE(m_board->proposalEdit->geometry(), QRect(168, 48, 89, 27));
    // Five is the length before any run has fitted the columns; columnsFitted changes it, as
    // paintsWhatTheRunSignals checks with six.
    QCOMPARE(m_board->proposalEdit->maxLength(), 5);

    QCOMPARE(m_board->windowTitle(), QStringLiteral("Entraînement à ULTRAZORMI"));
    QCOMPARE(m_board->size(), QSize(464, 363));
}

void TestTrainingBoard::editOffersKeysFirstAndF1AsHelp()
{
    ProposalEdit *edit = m_board->proposalEdit;
    QSignalSpy help(edit, &ProposalEdit::helpRequested);
    QStringList textBeforeKey;
    // The lambda holds references to local variables and the connection outlives this function, so
    // every key has to be sent before it returns.
    connect(edit, &ProposalEdit::keyPressed, this,
            [&](int, const QString &) { textBeforeKey << edit->text(); });

    // Typed in lower case and read back as capitals. Four keys are sent but three texts recorded:
    // empty before a, A before b, AB before Return, and nothing for F1.
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_F1);

    // The key handler sees each key before the edit takes it in; F1 only
    // asks for help topic 1.
    QCOMPARE(textBeforeKey, QStringList({QString(), QStringLiteral("A"), QStringLiteral("AB")}));
    QCOMPARE(help.count(), 1);
    QCOMPARE(help.at(0).at(0).toInt(), 1);
}

void TestTrainingBoard::englishTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");

    QTest::newRow("timeCaption") << "timeCaption"
                                 << "Time : ";
    QTest::newRow("pointsCaption") << "pointsCaption"
                                   << "Points : ";
    QTest::newRow("wordCaption") << "wordCaption"
                                 << "Word suggested : ";
    QTest::newRow("wordsCaption") << "wordsCaption"
                                  << "Number of words found : ";
}

void TestTrainingBoard::englishTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, english);

    QLabel *control = label(name);
    // Copied before the language changes, because the caption is resized by its new text and the
    // old edges are needed for the comparison below.
    const QRect french = control->geometry();
    QVERIFY(test::useEnglish(true));
    m_board->retranslateUi();
    QCOMPARE(control->text(), english);
    QCOMPARE(m_board->windowTitle(), QStringLiteral("Training"));
    // The caption still fits, and a right-aligned one keeps its right edge.
    QVERIFY(control->width() >= control->sizeHint().width());
    if (control->alignment() & Qt::AlignRight)
        QCOMPARE(control->geometry().right(), french.right());
    else
        QCOMPARE(control->geometry().left(), french.left());
}

// The board as a view: each signal of its run lands in the cells and labels.
void TestTrainingBoard::paintsWhatTheRunSignals()
{
    TrainingRun &run = m_board->run();
    // Leaves text in the edit, so that editCleared further down has something to remove.
    QTest::keyClicks(m_board->proposalEdit, QStringLiteral("tes"));
    emit run.columnsFitted(6);
    QVERIFY(m_board->cell(1, 6)->isVisibleTo(m_board));
    QCOMPARE(m_board->proposalEdit->maxLength(), 6);

    emit run.rowOpened(2, QLatin1Char('T'));
    // Row 2 gets six letters and six marks. B reads back as R, M as A and N as W, so BMBNMN gives
    // RARWAW; the seventh column lies outside the six and keeps its dot and its W.
    emit run.rowPainted({2, proposalLetters(QStringLiteral("TESTSX")), marksOf("BMBNMN"), 6});
    emit run.pointsChanged(35);
    emit run.wordsChanged(2, 3);
    // 75 seconds is one minute and 15 seconds, shown as 01:15.
    emit run.runClockChanged(75);
    // QProgressBar ignores a value above its maximum instead of limiting it, so the board itself
    // has to bring 25 down to 20 for the bar to read full.
    emit run.proposalSecondsChanged(25);
    QCOMPARE(letters(2), QStringLiteral("TESTSX."));
    QCOMPARE(colours(2), QStringLiteral("RARWAWW"));
    QCOMPARE(textColor(m_board->rowCaption(2)), QColor(255, 255, 0));
    QCOMPARE(m_board->pointsValue->text(), QStringLiteral("35"));
    QCOMPARE(m_board->wordsValue->text(), QStringLiteral("2 / 3"));
    QCOMPARE(m_board->timeValue->text(), QStringLiteral("01:15"));
    QCOMPARE(m_board->timeBar->value(), 20); // full past its twenty seconds

    emit run.editCleared();
    QCOMPARE(m_board->proposalEdit->text(), QString());
    // The edit was just emptied; a fresh letter is needed to show that boardCleared clears the
    // edit as well as the rows.
    QTest::keyClicks(m_board->proposalEdit, QStringLiteral("t"));
    emit run.boardCleared();
    QCOMPARE(letters(2), QStringLiteral("......."));
    QCOMPARE(m_board->proposalEdit->text(), QString());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Every cleanup destroys the board's window. Qt would by default take the closing of the last
    // window as a reason to quit, while later tests still need the event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    TestTrainingBoard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_trainingboard.moc"
