// The letter board both boards share: where each board shows the grid, and
// the operations its mode calls to clear, paint, open and fit the rows of
// letter cells and the board's proposal edits. Each case names the board it
// runs on ("training" or "duel").

#include "support/boardfixture.h"
#include "ui/duel/duelboard.h"
#include "ui/kit/fonts.h"
#include "ui/kit/proposaledit.h"
#include "ui/training/trainingboard.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QTest>

#include <vector>

using namespace uz;
using uz::test::marksOf;

// Every test slot has a _data slot that names the board, and init and cleanup run around each data
// row, so a case always starts from a fresh fixture and a fresh board. The test itself calls
// open() once its row is fetched, then works through m_board, which serves both boards alike.
class TestLetterBoard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void gridLayout_data();
    void gridLayout();
    void gridColours_data();
    void gridColours();
    void gridFonts_data();
    void gridFonts();
    void rowCaptionsEndBeforeTheCells_data();
    void rowCaptionsEndBeforeTheCells();
    void clearBlanksGridAndEdits_data();
    void clearBlanksGridAndEdits();
    void showRow_data();
    void showRow();
    void showRowOutsideTheRowsPaintsNothing_data();
    void showRowOutsideTheRowsPaintsNothing();
    void openRow_data();
    void openRow();
    void fitColumns_data();
    void fitColumns();
    void editTyping_data();
    void editTyping();
    void editFontChangedWhileHidden_data();
    void editFontChangedWhileHidden();
    void accessibleNames_data();
    void accessibleNames();
    void englishTexts_data();
    void englishTexts();

private:
    // The board of the case, made, enabled and shown as it is brought
    // forward (which sizes its captions to their texts).
    void open(const QString &board);
    // Retranslates through the concrete board that open() made, so it can be called only after
    // open().
    void retranslate();
    // One row per board, for the cases that run alike on both.
    static void addBoardRows();

    // Searches the whole tree under the board and gives null for an unknown name, which callers
    // check before using the result.
    QLabel *label(const QString &name) const { return m_board->findChild<QLabel *>(name); }
    QString letters(int row) const { return test::rowLetters(m_board->grid(), row); }
    QString colours(int row) const { return test::rowColours(m_board->grid(), row); }
    // Builds what showRow() takes. The word length comes from m_wordLength, not from the proposal,
    // so a case on 6 or 7 letters must set that field before it calls this.
    PaintedRow paintedRow(int row, const QString &proposal, const QString &marks) const
    {
        return {row, proposalLetters(proposal), marksOf(marks), m_wordLength};
    }

    // Made in init() and deleted in cleanup(), after the board that was built from its training or
    // duel part.
    test::BoardFixture *m_fixture = nullptr;
    // After open(), one of m_training and m_duel is set and the other stays null; which one tells
    // the helpers what board they have. Neither is deleted by itself: m_board points to the same
    // object.
    TrainingBoard *m_training = nullptr;
    DuelBoard *m_duel = nullptr;
    LetterBoard *m_board = nullptr;
    // The proposal edits of the open board: one for training, two for the duel, player 1's first.
    // They belong to the board, so the list is emptied when the board is deleted.
    std::vector<ProposalEdit *> m_edits;
    // The length given to painted rows; cleanup() puts it back to 5, so a case on longer words
    // does not change the next one.
    int m_wordLength = 5;
};

// The board is not made here, because its kind is known only once the test has fetched its data
// row.
void TestLetterBoard::init()
{
    m_fixture = new test::BoardFixture;
}

void TestLetterBoard::cleanup()
{
    // The board goes before the fixture it was built from. Deleting null is harmless, so a case
    // that never reached open() passes through here too.
    delete m_board;
    m_board = nullptr;
    m_training = nullptr;
    m_duel = nullptr;
    m_edits.clear();
    m_wordLength = 5;
    delete m_fixture;
}

// Any name other than "duel" gives the training board. The edits are collected last, from the
// board just made.
void TestLetterBoard::open(const QString &board)
{
    if (board == QLatin1String("duel")) {
        m_duel = new DuelBoard(m_fixture->duel);
        m_board = m_duel;
    } else {
        m_training = new TrainingBoard(m_fixture->training);
        m_board = m_training;
    }
    m_board->setEnabled(true);
    m_board->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_board));
    if (m_duel)
        m_edits = {m_duel->panel(1).proposalEdit, m_duel->panel(2).proposalEdit};
    else
        m_edits = {m_training->proposalEdit};
}

void TestLetterBoard::retranslate()
{
    if (m_duel)
        m_duel->retranslateUi();
    else
        m_training->retranslateUi();
}

// Adds the column as well as the two rows, so it is the whole of a _data slot; a case with further
// columns writes its own rows instead.
void TestLetterBoard::addBoardRows()
{
    QTest::addColumn<QString>("board");
    QTest::newRow("training") << "training";
    QTest::newRow("duel") << "duel";
}

// Where each board shows the grid: the cells at their pitch (rows 32 apart,
// columns 24), the row captions ending just before the cells, and the
// legend's texts sized to their words under the rows.
void TestLetterBoard::gridLayout_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    // With a pitch of 24 by 32, the training grid starts at (256, 87): column 5 is at 256 + 4 * 24
    // = 352 and row 3 at 87 + 2 * 32 = 151. A cell has no text on a new board, hence the empty
    // string.
    QTest::newRow("training cell3_5") << "training"
                                      << "cell3_5" << QRect(352, 151, 23, 26) << QString();
    QTest::newRow("training cell6_7") << "training"
                                      << "cell6_7" << QRect(400, 247, 23, 26) << QString();
    // The caption covers x from 96 up to 254, two pixels short of the first cell at 256. Its top
    // is one pixel below that of its cells, 88 against 87, and follows the same pitch of 32: row 4
    // is at 88 + 96 = 184.
    QTest::newRow("training rowCaption1")
        << "training"
        << "rowCaption1" << QRect(96, 88, 158, 19) << QStringLiteral("Première proposition :");
    QTest::newRow("training rowCaption4")
        << "training"
        << "rowCaption4" << QRect(96, 184, 158, 19) << QStringLiteral("Quatrième proposition :");
    QTest::newRow("training rowCaption6")
        << "training"
        << "rowCaption6" << QRect(96, 248, 158, 19) << QStringLiteral("Sixième proposition :");
    QTest::newRow("training wellPlacedText")
        << "training"
        << "wellPlacedText" << QRect(136, 296, 119, 19) << QStringLiteral("Lettre bien placée");
    QTest::newRow("training misplacedText")
        << "training"
        << "misplacedText" << QRect(336, 296, 115, 19) << QStringLiteral("Lettre mal placée");
    // The duel grid starts lower and further right, at (272, 159): column 6 is at 272 + 5 * 24 =
    // 392 and row 4 at 159 + 3 * 32 = 255.
    QTest::newRow("duel cell4_6") << "duel"
                                  << "cell4_6" << QRect(392, 255, 23, 26) << QString();
    QTest::newRow("duel cell6_7") << "duel"
                                  << "cell6_7" << QRect(416, 319, 23, 26) << QString();
    // Here the caption ends at 112 + 158 = 270, again two pixels before the first cell, at 272.
    QTest::newRow("duel rowCaption1")
        << "duel"
        << "rowCaption1" << QRect(112, 160, 158, 19) << QStringLiteral("Première proposition :");
    QTest::newRow("duel rowCaption6")
        << "duel"
        << "rowCaption6" << QRect(112, 320, 158, 19) << QStringLiteral("Sixième proposition :");
    QTest::newRow("duel wellPlacedText")
        << "duel"
        << "wellPlacedText" << QRect(136, 360, 119, 19) << QStringLiteral("Lettre bien placée");
    QTest::newRow("duel misplacedText")
        << "duel"
        << "misplacedText" << QRect(336, 360, 115, 19) << QStringLiteral("Lettre mal placée");
}

void TestLetterBoard::gridLayout()
{
    QFETCH(QString, board);
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    open(board);

    QLabel *control = label(name);
    QVERIFY(control);
    // The geometry is relative to the parent, so the numbers hold only if the control sits
    // directly in "client"; this is checked first.
    QCOMPARE(control->parentWidget()->objectName(), QStringLiteral("client"));
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->text(), text);
}

void TestLetterBoard::gridColours_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background"); // invalid: not filled

    const QColor black(0, 0, 0);
    QTest::newRow("well placed sample") << "training"
                                        << "wellPlacedSample" << black << QColor(255, 0, 0);
    QTest::newRow("misplaced sample") << "duel"
                                      << "misplacedSample" << black << QColor(0, 255, 255);
    QTest::newRow("wellPlacedText") << "training"
                                    << "wellPlacedText" << black << QColor();
    // A board that is newly opened already has row 1 as the current one: its caption is yellow on
    // a dark band, while that of row 2 is black with no fill.
    QTest::newRow("row 1 caption yellow on its band, training")
        << "training"
        << "rowCaption1" << QColor(255, 255, 0) << QColor(0, 0, 128);
    QTest::newRow("row 1 caption yellow on its band, duel")
        << "duel"
        << "rowCaption1" << QColor(255, 255, 0) << QColor(0, 0, 128);
    QTest::newRow("row 2 caption black") << "training"
                                         << "rowCaption2" << black << QColor();
    QTest::newRow("cell white") << "duel"
                                << "cell2_3" << black << QColor(255, 255, 255);
}

void TestLetterBoard::gridColours()
{
    QFETCH(QString, board);
    QFETCH(QString, name);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    open(board);

    QLabel *control = label(name);
    QVERIFY(control);
    QCOMPARE(textColor(control), text);
    // An invalid colour in the data means the label must let its parent show through. The colour
    // itself is compared only where a fill is expected.
    QCOMPARE(control->autoFillBackground(), background.isValid());
    if (background.isValid())
        QCOMPARE(backgroundColor(control), background);
}

void TestLetterBoard::gridFonts_data()
{
    addBoardRows();
}

void TestLetterBoard::gridFonts()
{
    QFETCH(QString, board);
    open(board);

    // One cell, one legend text and one row caption are sampled, each standing for its kind.
    const QFont cellFont = m_board->cell(4, 2)->font();
    QCOMPARE(cellFont.family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(cellFont.pixelSize(), 24);
    QVERIFY(cellFont.bold());
    QCOMPARE(m_board->cell(4, 2)->alignment(), Qt::AlignCenter);
    const QFont legendFont = label("misplacedText")->font();
    QCOMPARE(legendFont.pixelSize(), 16);
    QVERIFY(legendFont.bold() && legendFont.italic());
    QCOMPARE(m_board->rowCaption(3)->font().pixelSize(), 16);
}

void TestLetterBoard::rowCaptionsEndBeforeTheCells_data()
{
    addBoardRows();
}

void TestLetterBoard::rowCaptionsEndBeforeTheCells()
{
    QFETCH(QString, board);
    open(board);

    // French is measured first, then the same board is switched to English, so the captions have
    // to be sized anew for texts of other lengths.
    for (bool english : {false, true}) {
        if (english) {
            // The translation has to be in place before the board is asked to set its texts again.
            QVERIFY(test::useEnglish(true));
            retranslate();
        }
        for (int row = 1; row <= 6; ++row) {
            QLabel *caption = m_board->rowCaption(row);
            // The advance counts the spaces at the end of a caption too, so the whole string must
            // fit, not just its visible part.
            const int textWidth = QFontMetrics(caption->font()).horizontalAdvance(caption->text());
            QVERIFY2(textWidth <= caption->width(), qPrintable(caption->text()));
            // right() is the last pixel inside the caption, x + width - 1: for the training board
            // 96 + 158 - 1 = 253, below the first cell's 256.
            QVERIFY(caption->geometry().right() < m_board->cell(row, 1)->x());
        }
    }
}

// A board in the middle of a 7-letter word: every cell painted, columns 6
// and 7 hidden again, a later row open, a proposal half typed in every edit
// (the player not on turn's too).
void TestLetterBoard::clearBlanksGridAndEdits_data()
{
    addBoardRows();
}

void TestLetterBoard::clearBlanksGridAndEdits()
{
    QFETCH(QString, board);
    open(board);

    // Set along with fitColumns(7), so that the painted rows carry seven letters and columns 6 and
    // 7 have something to clear.
    m_wordLength = 7;
    m_board->fitColumns(7);
    for (int row = 1; row <= 6; ++row)
        m_board->showRow(paintedRow(row, QStringLiteral("ABCDEFG"), QStringLiteral("BMBMBMB")));
    // Opening row 4 after the painting moves the highlight off its starting place and puts a given
    // letter over a painted one; the clear must undo both.
    m_board->openRow(4, QLatin1Char('A'));
    // Back to 5 letters: columns 6 and 7 are hidden but were painted, so the checks below show
    // whether the clear reaches hidden cells as well.
    m_board->fitColumns(5);
    // A width of 40 differs from a cell's own 23, so a cell the clear passes over is found by its
    // width.
    for (int row = 1; row <= 6; ++row)
        m_board->cell(row, 7)->resize(40, 26);
    m_board->cell(3, 6)->resize(40, 26);
    for (ProposalEdit *edit : m_edits)
        edit->setText(QStringLiteral("AB"));

    m_board->clearBoard();

    for (int row = 1; row <= 6; ++row) {
        // The row helpers give one character per cell over all seven columns: a dot for an empty
        // cell, W for a white one.
        QCOMPARE(letters(row), QStringLiteral("......."));
        QCOMPARE(colours(row), QStringLiteral("WWWWWWW"));
        for (int column = 1; column <= 7; ++column)
            QCOMPARE(m_board->cell(row, column)->width(), 23);
        // The clear also puts the highlight back where a new word starts: row 1 yellow, the five
        // others black.
        QCOMPARE(textColor(m_board->rowCaption(row)),
                 row == 1 ? QColor(255, 255, 0) : QColor(0, 0, 0));
    }
    // In the duel this covers both players' edits, whichever of them is on turn.
    for (ProposalEdit *edit : m_edits)
        QCOMPARE(edit->text(), QString());
}

void TestLetterBoard::showRow_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("wordLength");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("colours");

    // In the marks, B stands for a letter in place, M for a misplaced one and N for one not found;
    // they show as R, A and W. So BMNBM gives RAWRA, and the two cells past a 5-letter word add
    // WW.
    QTest::newRow("mixed marks") << "training" << 5 << 2 << "PARIS"
                                 << "BMNBM"
                                 << "PARIS.."
                                 << "RAWRAWW";
    QTest::newRow("mixed marks on row 1") << "duel" << 5 << 1 << "TARTE"
                                          << "BMNNB"
                                          << "TARTE.."
                                          << "RAWWRWW";
    QTest::newRow("not found keeps white") << "training" << 5 << 1 << "PZZZZ"
                                           << "BNNNN"
                                           << "PZZZZ.."
                                           << "RWWWWWW";
    QTest::newRow("not found shows its letter on white") << "duel" << 5 << 3 << "TOTEM"
                                                         << "BNNNN"
                                                         << "TOTEM.."
                                                         << "RWWWWWW";
    // A proposal shorter than the word leaves its last cells empty: PA shows as two letters and
    // five dots. The marks still have one entry per letter of the word, and N keeps the empty
    // cells white.
    QTest::newRow("short sixth proposal") << "training" << 5 << 6 << "PA"
                                          << "BNNNN"
                                          << "PA....."
                                          << "RWWWWWW";
    QTest::newRow("short sixth proposal, 6 letters") << "duel" << 6 << 6 << "TAR"
                                                     << "BBBNNN"
                                                     << "TAR...."
                                                     << "RRRWWWW";
    // The first cell has no special treatment when painted: a wrong first letter shows as
    // proposed, on white.
    QTest::newRow("wrong first letter on the sixth row") << "duel" << 5 << 6 << "RATES"
                                                         << "NMMNN"
                                                         << "RATES.."
                                                         << "WAAWWWW";
    // Both the proposal and the marks are longer than the word. The painting stops at the word's
    // length, so X and Y do not appear and their B marks colour nothing.
    QTest::newRow("cells beyond the word untouched") << "training" << 5 << 3 << "PARISXY"
                                                     << "BBBBBBB"
                                                     << "PARIS.."
                                                     << "RRRRRWW";
    QTest::newRow("cells beyond the 6-letter word untouched") << "duel" << 6 << 2 << "TRAVAIL"
                                                              << "BBBBBBB"
                                                              << "TRAVAI."
                                                              << "RRRRRRW";
    QTest::newRow("six letters") << "training" << 6 << 5 << "MAISON"
                                 << "BNMMNB"
                                 << "MAISON."
                                 << "RWAAWRW";
    QTest::newRow("seven letters") << "training" << 7 << 4 << "ABCDEFG"
                                   << "BBMMNNB"
                                   << "ABCDEFG"
                                   << "RRAAWWR";
}

void TestLetterBoard::showRow()
{
    QFETCH(QString, board);
    QFETCH(int, wordLength);
    QFETCH(int, row);
    QFETCH(QString, proposal);
    QFETCH(QString, marks);
    QFETCH(QString, letters);
    QFETCH(QString, colours);
    open(board);

    // The length goes two ways: into the painted row through this field, and to the board through
    // fitColumns().
    m_wordLength = wordLength;
    m_board->fitColumns(wordLength);
    // Every cell of the row starts at a wrong width. Painting a cell brings it back to 23, so the
    // width tells afterwards which cells were painted.
    for (int column = 1; column <= 7; ++column)
        m_board->cell(row, column)->resize(40, 26);

    m_board->showRow(paintedRow(row, proposal, marks));

    // The fetched columns bear the same names as the helper methods and hide them, hence this->.
    QCOMPARE(this->letters(row), letters);
    QCOMPARE(this->colours(row), colours);
    // On a 5-letter word, cells 1 to 5 are back at 23 while 6 and 7 keep their 40: the painting
    // left them alone.
    for (int column = 1; column <= 7; ++column)
        QCOMPARE(m_board->cell(row, column)->width(), column <= wordLength ? 23 : 40);
    // The other five rows must still be empty, which shows that the row number was followed.
    for (int other = 1; other <= 6; ++other) {
        if (other != row)
            QCOMPARE(this->letters(other), QStringLiteral("......."));
    }
}

void TestLetterBoard::showRowOutsideTheRowsPaintsNothing_data()
{
    addBoardRows();
}

void TestLetterBoard::showRowOutsideTheRowsPaintsNothing()
{
    QFETCH(QString, board);
    open(board);

    // The values just outside either end of 1 to 6, and a negative one. All are tried on one
    // board, and the rows are read only afterwards, so a stray letter from any of them would show.
    for (int row : {0, 7, -1})
        m_board->showRow(paintedRow(row, QStringLiteral("PARIS"), QStringLiteral("BBBBB")));
    for (int row = 1; row <= 6; ++row) {
        QCOMPARE(letters(row), QStringLiteral("......."));
        QCOMPARE(colours(row), QStringLiteral("WWWWWWW"));
    }
}

// Play moves to row, the row above it painted: the yellow caption moves
// with it, the first cell shows the given letter at its width, the painted
// row is left as it was.
void TestLetterBoard::openRow_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("yellowRows"); // one digit per yellow caption

    // Row 1 keeps the colours the clear gave; later rows take the yellow
    // from the row before.
    QTest::newRow("row 1") << "training" << 1 << "1";
    QTest::newRow("row 2") << "training" << 2 << "2";
    QTest::newRow("row 6") << "training" << 6 << "6";
    QTest::newRow("row 2, duel") << "duel" << 2 << "2";
}

void TestLetterBoard::openRow()
{
    QFETCH(QString, board);
    QFETCH(int, row);
    QFETCH(QString, yellowRows);
    open(board);

    // Gives row 1 the yellow caption from which the rows below take it in turn.
    m_board->clearBoard();
    // Plays the rows above in order, as a game does, because the highlight is handed from one row
    // to the next. For row 6 this runs five times; for row 1 not at all.
    for (int previous = 1; previous < row; ++previous) {
        m_board->openRow(previous, QLatin1Char('M'));
        m_board->showRow(paintedRow(previous, QStringLiteral("MARRE"), QStringLiteral("BMNNN")));
    }
    // A wrong width for openRow() to put right in the cell that takes the given letter.
    m_board->cell(row, 1)->resize(40, 26);

    m_board->openRow(row, QLatin1Char('M'));

    // Gathers the numbers of all yellow captions, so one left behind shows too: after row 2 is
    // opened, "12" instead of "2" would mean that row 1 kept its highlight.
    QString yellow;
    for (int caption = 1; caption <= 6; ++caption) {
        if (textColor(m_board->rowCaption(caption)) == QColor(255, 255, 0))
            yellow += QString::number(caption);
    }
    QCOMPARE(yellow, yellowRows);
    QCOMPARE(letters(row), QStringLiteral("M......"));
    // The given letter is not a mark: its cell stays white like the rest of the row.
    QCOMPARE(colours(row), QStringLiteral("WWWWWWW"));
    QCOMPARE(m_board->cell(row, 1)->width(), 23);
    // MARRE with BMNNN was painted just before: R, A and three W, then two more W for the cells
    // past the word. Opening the next row must not disturb it.
    if (row > 1) {
        QCOMPARE(letters(row - 1), QStringLiteral("MARRE.."));
        QCOMPARE(colours(row - 1), QStringLiteral("RAWWWWW"));
    }
}

void TestLetterBoard::fitColumns_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("wordLength");
    QTest::addColumn<bool>("column6");
    QTest::addColumn<bool>("column7");

    // Column 6 is wanted from 6 letters on and column 7 at 7 only, alike on both boards.
    for (const char *board : {"training", "duel"}) {
        QTest::addRow("%s, 5 letters", board) << board << 5 << false << false;
        QTest::addRow("%s, 6 letters", board) << board << 6 << true << false;
        QTest::addRow("%s, 7 letters", board) << board << 7 << true << true;
    }
}

void TestLetterBoard::fitColumns()
{
    QFETCH(QString, board);
    QFETCH(int, wordLength);
    QFETCH(bool, column6);
    QFETCH(bool, column7);
    open(board);

    // From the opposite width, so that every cell has to change.
    m_board->fitColumns(wordLength == 7 ? 5 : 7);
    // 5 and 6 letters come down from 7, so columns have to be hidden; 7 comes up from 5, so both
    // have to be shown again.
    m_board->fitColumns(wordLength);

    for (int row = 1; row <= 6; ++row) {
        // isHidden() tells whether the cell itself was hidden, whatever the state of the widgets
        // around it.
        for (int column = 1; column <= 5; ++column)
            QVERIFY(!m_board->cell(row, column)->isHidden());
        QCOMPARE(!m_board->cell(row, 6)->isHidden(), column6);
        QCOMPARE(!m_board->cell(row, 7)->isHidden(), column7);
    }
    // The edits follow the grid: a proposal can be no longer than the columns shown, for both
    // players in the duel.
    for (ProposalEdit *edit : m_edits)
        QCOMPARE(edit->maxLength(), wordLength);
}

// What every proposal edit of a board takes, typed key by key and pasted at
// once.
void TestLetterBoard::editTyping_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("wordLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Typing and pasting differ when a character is refused: a refused key loses just that key,
    // whereas a refused paste leaves the edit as it was, here empty.
    QTest::addColumn<QString>("pasted"); // the same text pasted at once

    QTest::newRow("small letters to capitals") << "training" << 5 << "paris"
                                               << "PARIS"
                                               << "PARIS";
    QTest::newRow("accents folded") << "training" << 5 << QStringLiteral("éçàôü") << "ECAOU"
                                    << "ECAOU";
    QTest::newRow("accented capitals folded") << "training" << 5 << QStringLiteral("ÉÈÇ") << "EEC"
                                              << "EEC";
    // Key by key, 1 and 2 drop out and PARIS remains; pasted, the two digits make the whole text
    // refused.
    QTest::newRow("digits refused") << "training" << 5 << "pa1r2is"
                                    << "PARIS"
                                    << "";
    QTest::newRow("space and punctuation refused") << "training" << 5 << "p a-r'i.s"
                                                   << "PARIS"
                                                   << "";
    // Only c, u and r get through. The length is 7, so the limit cannot be what stops the others.
    QTest::newRow("letters without a base capital refused")
        << "training" << 7 << QStringLiteral("cœurßæ") << "CUR"
        << "";
    // Too long is not the same as refused: a paste is cut at the limit, so both ways give the
    // first five letters.
    QTest::newRow("sixth letter refused at 5") << "training" << 5 << "maison"
                                               << "MAISO"
                                               << "MAISO";
    QTest::newRow("seventh letter taken at 7") << "training" << 7 << "abricot"
                                               << "ABRICOT"
                                               << "ABRICOT";
    // Typed, 1 and - are dropped and ê becomes E, which leaves TETES; pasted, the digit and the
    // dash have the whole text refused.
    QTest::newRow("both players' edits: capitals only")
        << "duel" << 5 << QStringLiteral("t1ê-tes") << "TETES"
        << "";
}

void TestLetterBoard::editTyping()
{
    QFETCH(QString, board);
    QFETCH(int, wordLength);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, pasted);
    open(board);

    m_board->fitColumns(wordLength);
    for (ProposalEdit *edit : m_edits) {
        // The player not on turn's panel is disabled: taken out of that
        // here, to type in it.
        edit->parentWidget()->setEnabled(true);
        test::typeText(edit, typed);
        QCOMPARE(edit->text(), shown);

        // Emptied before the paste, so that a refused paste reads as an empty text and not as what
        // was typed before.
        edit->clear();
        // insert() puts the text in at once, through the edit's own checks, as a paste does;
        // setText() would go round a validator.
        edit->insert(typed);
        QCOMPARE(edit->text(), pasted);
    }
}

void TestLetterBoard::editFontChangedWhileHidden_data()
{
    addBoardRows();
}

// An edit given a new font while its board is set aside shows its text laid
// out in that font once the board comes forward: the cursor is as tall as in
// an edit made with that font on screen.
void TestLetterBoard::editFontChangedWhileHidden()
{
    QFETCH(QString, board);
    open(board);

    const QFont large = uz::serifFont(32);
    ProposalEdit *edit = m_edits.front();
    // Hidden before the font changes, so the edit gets its new font while it is off screen;
    // changed while shown, it would not exercise this case.
    m_board->hide();
    edit->setFont(large);
    edit->setText(QStringLiteral("MAISON"));
    m_board->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_board));

    // The measure to compare with: a plain line edit given the same font, text and size before it
    // is first shown. No height in pixels has to be written down, as it depends on the font.
    QLineEdit reference;
    reference.setFont(large);
    reference.setText(QStringLiteral("MAISON"));
    reference.resize(edit->size());
    reference.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reference));
    // Showing the board again must not put back the font the edit had before.
    QCOMPARE(edit->font(), large);
    // QLineEdit keeps its cursor rectangle protected; the query meant for input methods gives it
    // publicly.
    const auto cursorHeight = [](const QLineEdit &line) {
        return line.inputMethodQuery(Qt::ImCursorRectangle).toRect().height();
    };
    QCOMPARE(cursorHeight(*edit), cursorHeight(reference));
}

void TestLetterBoard::accessibleNames_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("blank");

    // In the order in which the test reads the cells: four of row 2, which is painted, then two of
    // row 3, which is only opened. The same letter P is "bien placée" in the first and "lettre
    // donnée" in the second.
    const QStringList french{QStringLiteral("Ligne 2, position 1 : P, bien placée"),
                             QStringLiteral("Ligne 2, position 2 : A, mal placée"),
                             QStringLiteral("Ligne 2, position 3 : R, absente"),
                             QStringLiteral("Ligne 2, position 4 : vide"),
                             QStringLiteral("Ligne 3, position 1 : P, lettre donnée"),
                             QStringLiteral("Ligne 3, position 2 : vide")};
    const QStringList english{QStringLiteral("Row 2, position 1: P, well-positioned"),
                              QStringLiteral("Row 2, position 2: A, poorly-positioned"),
                              QStringLiteral("Row 2, position 3: R, absent"),
                              QStringLiteral("Row 2, position 4: empty"),
                              QStringLiteral("Row 3, position 1: P, given letter"),
                              QStringLiteral("Row 3, position 2: empty")};
    for (const char *board : {"training", "duel"}) {
        QTest::addRow("%s, French", board)
            << board << false << french << QStringLiteral("Ligne 2, position 1 : vide");
        QTest::addRow("%s, English", board)
            << board << true << english << QStringLiteral("Row 2, position 1: empty");
    }
}

void TestLetterBoard::accessibleNames()
{
    QFETCH(QString, board);
    QFETCH(bool, english);
    QFETCH(QStringList, names);
    QFETCH(QString, blank);
    open(board);

    // Both the context's language flag and the translation are set before any cell is filled, as
    // the names are checked in that language.
    m_fixture->context.englishMode = english;
    QVERIFY(test::useEnglish(english));
    // The board was opened in French, so only the English rows need their texts set again.
    if (english)
        retranslate();
    m_board->clearBoard();
    m_board->openRow(2, QLatin1Char('P'));
    // PAR is three letters of a 5-letter word. Its fourth cell has the mark N but no letter, and
    // must be read as empty, not as absent.
    m_board->showRow(paintedRow(2, QStringLiteral("PAR"), QStringLiteral("BMNNN")));
    // Row 3 gets its given letter and no painting, which makes the two last cells of the expected
    // list.
    m_board->openRow(3, QLatin1Char('P'));

    // What assistive technology reads of each cell.
    auto spoken = [this](int row, int column) {
        QAccessibleInterface *cell =
            QAccessible::queryAccessibleInterface(m_board->cell(row, column));
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("<none>");
    };
    // Compared as one list, in the order of the data: positions 1 to 4 of row 2, then 1 and 2 of
    // row 3.
    const QStringList shown{spoken(2, 1), spoken(2, 2), spoken(2, 3),
                            spoken(2, 4), spoken(3, 1), spoken(3, 2)};
    QCOMPARE(shown, names);

    // A new word blanks the names with the cells.
    m_board->clearBoard();
    // This cell was read as well placed a moment ago, so a name left over from the last word would
    // show here.
    QCOMPARE(spoken(2, 1), blank);
}

// The grid's texts in English; the language chosen while the board is set
// aside (as at start-up) sizes its captions when it is next shown.
void TestLetterBoard::englishTexts_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    QTest::addColumn<bool>("hidden");

    // Text by control name, for both boards. The sample is a letter and not a word: it stays "A"
    // in English, which checks that the retranslation leaves it so.
    const QList<std::pair<const char *, const char *>> texts = {
        {"wellPlacedText", "Letter well-positioned"},
        {"misplacedText", "Letter poorly-positioned"},
        {"rowCaption1", "First suggestion : "},
        {"rowCaption2", "Second suggestion : "},
        {"rowCaption3", "Third suggestion : "},
        {"rowCaption4", "Fourth suggestion : "},
        {"rowCaption5", "Fifth suggestion : "},
        {"rowCaption6", "Sixth suggestion : "},
        {"wellPlacedSample", "A"},
    };
    // The training board goes through all nine texts while shown; the duel then takes four of
    // them, shown and hidden, which makes 9 + 8 = 17 rows.
    for (const auto &[name, english] : texts)
        QTest::addRow("training %s", name) << "training" << name << english << false;
    for (const bool hidden : {false, true}) {
        for (const char *name : {"wellPlacedText", "misplacedText", "rowCaption1", "rowCaption6"}) {
            // Compares the characters, not the pointers. The result is used without a check, so
            // every name in the short list above has to be in texts too.
            const auto found = std::find_if(texts.cbegin(), texts.cend(), [name](const auto &text) {
                return qstrcmp(text.first, name) == 0;
            });
            QTest::addRow("duel %s%s", name, hidden ? " while hidden" : "")
                << "duel" << name << found->second << hidden;
        }
    }
}

void TestLetterBoard::englishTexts()
{
    QFETCH(QString, board);
    QFETCH(QString, name);
    QFETCH(QString, english);
    QFETCH(bool, hidden);
    open(board);

    QLabel *control = label(name);
    QVERIFY(control);
    // Taken while the French text is shown, as the place the English one must keep.
    const QRect french = control->geometry();
    QVERIFY(test::useEnglish(true));
    // The board is hidden before its texts change, so in these rows the captions can be sized only
    // when it is shown again.
    if (hidden)
        m_board->hide();
    retranslate();
    // Showing the board is part of what is tested here: the width is read only once the window is
    // on screen.
    if (hidden) {
        m_board->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_board));
    }
    QCOMPARE(control->text(), english);
    // The caption still fits (the sample's letter too), and keeps its left
    // edge.
    QVERIFY(control->width() >= control->sizeHint().width());
    // Only the left edge is compared with the French one; the width is free to follow the new
    // text.
    QCOMPARE(control->geometry().left(), french.left());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Cases hide and delete their boards, often the last window open. Without this, that could ask
    // the application to quit while later cases still wait for windows.
    QApplication::setQuitOnLastWindowClosed(false);
    TestLetterBoard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_letterboard.moc"
