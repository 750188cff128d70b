// The high-score windows: the grid's texts from a score file, the fill when a
// window becomes maximised, and the OK button.

#include "core/scores/scorefile.h"
#include "support/boardfixture.h"
#include "ui/kit/boardwidgets.h"
#include "ui/scores/duelscoretable.h"
#include "ui/scores/scoretableform.h"
#include "ui/scores/trainingscoretable.h"
#include "ui/shell/titlewindow.h"
#include "ui/shell/windows.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace uz;

// Drives the two high-score windows, training and duel, inside a real main window and checks what
// their grids show. Each test function gets a new fixture, temporary game folder and set of
// windows from init(), writes score files into that folder, then has a window read them through
// fillGrid() or bringForward() and compares the cell texts. Read errors travel by signal to the
// fixture's message list, where the tests count them. The metatype declarations let records and
// game modes serve as columns of test data.
Q_DECLARE_METATYPE(uz::ScoreRecord)
Q_DECLARE_METATYPE(uz::GameMode)

namespace {

// Writes the records one after another in the order given, without sorting them, so a caller
// decides which record stands at which place. The file is closed as the function returns, so the
// bytes are on disk before the caller fills a grid.
void writeScoreFile(const QString &path, const QList<ScoreRecord> &records)
{
    // Truncation lets a test replace a longer file with a shorter one, as
    // rowsWithoutRecordAreEmptied() does. Without it the old tail would remain behind the new
    // records.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const ScoreRecord &record : records)
        file.write(encodeScoreRecord(record));
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data supplies the rows
// for the slot of the same name, and init() and cleanup() run around every single row, so no
// window, file or message passes from one row to the next through the members.
class TestScoreWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void design_data();
    void design();
    void headersAndPlaces_data();
    void headersAndPlaces();
    void recordTexts_data();
    void recordTexts();
    void emptyFileShowsHeadersAndPlacesOnly();
    void missingFileShowsHeadersAndPlacesOnly();
    void rowsWithoutRecordAreEmptied();
    void damagedFileShowsTheErrorBox();
    void everyFillShowsPlaceOne();
    void namesOfTenLettersShownWhole_data();
    void namesOfTenLettersShownWhole();
    void eachWindowReadsItsOwnFile_data();
    void eachWindowReadsItsOwnFile();
    void fillsWhenMaximisedAndShowsNewRecords();
    void okSetsAsideAndBringsTheTitleForward_data();
    void okSetsAsideAndBringsTheTitleForward();
    void tabLeavesTheGridForOk();
    void englishTexts_data();
    void englishTexts();

private:
    // Lets a test loop over both modes through the common base class. The cast on one branch is
    // needed because the two pointers have unrelated derived types, and the conditional operator
    // can't pick their shared base by itself.
    ScoreTableForm *window(GameMode mode) const
    {
        return mode == GameMode::Training ? static_cast<ScoreTableForm *>(m_windows.trainingScores)
                                          : m_windows.duelScores;
    }
    // The path inside this test's temporary folder. French is the default, for tests that leave
    // the language alone; a test that switches to English must pass the language, or it writes a
    // file the window doesn't read.
    QString path(GameMode mode, Language language = Language::French) const
    {
        return scoreFilePath(m_dir->path(), mode, language);
    }

    // Holds the context the windows are built with and the messages the tests inspect, so it must
    // outlive the windows.
    test::BoardFixture *m_fixture = nullptr;
    QTemporaryDir *m_dir = nullptr;
    // Plain pointers that init() fills and cleanup() resets after the frame is gone.
    Windows m_windows;
    QMainWindow *m_frame = nullptr;
};

// The order matters: the game folder goes into the context before the tables are built from it,
// and the failure signals are connected before any test can cause a fill.
void TestScoreWindows::init()
{
    m_fixture = new test::BoardFixture;
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_fixture->context.gameDirectory = m_dir->path();

    m_frame = new QMainWindow;
    // The frame takes ownership of its central widget, so this area goes when cleanup() deletes
    // the frame.
    auto *area = new ChildFrame(m_frame);
    m_frame->setCentralWidget(area);
    m_frame->resize(600, 420);
    m_windows.titleWindow = new TitleWindow;
    m_windows.trainingScores = new TrainingScoreTable(m_fixture->context);
    m_windows.duelScores = new DuelScoreTable(m_fixture->context);
    // The shell shows the box of a table that cannot be read.
    for (ScoreTableForm *table : {window(GameMode::Training), window(GameMode::Duel)})
        connect(table, &ScoreTableForm::readFailed, table,
                [this](const FileError &error) { m_fixture->messages.showError(error); });
    // The list type is spelled out because the three pointers have different classes, from which
    // the compiler could not deduce one element type.
    for (ChildForm *form : std::initializer_list<ChildForm *>{
             m_windows.titleWindow, m_windows.trainingScores, m_windows.duelScores}) {
        area->addChild(form);
    }
    // Shown and waited for so that later checks of geometry, scrolling and focus meet a window
    // that is really on screen.
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
}

// Takes things down in reverse: the frame first, while the fixture that the error connection
// writes to still exists, then the folder and the fixture. Resetting the pointers in between
// leaves none aimed at a deleted window.
void TestScoreWindows::cleanup()
{
    delete m_frame;
    m_windows = Windows();
    delete m_dir;
    delete m_fixture;
}

// Rectangles are x, y, width, height. The column width is that of every column but the names: in
// training, four columns of 71 take 284 of the grid's 385 pixels, leaving at most 101 for the
// names before frame and scroll bar; in the duel, 401 less four times 74 leaves at most 105.
void TestScoreWindows::design_data()
{
    QTest::addColumn<GameMode>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QRect>("titleGeometry");
    QTest::addColumn<QRect>("gridGeometry");
    QTest::addColumn<int>("columnWidth");
    QTest::addColumn<QRect>("imageGeometry");
    QTest::addColumn<QRect>("okGeometry");

    QTest::newRow("training") << GameMode::Training
                              << QStringLiteral("Les meilleurs joueurs à l'entrainement")
                              << QRect(112, 32, 321, 25) << QRect(152, 72, 385, 209) << 71
                              << QRect(24, 96, 109, 165) << QRect(227, 300, 89, 33);
    QTest::newRow("duel") << GameMode::Duel << QStringLiteral("Les meilleurs joueurs en partie")
                          << QRect(112, 32, 321, 25) << QRect(144, 72, 401, 209) << 74
                          << QRect(8, 96, 109, 165) << QRect(227, 308, 89, 33);
}

// Follows a window through its three stages: bare after construction, with controls but no cells
// after buildControlsOnce(), and with cells after bringForward(). The checks must stay in this
// order, as each stage ends the one before.
void TestScoreWindows::design()
{
    QFETCH(GameMode, mode);
    QFETCH(QString, title);
    QFETCH(QRect, titleGeometry);
    QFETCH(QRect, gridGeometry);
    QFETCH(int, columnWidth);
    QFETCH(QRect, imageGeometry);
    QFETCH(QRect, okGeometry);

    ScoreTableForm *form = window(mode);
    QCOMPARE(form->windowTitle(), QStringLiteral("Table des scores"));
    // The controls are made as the window is first brought forward.
    QVERIFY(!form->controlsBuilt());
    QVERIFY(form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size() == 1); // its area
    QVERIFY(!form->grid);
    // Called directly instead of bringForward(), so that the state with a grid but no rows can be
    // seen.
    form->buildControlsOnce();
    QCOMPARE(form->titleLabel()->objectName(),
             mode == GameMode::Training ? QStringLiteral("trainingTitle")
                                        : QStringLiteral("duelTitle"));
    QCOMPARE(form->titleLabel()->text(), title);
    QCOMPARE(form->titleLabel()->geometry(), titleGeometry);
    QCOMPARE(textColor(form->titleLabel()), QColor(255, 255, 255));
    QCOMPARE(backgroundColor(form->titleLabel()), QColor(0, 0, 255));
    QCOMPARE(form->grid->geometry(), gridGeometry);
    // The cells are made when the window is first brought forward.
    QCOMPARE(form->grid->rowCount(), 0);
    // Asking for a cell that has not been made must give an empty text, not fail.
    QCOMPARE(form->cellText(0, 1), QString());
    form->bringForward();
    QCOMPARE(form->grid->columnCount(), ScoreTableForm::Columns);
    // cellText() counts the header as row 0, while the grid's own rows begin at the first place.
    // Place 2 is therefore row 2 for cellText() and row 1 for the grid.
    QCOMPARE(form->grid->rowCount(), ScoreTableForm::Rows - 1); // under the header row
    // The names take what the other columns leave of the grid's width.
    for (int column = 0; column < ScoreTableForm::Columns; ++column) {
        // Column 2 holds the names. Its exact width isn't fixed here, just that it is wider than
        // the others.
        if (column == 2)
            QVERIFY(form->grid->columnWidth(column) > columnWidth);
        else
            QCOMPARE(form->grid->columnWidth(column), columnWidth);
    }
    QCOMPARE(form->grid->rowHeight(7), 18);
    QCOMPARE(form->pictureLabel->geometry(), imageGeometry);
    QCOMPARE(form->okButton->geometry(), okGeometry);
    QCOMPARE(form->okButton->text(), QStringLiteral("OK"));
}

void TestScoreWindows::headersAndPlaces_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("headers");

    QTest::newRow("French") << false
                            << QStringList{"    Place  ", " Nb lettres ", "    Joueur  ",
                                           "    Scores  ", "   Nb mots "};
    QTest::newRow("English") << true
                             << QStringList{"    Place  ", " Nb letters ", "    Player  ",
                                            "    Points  ", " Nb words "};
}

// No score file is written, so this also shows that headers and places do not depend on one.
void TestScoreWindows::headersAndPlaces()
{
    QFETCH(bool, english);
    QFETCH(QStringList, headers);

    // Both settings are changed together: the flag in the context and the installed translation.
    // englishTexts() shows that the titles follow the translation alone, without the flag.
    m_fixture->context.englishMode = english;
    QVERIFY(test::useEnglish(english));
    for (GameMode mode : {GameMode::Training, GameMode::Duel}) {
        ScoreTableForm *form = window(mode);
        form->fillGrid();
        QStringList shown;
        for (int column = 0; column < ScoreTableForm::Columns; ++column)
            shown << form->cellText(column, 0);
        QCOMPARE(shown, headers);
        // Places are padded on the left to nine characters: eight spaces before 1, seven before
        // 10. The checks at 9 and 10 sit on either side of the change to two digits.
        QCOMPARE(form->cellText(0, 1), QStringLiteral("        1"));
        QCOMPARE(form->cellText(0, 9), QStringLiteral("        9"));
        QCOMPARE(form->cellText(0, 10), QStringLiteral("       10"));
        QCOMPARE(form->cellText(0, 20), QStringLiteral("       20"));
    }
}

// A record is name, letter count, points and words. The rows straddle the changes in digit count,
// such as 99 and 100 points, since the padding differs on each side.
void TestScoreWindows::recordTexts_data()
{
    QTest::addColumn<ScoreRecord>("record");
    QTest::addColumn<QStringList>("texts"); // columns 1 to 4

    QTest::newRow("7 points, 9 words")
        << ScoreRecord{"ANNE", 5, 7, 9}
        << QStringList{"  5 lettres", "ANNE", "        7", "        9"};
    // Points and words are not padded alike. Points fill nine characters whatever their digits, so
    // 42 has seven spaces, but a two-digit word count has six, making eight characters in all. A
    // one-digit word count is nine wide again.
    QTest::newRow("42 points, 12 words")
        << ScoreRecord{"BRUNO", 6, 42, 12}
        << QStringList{"  6 lettres", "BRUNO", "       42", "      12"};
    QTest::newRow("140 points, 10 words")
        << ScoreRecord{"CLAIRE", 7, 140, 10}
        << QStringList{"  7 lettres", "CLAIRE", "      140", "      10"};
    QTest::newRow("99 points, 0 words")
        << ScoreRecord{"DAVID", 5, 99, 0}
        << QStringList{"  5 lettres", "DAVID", "       99", "        0"};
    // The accented name also has to survive being encoded into the file and read back.
    QTest::newRow("100 points") << ScoreRecord{QStringLiteral("ÉLODIE"), 5, 100, 2}
                                << QStringList{"  5 lettres", QStringLiteral("ÉLODIE"), "      100",
                                               "        2"};
}

void TestScoreWindows::recordTexts()
{
    QFETCH(ScoreRecord, record);
    QFETCH(QStringList, texts);

    // The record at place 2, in both windows and both languages: the letter
    // count reads " lettres" in English too.
    for (bool english : {false, true}) {
        m_fixture->context.englishMode = english;
        QVERIFY(test::useEnglish(english));
        for (GameMode mode : {GameMode::Training, GameMode::Duel}) {
            // The first record has 500 points, more than any record under test, so the tested one
            // belongs at place 2 by score as well as by file order.
            writeScoreFile(path(mode, english ? Language::English : Language::French),
                           {ScoreRecord{"ZOE", 5, 500, 20}, record});
            ScoreTableForm *form = window(mode);
            form->fillGrid();
            QStringList shown;
            // Column 0 is left out, as it holds the place and not a part of the record.
            for (int column = 1; column < ScoreTableForm::Columns; ++column)
                shown << form->cellText(column, 2);
            QCOMPARE(shown, texts);
            // The whole name on hovering, as the column cuts long ones.
            QCOMPARE(form->grid->item(1, 2)->toolTip(), record.playerName);
            QCOMPARE(form->cellText(2, 1), QStringLiteral("ZOE"));
            // The file has two records, so the name at place 3 must be empty.
            QCOMPARE(form->cellText(2, 3), QString());
        }
    }
}

void TestScoreWindows::emptyFileShowsHeadersAndPlacesOnly()
{
    // Here the score files are made beforehand, whereas the next test leaves them out. Both cases
    // must give the same grid and no error.
    ensureScoreFiles(m_dir->path());
    ScoreTableForm *form = window(GameMode::Training);
    form->fillGrid();
    for (int row = 1; row < ScoreTableForm::Rows; ++row) {
        QCOMPARE(form->cellText(0, row), QString::number(row).rightJustified(9, QLatin1Char(' ')));
        for (int column = 1; column < ScoreTableForm::Columns; ++column)
            QCOMPARE(form->cellText(column, row), QString());
    }
    QCOMPARE(m_fixture->messages.errors, QStringList());
}

void TestScoreWindows::missingFileShowsHeadersAndPlacesOnly()
{
    ScoreTableForm *form = window(GameMode::Duel);
    form->fillGrid();
    QCOMPARE(form->cellText(3, 0), QStringLiteral("    Scores  "));
    QCOMPARE(form->cellText(0, 20), QStringLiteral("       20"));
    for (int column = 1; column < ScoreTableForm::Columns; ++column)
        QCOMPARE(form->cellText(column, 1), QString());
    QCOMPARE(m_fixture->messages.errors, QStringList());
    // Filling is a pure read: it must not leave a new file behind.
    QVERIFY(!QFile::exists(path(GameMode::Duel)));
}

// The cells outlive a fill, so a fill has to clear the places beyond the last record. Here BRUNO
// at place 2 must vanish once the file holds CLAIRE alone.
void TestScoreWindows::rowsWithoutRecordAreEmptied()
{
    ScoreTableForm *form = window(GameMode::Training);
    writeScoreFile(path(GameMode::Training), {{"ANNE", 5, 30, 1}, {"BRUNO", 5, 20, 1}});
    form->fillGrid();
    QCOMPARE(form->cellText(2, 2), QStringLiteral("BRUNO"));

    // A shorter file put in place while the program runs.
    writeScoreFile(path(GameMode::Training), {{"CLAIRE", 6, 40, 2}});
    form->fillGrid();
    QCOMPARE(form->cellText(2, 1), QStringLiteral("CLAIRE"));
    for (int column = 1; column < ScoreTableForm::Columns; ++column)
        QCOMPARE(form->cellText(column, 2), QString());
}

// A file that is not whole records: one box for each fill that meets it, and
// the places empty, not the records of the fill before.
void TestScoreWindows::damagedFileShowsTheErrorBox()
{
    ScoreTableForm *form = window(GameMode::Training);
    writeScoreFile(path(GameMode::Training), {{"ANNE", 5, 30, 1}, {"BRUNO", 5, 20, 1}});
    form->fillGrid();
    QCOMPARE(form->cellText(2, 2), QStringLiteral("BRUNO"));
    QFile file(path(GameMode::Training));
    QVERIFY(file.open(QIODevice::Append));
    // Two whole records and these ten bytes make the 82 bytes named in the message: a record takes
    // 36, and 2 × 36 + 10 = 82. The remainder of ten is what makes the file damaged.
    file.write(QByteArray(10, 'x'));
    file.close();

    // The second pass shows that the error is reported afresh: the list holds one message after
    // the first fill and two after the second.
    for (int fill = 1; fill <= 2; ++fill) {
        form->fillGrid();
        QCOMPARE(m_fixture->messages.errors.size(), fill);
        QVERIFY(m_fixture->messages.errors.last().contains(QStringLiteral("sczormi.fen")));
        QVERIFY(m_fixture->messages.errors.last().contains(QStringLiteral("82 bytes")));
        QCOMPARE(form->cellText(1, 0), QStringLiteral(" Nb lettres "));
        QCOMPARE(form->cellText(0, 2), QStringLiteral("        2"));
        // Both places are checked although the file still begins with two whole records. A damaged
        // file gives no records at all, not the readable part.
        for (int row = 1; row <= 2; ++row) {
            for (int column = 1; column < ScoreTableForm::Columns; ++column)
                QCOMPARE(form->cellText(column, row), QString());
            // The tooltip carries the name as well, so it has to be cleared along with the cell
            // text.
            QCOMPARE(form->grid->item(row - 1, 2)->toolTip(), QString());
        }
    }
}

// Every fill shows place 1 at the top, wherever the table was scrolled.
void TestScoreWindows::everyFillShowsPlaceOne()
{
    ScoreTableForm *form = window(GameMode::Duel);
    form->bringForward();
    QScrollBar *bar = form->grid->verticalScrollBar();
    // Guards the test itself. Twenty rows of 18 pixels need 360, more than the grid's height of
    // 209, so there is something to scroll. Were the maximum 0, top and bottom would be the same
    // and the later checks would prove nothing.
    QVERIFY(bar->maximum() > 0);
    form->grid->scrollToBottom();
    QCOMPARE(bar->value(), bar->maximum());
    // Setting the window aside and bringing it back causes a new fill on the same grid, whose
    // scroll bar would otherwise still be at the bottom.
    form->setAside();
    form->bringForward();
    QCOMPARE(bar->value(), 0);
    QCOMPARE(form->grid->rowAt(0), 0);
}

// The grid's cells are in the plain 13-pixel System font, and a name of ten
// ordinary letters is shown whole in its column, not cut short.
void TestScoreWindows::namesOfTenLettersShownWhole_data()
{
    QTest::addColumn<GameMode>("mode");
    QTest::newRow("training") << GameMode::Training;
    QTest::newRow("duel") << GameMode::Duel;
}

// Repeats the measurement a view makes when it paints a cell: find the rectangle left for the
// text, then shorten the text to that width. If the result equals the full name, nothing was cut.
void TestScoreWindows::namesOfTenLettersShownWhole()
{
    QFETCH(GameMode, mode);
    const QStringList names = {QStringLiteral("ALEXANDRAS"), QStringLiteral("JEANPIERRE"),
                               QStringLiteral("BRUNODELAF"), QStringLiteral("ÉLODIEMART")};
    QList<ScoreRecord> records;
    for (const QString &name : names)
        records.append({name, 5, 30, 1});
    writeScoreFile(path(mode), records);
    ScoreTableForm *form = window(mode);
    // Brought forward instead of just filled, so that the columns have their final widths before
    // anything is measured.
    form->bringForward();
    const QFont font = form->grid->font();
    QCOMPARE(font.pixelSize(), 13);
    QVERIFY(!font.bold());
    QCOMPARE(form->grid->horizontalHeader()->font().bold(), false);
    for (int row = 1; row <= names.size(); ++row) {
        QTableWidgetItem *item = form->grid->item(row - 1, 2);
        QStyleOptionViewItem option;
        option.initFrom(form->grid->viewport());
        option.font = font;
        // Declares a text and no icon or check box, so the style reserves no room for those and
        // returns the true text area, inside its own margins.
        option.features = QStyleOptionViewItem::HasDisplay;
        option.text = item->text();
        option.rect = form->grid->visualItemRect(item);
        const QRect text =
            form->grid->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, form->grid);
        // elidedText() returns the string unchanged when it fits and puts an ellipsis at the end
        // when it doesn't, so a plain comparison is enough.
        const QString shown =
            QFontMetrics(font).elidedText(item->text(), Qt::ElideRight, text.width());
        QCOMPARE(shown, names.at(row - 1));
        QCOMPARE(item->toolTip(), names.at(row - 1));
    }
}

void TestScoreWindows::eachWindowReadsItsOwnFile_data()
{
    QTest::addColumn<GameMode>("mode");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("expected");

    QTest::newRow("training, French") << GameMode::Training << false << "FEN";
    QTest::newRow("training, English") << GameMode::Training << true << "AEN";
    QTest::newRow("duel, French") << GameMode::Duel << false << "FPA";
    QTest::newRow("duel, English") << GameMode::Duel << true << "APA";
}

void TestScoreWindows::eachWindowReadsItsOwnFile()
{
    QFETCH(GameMode, mode);
    QFETCH(bool, english);
    QFETCH(QString, expected);

    // All four files exist at once, each with a different player, so a window that opened the
    // wrong one would show another name instead of an empty cell.
    for (GameMode fileMode : {GameMode::Training, GameMode::Duel}) {
        for (Language language : {Language::French, Language::English}) {
            // The player is named after the file's own suffix: sczormi.fen gives FEN. The name
            // found in the grid thus tells which file was read.
            const QString name =
                scoreFileName(fileMode, language).section(QLatin1Char('.'), 1).toUpper();
            writeScoreFile(path(fileMode, language), {{name, 5, 10, 1}});
        }
    }
    m_fixture->context.englishMode = english;
    QVERIFY(test::useEnglish(english));
    window(mode)->fillGrid();
    QCOMPARE(window(mode)->cellText(2, 1), expected);
}

// Ties the refill to coming forward. A score inserted while the window is aside leaves the grid as
// it was, and appears at the next bringForward().
void TestScoreWindows::fillsWhenMaximisedAndShowsNewRecords()
{
    ScoreTableForm *form = window(GameMode::Training);
    const QString file = path(GameMode::Training);
    const QString temp = scoreTempPath(m_dir->path());
    ensureScoreFiles(m_dir->path());
    insertScore(file, temp, {"ANNE", 5, 30, 1});

    form->bringForward();
    QVERIFY(form->isMaximizedState());
    QCOMPARE(form->cellText(2, 1), QStringLiteral("ANNE"));
    QCOMPARE(form->cellText(0, 0), QStringLiteral("    Place  "));

    form->setAside();
    insertScore(file, temp, {"BRUNO", 6, 45, 2});
    // Still the old first place, although the file already has BRUNO in it.
    QCOMPARE(form->cellText(2, 1), QStringLiteral("ANNE"));
    form->bringForward();
    // BRUNO's 45 points go above ANNE's 30 although he was added later, so she moves down to place
    // 2.
    QCOMPARE(form->cellText(2, 1), QStringLiteral("BRUNO"));
    QCOMPARE(form->cellText(3, 1), QStringLiteral("       45"));
    QCOMPARE(form->cellText(2, 2), QStringLiteral("ANNE"));
}

void TestScoreWindows::okSetsAsideAndBringsTheTitleForward_data()
{
    QTest::addColumn<int>("key"); // 0: a click on OK
    QTest::newRow("click") << 0;
    QTest::newRow("Return in the grid") << int(Qt::Key_Return);
    QTest::newRow("Enter in the grid") << int(Qt::Key_Enter);
    QTest::newRow("Esc in the grid") << int(Qt::Key_Escape);
}

// Closing by the button and by each key must end alike: the table minimised and disabled, one
// closed signal, and the title window in front.
void TestScoreWindows::okSetsAsideAndBringsTheTitleForward()
{
    QFETCH(int, key);
    for (GameMode mode : {GameMode::Training, GameMode::Duel}) {
        ScoreTableForm *form = window(mode);
        // The title window starts aside, so finding it maximised at the end can be put down to the
        // closed signal.
        m_windows.titleWindow->setAside();
        form->bringForward();
        QVERIFY(form->isEnabled());
        // The shell brings the title window forward when the table closes.
        QSignalSpy closed(form, &ScoreTableForm::closed);
        // Takes the shell's part in this test. It is made once per form, as each pass of the loop
        // handles a different one.
        connect(form, &ScoreTableForm::closed, m_windows.titleWindow, &ChildForm::bringForward);

        if (key == 0) {
            // A click acts before mouseClick() returns, so this branch needs no waiting, unlike
            // the key branch.
            QTest::mouseClick(form->okButton, Qt::LeftButton);
        } else {
            QTest::keyClick(form->grid, Qt::Key(key));
            // The press is animated, as a key press on a default button.
            QTRY_VERIFY(form->state() == uz::ChildForm::State::Minimised);
        }

        QVERIFY(form->state() == uz::ChildForm::State::Minimised);
        QVERIFY(!form->isEnabled());
        // Exactly one signal: a key handled by both the grid and the button would show up here as
        // two.
        QCOMPARE(closed.count(), 1);
        QVERIFY(m_windows.titleWindow->isMaximizedState());
        QVERIFY(m_windows.titleWindow->isEnabled());
    }
}

// The grid does not keep Tab for its cells: Tab goes on to OK and back,
// and the window is named by its title for a screen reader.
void TestScoreWindows::tabLeavesTheGridForOk()
{
    for (GameMode mode : {GameMode::Training, GameMode::Duel}) {
        ScoreTableForm *form = window(mode);
        form->bringForward();
        // focusWidget() names a widget only while one of the application's windows is active, so
        // the frame must be active before focus is checked.
        m_frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_frame));
        // Coming forward puts the focus on OK, not on the grid. The walk therefore starts with a
        // step back.
        QCOMPARE(QApplication::focusWidget(), form->okButton);
        // Shift+Tab arrives in Qt as its own key, Backtab, with the Shift modifier still set.
        QTest::keyClick(form->okButton, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form->grid);
        QTest::keyClick(form->grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->okButton);
        QCOMPARE(form->accessibleName(), form->titleLabel()->text());
        form->setAside();
    }
}

void TestScoreWindows::englishTexts_data()
{
    QTest::addColumn<bool>("madeBefore");
    QTest::newRow("made in French, then translated") << true;
    QTest::newRow("made after the change") << false;
}

// The two rows reach the same English texts by different routes: controls made in French and then
// translated, or controls made when the translation is already installed.
void TestScoreWindows::englishTexts()
{
    QFETCH(bool, madeBefore);
    const QList<ScoreTableForm *> forms{m_windows.trainingScores, m_windows.duelScores};
    if (madeBefore) {
        for (ScoreTableForm *form : forms)
            form->buildControlsOnce();
    }
    QVERIFY(test::useEnglish(true));
    for (ScoreTableForm *form : forms) {
        // In the second row this runs before any controls exist, so retranslateUi() has to cope
        // with a grid that is still null.
        form->retranslateUi();
        // Builds the controls in the second row. In the first they are there already, and the call
        // must leave the translated texts in place.
        form->buildControlsOnce();
        QCOMPARE(form->grid->accessibleName(), form->titleLabel()->text());
        QCOMPARE(form->pictureLabel->accessibleName(),
                 QStringLiteral("Trophy of the best players"));
    }
    QCOMPARE(m_windows.trainingScores->windowTitle(), QStringLiteral("High scores"));
    QCOMPARE(m_windows.duelScores->windowTitle(), QStringLiteral("High scores"));
    QCOMPARE(m_windows.trainingScores->titleLabel()->text(),
             QStringLiteral("BEST PLAYERS AT TRAINING"));
    QCOMPARE(m_windows.duelScores->titleLabel()->text(), QStringLiteral("BEST PLAYERS AT GAME"));
}

// The application object comes before the test object, since the widgets made in init() need it.
// Quitting on the last closed window is turned off because every cleanup() removes the frame, and
// that must not ask the application to quit with tests still to run.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestScoreWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scorewindows.moc"
