// The training board: its controls as designed, and the operations the run
// calls to clear, paint, open and fit the rows of letter cells.

#include "support/boardfixture.h"
#include "ui/kit/fonts.h"
#include "ui/kit/proposaledit.h"
#include "ui/training/trainingboard.h"

#include <QAccessible>
#include <QApplication>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace uz;
using uz::test::marksOf;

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
    void timerBarAndFonts();
    void rowCaptionsEndBeforeTheCells();
    void clearBlanksEveryCell();
    void showRow_data();
    void showRow();
    void showRowOutsideTheRowsPaintsNothing();
    void openRow_data();
    void openRow();
    void fitToWordLength_data();
    void fitToWordLength();
    void editTyping_data();
    void editTyping();
    void editFontChangedWhileHidden();
    void editOffersKeysFirstAndF1AsHelp();
    void accessibleNames_data();
    void accessibleNames();
    void englishTexts_data();
    void englishTexts();
    void paintsWhatTheRunSignals();

private:
    QLabel *label(const QString &name) const { return m_board->findChild<QLabel *>(name); }
    QString letters(int row) const { return test::rowLetters(m_board->grid(), row); }
    QString colours(int row) const { return test::rowColours(m_board->grid(), row); }

    PaintedRow paintedRow(int row, const ProposalLetters &letters, const ProposalMarks &marks) const
    {
        return {row, letters, marks, m_wordLength};
    }

    test::BoardFixture *m_fixture = nullptr;
    int m_wordLength = 5;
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
    delete m_board;
    delete m_fixture;
}

void TestTrainingBoard::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    QTest::newRow("timeCaption") << "timeCaption" << QRect(64, 8, 101, 19)
                                 << QStringLiteral("Temps écoulé :");
    QTest::newRow("timeValue") << "timeValue" << QRect(176, 8, 81, 19) << QString();
    // Labels size themselves to their text: these two are a few pixels
    // wider in Liberation Serif than their design width, the right-aligned
    // one towards the left.
    QTest::newRow("pointsCaption")
        << "pointsCaption" << QRect(302, 8, 131, 19) << QStringLiteral("Nombre de points :");
    QTest::newRow("pointsValue") << "pointsValue" << QRect(448, 8, 49, 19) << QString();
    QTest::newRow("wordCaption") << "wordCaption" << QRect(32, 48, 127, 19)
                                 << QStringLiteral("Mot proposé :");
    QTest::newRow("wordsCaption") << "wordsCaption" << QRect(272, 48, 177, 19)
                                  << QStringLiteral("Nombre de mots trouvés :");
    QTest::newRow("wordsValue") << "wordsValue" << QRect(448, 48, 49, 19) << QString();
    QTest::newRow("wellPlacedSample") << "wellPlacedSample" << QRect(104, 296, 23, 26) << "A";
    QTest::newRow("wellPlacedText")
        << "wellPlacedText" << QRect(136, 296, 119, 19) << QStringLiteral("Lettre bien placée");
    QTest::newRow("misplacedSample") << "misplacedSample" << QRect(312, 295, 23, 26) << "A";
    QTest::newRow("misplacedText")
        << "misplacedText" << QRect(336, 296, 115, 19) << QStringLiteral("Lettre mal placée");
    QTest::newRow("rowCaption1") << "rowCaption1" << QRect(96, 88, 158, 19)
                                 << QStringLiteral("Première proposition :");
    QTest::newRow("rowCaption4") << "rowCaption4" << QRect(96, 184, 158, 19)
                                 << QStringLiteral("Quatrième proposition :");
    QTest::newRow("rowCaption6") << "rowCaption6" << QRect(96, 248, 158, 19)
                                 << QStringLiteral("Sixième proposition :");
    QTest::newRow("cell1_1") << "cell1_1" << QRect(256, 87, 23, 26) << QString();
    QTest::newRow("cell3_5") << "cell3_5" << QRect(352, 151, 23, 26) << QString();
    QTest::newRow("cell6_7") << "cell6_7" << QRect(400, 247, 23, 26) << QString();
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

void TestTrainingBoard::controlColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background"); // invalid: not filled

    const QColor maroon(128, 0, 0), purple(128, 0, 128), black(0, 0, 0);
    QTest::newRow("timeCaption") << "timeCaption" << maroon << QColor();
    QTest::newRow("pointsValue") << "pointsValue" << maroon << QColor();
    QTest::newRow("wordCaption") << "wordCaption" << purple << QColor();
    QTest::newRow("wordsValue") << "wordsValue" << maroon << QColor();
    QTest::newRow("well placed sample") << "wellPlacedSample" << black << QColor(255, 0, 0);
    QTest::newRow("misplaced sample") << "misplacedSample" << black << QColor(0, 255, 255);
    QTest::newRow("wellPlacedText") << "wellPlacedText" << black << QColor();
    QTest::newRow("row 1 caption yellow on its band")
        << "rowCaption1" << QColor(255, 255, 0) << QColor(0, 0, 128);
    QTest::newRow("row 2 caption black") << "rowCaption2" << black << QColor();
    QTest::newRow("cell white") << "cell2_3" << black << QColor(255, 255, 255);
}

void TestTrainingBoard::controlColours()
{
    QFETCH(QString, name);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QLabel *control = label(name);
    QVERIFY(control);
    QCOMPARE(textColor(control), text);
    QCOMPARE(control->autoFillBackground(), background.isValid());
    if (background.isValid())
        QCOMPARE(backgroundColor(control), background);
}

void TestTrainingBoard::timerBarAndFonts()
{
    QCOMPARE(m_board->run().timer().objectName(), QStringLiteral("runTimer"));
    QCOMPARE(m_board->run().timer().interval(), 1000);
    QCOMPARE(m_board->run().timer().timerType(), Qt::PreciseTimer);
    QVERIFY(!m_board->run().timer().isActive());

    QCOMPARE(m_board->timeBar->geometry(), QRect(8, 344, 553, 25));
    QCOMPARE(m_board->timeBar->minimum(), 0);
    QCOMPARE(m_board->timeBar->maximum(), 20);

    QCOMPARE(m_board->proposalEdit->geometry(), QRect(168, 48, 89, 27));
    QCOMPARE(m_board->proposalEdit->maxLength(), 5);

    const QFont cellFont = m_board->cell(4, 2)->font();
    QCOMPARE(cellFont.family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(cellFont.pixelSize(), 24);
    QVERIFY(cellFont.bold());
    QCOMPARE(m_board->cell(4, 2)->alignment(), Qt::AlignCenter);
    const QFont legendFont = label("misplacedText")->font();
    QCOMPARE(legendFont.pixelSize(), 16);
    QVERIFY(legendFont.bold() && legendFont.italic());
    QCOMPARE(m_board->rowCaption(3)->font().pixelSize(), 16);

    QCOMPARE(m_board->windowTitle(), QStringLiteral("Entraînement à ULTRAZORMI"));
    QCOMPARE(m_board->size(), QSize(464, 363));
}

void TestTrainingBoard::rowCaptionsEndBeforeTheCells()
{
    for (bool english : {false, true}) {
        if (english) {
            QVERIFY(test::useEnglish(true));
            m_board->retranslateUi();
        }
        for (int row = 1; row <= 6; ++row) {
            QLabel *caption = m_board->rowCaption(row);
            const int textWidth = QFontMetrics(caption->font()).horizontalAdvance(caption->text());
            QVERIFY2(textWidth <= caption->width(), qPrintable(caption->text()));
            QVERIFY(caption->geometry().right() < m_board->cell(row, 1)->x());
        }
    }
}

void TestTrainingBoard::clearBlanksEveryCell()
{
    // A board in the middle of a 7-letter word: every cell painted, columns
    // 6 and 7 hidden again, row 4 open, a proposal half typed.
    m_wordLength = 7;
    m_board->fitColumns(7);
    for (int row = 1; row <= 6; ++row)
        m_board->showRow(
            paintedRow(row, proposalLetters(QStringLiteral("ABCDEFG")), marksOf("BMBMBMB")));
    m_board->openRow(4, QLatin1Char('A'));
    m_board->fitColumns(5);
    for (int row = 1; row <= 6; ++row)
        m_board->cell(row, 7)->resize(40, 26);
    QTest::keyClicks(m_board->proposalEdit, QStringLiteral("ab"));

    m_board->clearBoard();

    for (int row = 1; row <= 6; ++row) {
        QCOMPARE(letters(row), QStringLiteral("......."));
        QCOMPARE(colours(row), QStringLiteral("WWWWWWW"));
        for (int column = 1; column <= 7; ++column)
            QCOMPARE(m_board->cell(row, column)->width(), 23);
        QCOMPARE(textColor(m_board->rowCaption(row)),
                 row == 1 ? QColor(255, 255, 0) : QColor(0, 0, 0));
    }
    QCOMPARE(m_board->proposalEdit->text(), QString());
}

void TestTrainingBoard::showRow_data()
{
    QTest::addColumn<int>("wordLength");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("colours");

    QTest::newRow("mixed marks") << 5 << 2 << "PARIS"
                                 << "BMNBM"
                                 << "PARIS.."
                                 << "RAWRAWW";
    QTest::newRow("not found keeps white") << 5 << 1 << "PZZZZ"
                                           << "BNNNN"
                                           << "PZZZZ.."
                                           << "RWWWW"
                                              "WW";
    QTest::newRow("short sixth proposal") << 5 << 6 << "PA"
                                          << "BNNNN"
                                          << "PA....."
                                          << "RWWWWWW";
    QTest::newRow("cells beyond the word untouched") << 5 << 3 << "PARISXY"
                                                     << "BBBBBBB"
                                                     << "PARIS.."
                                                     << "RRRRRWW";
    QTest::newRow("six letters") << 6 << 5 << "MAISON"
                                 << "BNMMNB"
                                 << "MAISON."
                                 << "RWAAWRW";
    QTest::newRow("seven letters") << 7 << 4 << "ABCDEFG"
                                   << "BBMMNNB"
                                   << "ABCDEFG"
                                   << "RRAAWWR";
}

void TestTrainingBoard::showRow()
{
    QFETCH(int, wordLength);
    QFETCH(int, row);
    QFETCH(QString, proposal);
    QFETCH(QString, marks);
    QFETCH(QString, letters);
    QFETCH(QString, colours);

    m_wordLength = wordLength;
    m_board->fitColumns(wordLength);
    for (int column = 1; column <= 7; ++column)
        m_board->cell(row, column)->resize(40, 26);

    m_board->showRow(paintedRow(row, proposalLetters(proposal), marksOf(marks)));

    QCOMPARE(this->letters(row), letters);
    QCOMPARE(this->colours(row), colours);
    for (int column = 1; column <= 7; ++column)
        QCOMPARE(m_board->cell(row, column)->width(), column <= wordLength ? 23 : 40);
    for (int other = 1; other <= 6; ++other) {
        if (other != row)
            QCOMPARE(this->letters(other), QStringLiteral("......."));
    }
}

void TestTrainingBoard::showRowOutsideTheRowsPaintsNothing()
{
    for (int row : {0, 7})
        m_board->showRow(
            paintedRow(row, proposalLetters(QStringLiteral("PARIS")), marksOf("BBBBB")));
    for (int row = 1; row <= 6; ++row) {
        QCOMPARE(letters(row), QStringLiteral("......."));
        QCOMPARE(colours(row), QStringLiteral("WWWWWWW"));
    }
}

void TestTrainingBoard::openRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("yellowRows"); // one digit per yellow caption

    // Row 1 keeps the colours the clear gave; later rows take the yellow
    // from the row before.
    QTest::newRow("row 1") << 1 << "1";
    QTest::newRow("row 2") << 2 << "2";
    QTest::newRow("row 6") << 6 << "6";
}

void TestTrainingBoard::openRow()
{
    QFETCH(int, row);
    QFETCH(QString, yellowRows);

    m_board->clearBoard();
    for (int previous = 2; previous < row; ++previous)
        m_board->openRow(previous, QLatin1Char('M'));
    m_board->cell(row, 1)->resize(40, 26);

    m_board->openRow(row, QLatin1Char('M'));

    QString yellow;
    for (int caption = 1; caption <= 6; ++caption) {
        if (textColor(m_board->rowCaption(caption)) == QColor(255, 255, 0))
            yellow += QString::number(caption);
    }
    QCOMPARE(yellow, yellowRows);
    QCOMPARE(letters(row), QStringLiteral("M......"));
    QCOMPARE(colours(row), QStringLiteral("WWWWWWW"));
    QCOMPARE(m_board->cell(row, 1)->width(), 23);
}

void TestTrainingBoard::fitToWordLength_data()
{
    QTest::addColumn<int>("wordLength");
    QTest::addColumn<bool>("column6");
    QTest::addColumn<bool>("column7");

    QTest::newRow("5 letters") << 5 << false << false;
    QTest::newRow("6 letters") << 6 << true << false;
    QTest::newRow("7 letters") << 7 << true << true;
}

void TestTrainingBoard::fitToWordLength()
{
    QFETCH(int, wordLength);
    QFETCH(bool, column6);
    QFETCH(bool, column7);

    // From the opposite width, so that every cell has to change.
    m_board->fitColumns(wordLength == 7 ? 5 : 7);
    m_board->fitColumns(wordLength);

    for (int row = 1; row <= 6; ++row) {
        for (int column = 1; column <= 5; ++column)
            QVERIFY(!m_board->cell(row, column)->isHidden());
        QCOMPARE(!m_board->cell(row, 6)->isHidden(), column6);
        QCOMPARE(!m_board->cell(row, 7)->isHidden(), column7);
    }
    QCOMPARE(m_board->proposalEdit->maxLength(), wordLength);
}

void TestTrainingBoard::editTyping_data()
{
    QTest::addColumn<int>("wordLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("pasted"); // the same text pasted at once

    QTest::newRow("small letters to capitals") << 5 << "paris"
                                               << "PARIS"
                                               << "PARIS";
    QTest::newRow("accents folded") << 5 << QStringLiteral("éçàôü") << "ECAOU"
                                    << "ECAOU";
    QTest::newRow("accented capitals folded") << 5 << QStringLiteral("ÉÈÇ") << "EEC"
                                              << "EEC";
    QTest::newRow("digits refused") << 5 << "pa1r2is"
                                    << "PARIS"
                                    << "";
    QTest::newRow("space and punctuation refused") << 5 << "p a-r'i.s"
                                                   << "PARIS"
                                                   << "";
    QTest::newRow("letters without a base capital refused")
        << 7 << QStringLiteral("cœurßæ") << "CUR"
        << "";
    QTest::newRow("sixth letter refused at 5") << 5 << "maison"
                                               << "MAISO"
                                               << "MAISO";
    QTest::newRow("seventh letter taken at 7") << 7 << "abricot"
                                               << "ABRICOT"
                                               << "ABRICOT";
}

// An edit given a new font while its board is set aside shows its text laid
// out in that font once the board comes forward: the cursor is as tall as in
// an edit made with that font on screen.
void TestTrainingBoard::editFontChangedWhileHidden()
{
    const QFont large = uz::serifFont(32);
    uz::ProposalEdit *edit = m_board->proposalEdit;
    m_board->hide();
    edit->setFont(large);
    edit->setText(QStringLiteral("MAISON"));
    m_board->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_board));

    QLineEdit reference;
    reference.setFont(large);
    reference.setText(QStringLiteral("MAISON"));
    reference.resize(edit->size());
    reference.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reference));
    QCOMPARE(edit->font(), large);
    const auto cursorHeight = [](const QLineEdit &line) {
        return line.inputMethodQuery(Qt::ImCursorRectangle).toRect().height();
    };
    QCOMPARE(cursorHeight(*edit), cursorHeight(reference));
}

void TestTrainingBoard::editTyping()
{
    QFETCH(int, wordLength);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, pasted);

    m_board->fitColumns(wordLength);
    test::typeText(m_board->proposalEdit, typed);
    QCOMPARE(m_board->proposalEdit->text(), shown);

    m_board->proposalEdit->clear();
    m_board->proposalEdit->insert(typed);
    QCOMPARE(m_board->proposalEdit->text(), pasted);
}

void TestTrainingBoard::editOffersKeysFirstAndF1AsHelp()
{
    ProposalEdit *edit = m_board->proposalEdit;
    QSignalSpy help(edit, &ProposalEdit::helpRequested);
    QStringList textBeforeKey;
    connect(edit, &ProposalEdit::keyPressed, this,
            [&](int, const QString &) { textBeforeKey << edit->text(); });

    QTest::keyClicks(edit, QStringLiteral("ab"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_F1);

    // The key handler sees each key before the edit takes it in; F1 only
    // asks for help topic 1.
    QCOMPARE(textBeforeKey, QStringList({QString(), QStringLiteral("A"), QStringLiteral("AB")}));
    QCOMPARE(help.count(), 1);
    QCOMPARE(help.at(0).at(0).toInt(), 1);
}

void TestTrainingBoard::accessibleNames_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("blank");

    QTest::newRow("French") << false
                            << QStringList{QStringLiteral("Ligne 2, position 1 : P, bien placée"),
                                           QStringLiteral("Ligne 2, position 2 : A, mal placée"),
                                           QStringLiteral("Ligne 2, position 3 : R, absente"),
                                           QStringLiteral("Ligne 2, position 4 : vide"),
                                           QStringLiteral("Ligne 3, position 1 : P, lettre donnée"),
                                           QStringLiteral("Ligne 3, position 2 : vide")}
                            << QStringLiteral("Ligne 2, position 1 : vide");
    QTest::newRow("English") << true
                             << QStringList{QStringLiteral("Row 2, position 1: P, well-positioned"),
                                            QStringLiteral(
                                                "Row 2, position 2: A, poorly-positioned"),
                                            QStringLiteral("Row 2, position 3: R, absent"),
                                            QStringLiteral("Row 2, position 4: empty"),
                                            QStringLiteral("Row 3, position 1: P, given letter"),
                                            QStringLiteral("Row 3, position 2: empty")}
                             << QStringLiteral("Row 2, position 1: empty");
}

void TestTrainingBoard::accessibleNames()
{
    QFETCH(bool, english);
    QFETCH(QStringList, names);
    QFETCH(QString, blank);

    m_fixture->context.englishMode = english;
    QVERIFY(test::useEnglish(english));
    if (english)
        m_board->retranslateUi();
    m_board->clearBoard();
    m_board->openRow(2, QLatin1Char('P'));
    m_board->showRow(paintedRow(2, proposalLetters(QStringLiteral("PAR")), marksOf("BMNNN")));
    m_board->openRow(3, QLatin1Char('P'));

    // What assistive technology reads of each cell.
    auto spoken = [this](int row, int column) {
        QAccessibleInterface *cell =
            QAccessible::queryAccessibleInterface(m_board->cell(row, column));
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("<none>");
    };
    const QStringList shown{spoken(2, 1), spoken(2, 2), spoken(2, 3),
                            spoken(2, 4), spoken(3, 1), spoken(3, 2)};
    QCOMPARE(shown, names);

    // A new word blanks the names with the cells.
    m_board->clearBoard();
    QCOMPARE(spoken(2, 1), blank);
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
    QTest::newRow("wellPlacedText") << "wellPlacedText"
                                    << "Letter well-positioned";
    QTest::newRow("misplacedText") << "misplacedText"
                                   << "Letter poorly-positioned";
    QTest::newRow("rowCaption1") << "rowCaption1"
                                 << "First suggestion : ";
    QTest::newRow("rowCaption2") << "rowCaption2"
                                 << "Second suggestion : ";
    QTest::newRow("rowCaption3") << "rowCaption3"
                                 << "Third suggestion : ";
    QTest::newRow("rowCaption4") << "rowCaption4"
                                 << "Fourth suggestion : ";
    QTest::newRow("rowCaption5") << "rowCaption5"
                                 << "Fifth suggestion : ";
    QTest::newRow("rowCaption6") << "rowCaption6"
                                 << "Sixth suggestion : ";
    QTest::newRow("sample unchanged") << "wellPlacedSample"
                                      << "A";
}

void TestTrainingBoard::englishTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, english);

    QLabel *control = label(name);
    const QRect french = control->geometry();
    QVERIFY(test::useEnglish(true));
    m_board->retranslateUi();
    QCOMPARE(control->text(), english);
    QCOMPARE(m_board->windowTitle(), QStringLiteral("Training"));
    // The caption still fits (the sample's letter too), and a right-aligned
    // one keeps its right edge.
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
    QTest::keyClicks(m_board->proposalEdit, QStringLiteral("tes"));
    emit run.columnsFitted(6);
    QVERIFY(m_board->cell(1, 6)->isVisibleTo(m_board));
    QCOMPARE(m_board->proposalEdit->maxLength(), 6);

    emit run.rowOpened(2, QLatin1Char('T'));
    emit run.rowPainted({2, proposalLetters(QStringLiteral("TESTSX")), marksOf("BMBNMN"), 6});
    emit run.pointsChanged(35);
    emit run.wordsChanged(2, 3);
    emit run.runClockChanged(75);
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
    QTest::keyClicks(m_board->proposalEdit, QStringLiteral("t"));
    emit run.boardCleared();
    QCOMPARE(letters(2), QStringLiteral("......."));
    QCOMPARE(m_board->proposalEdit->text(), QString());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestTrainingBoard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_trainingboard.moc"
