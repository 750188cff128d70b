// The language choice: its state, the word-list table and the help page, and
// the English pass over every window, against the French captions.

#include "core/common/datafile.h"
#include "support/shellfixture.h"

#include "ui/duel/duelboard.h"
#include "ui/scores/duelscoretable.h"
#include "ui/scores/scoretableform.h"
#include "ui/scores/trainingscoretable.h"
#include "ui/shell/duelnamesdialog.h"
#include "ui/shell/helpwindow.h"
#include "ui/shell/languagedialog.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/playernamedialog.h"
#include "ui/shell/titlewindow.h"
#include "ui/training/trainingboard.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextBrowser>

using uz::test::ShellFixture;

namespace {

// Plays the language choice in real windows and checks what it leaves behind: the game's state,
// the captions, the help. The caption rows share two games, one French and one English, started
// once in initTestCase; captionOf finds the same control in both by a window key and an object
// name. The other tests start a game of their own, because they make the choice themselves or open
// and close windows. The caption rows are plain data, so a new control needs a row but no code.
QObject *windowNamed(uz::Windows &w, const QString &name)
{
    const QHash<QString, QObject *> windows = {
        {"main", w.mainWindow},
        {"training", w.trainingBoard},
        {"duel", w.duelBoard},
        {"title", w.titleWindow},
        {"playerNameDialog", w.playerNameDialog},
        {"duelNamesDialog", w.duelNamesDialog},
        {"trainingScores", w.trainingScores},
        {"duelScores", w.duelScores},
        {"languageDialog", w.languageDialog},
    };
    // An unknown name gives null, which captionOf turns into a text.
    return windows.value(name);
}

// The caption of a control of window, or the window's own caption when
// control is empty.
QString captionOf(uz::Windows &w, const QString &window, const QString &control)
{
    QObject *owner = windowNamed(w, window);
    // Faults in a row come back as a text in angle brackets, so that the comparison in captions()
    // fails and shows what was wrong.
    if (!owner)
        return QStringLiteral("<no window %1>").arg(window);
    // The cast is unchecked: whatever windowNamed lists must be a widget.
    if (control.isEmpty())
        return static_cast<QWidget *>(owner)->windowTitle();
    // The search goes through all descendants and takes any QObject, since menu entries are
    // actions, not widgets. Exactly one match is asked for: a control not made yet gives "<0
    // controls named ...>", and a name used twice in one window gives 2.
    const QList<QObject *> found = owner->findChildren<QObject *>(control);
    if (found.size() != 1)
        return QStringLiteral("<%1 controls named %2>").arg(found.size()).arg(control);
    QObject *object = found.first();
    // Menus and group boxes keep their caption as a title and have no "text" property; actions,
    // labels and buttons are read through that property below.
    if (auto *menu = qobject_cast<QMenu *>(object))
        return menu->title();
    if (auto *box = qobject_cast<QGroupBox *>(object))
        return box->title();
    const QVariant text = object->property("text");
    return text.isValid() ? text.toString() : QStringLiteral("<no text>");
}

// Makes the controls of windows that have not been shown, as captionOf could not find them
// otherwise.
void makeEveryControl(uz::Windows &w)
{
    // The list's type is spelled out because the pointers are of different classes, from which no
    // common type would be deduced.
    for (QWidget *window :
         std::initializer_list<QWidget *>{w.trainingBoard, w.duelBoard, w.trainingScores,
                                          w.duelScores, w.playerNameDialog, w.duelNamesDialog})
        uz::test::makeControls(window);
}

// The order of the columns is the order in which addRow streams its values.
void addCaptionColumns()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("english");
}

// The row is named after its window and control, as in "main quitAction"; an empty control stands
// for the window's own caption and gives "training caption".
void addRow(const char *window, const char *control, const QString &french, const QString &english)
{
    QTest::addRow("%s %s", window, *control ? control : "caption")
        << QString::fromLatin1(window) << QString::fromLatin1(control) << french << english;
}

// Every caption the English pass replaces, in the order of the pass.
void addTranslatedRows()
{
    addRow("main", "newTrainingAction", "&Entrainement (1 joueur)", "&Training (1 player)");
    addRow("main", "endTrainingAction", "&Fin entrainement", "End t&raining");
    addRow("main", "newDuelAction", "Nouvelle &partie (2 joueurs)", "New &game (2 players)");
    addRow("main", "endDuelAction", "F&in de la partie", "E&nd game");
    addRow("main", "quitAction", "&Quitter", "&Exit");
    addRow("main", "fiveLettersAction", "&5 lettres", "&5 letters");
    addRow("main", "sixLettersAction", "&6 lettres", "&6 letters");
    addRow("main", "sevenLettersAction", "&7 lettres", "&7 letters");
    addRow("main", "trainingScoresAction", "&Entrainement", "&Training");
    addRow("main", "duelScoresAction", "&Partie", "&Game");
    addRow("main", "helpAction", "&Aide", "&Help");
    addRow("main", "letterSummaryAction", "&Résumé des lettres", "&Letter summary");
    addRow("main", "markShapesAction", "Marques en &formes", "Marks with &shapes");
    addRow("main", "keepStatisticsAction", "&Tenir les statistiques", "&Keep statistics");
    addRow("main", "hardModeAction", "Mode &difficile", "&Hard mode");
    addRow("main", "statisticsAction", "&Statistiques", "&Statistics");

    // Both boards use the same object names and texts for their six rows, so these lists serve
    // addBoardRows twice.
    const QStringList rowControls = {"rowCaption1", "rowCaption2", "rowCaption3",
                                     "rowCaption4", "rowCaption5", "rowCaption6"};
    const QStringList frenchRows = {
        "Première proposition :",  "Deuxième proposition :",  "Troisième proposition :",
        "Quatrième proposition :", "Cinquième proposition :", "Sixième proposition :"};
    const QStringList englishRows = {
        "First suggestion : ",  "Second suggestion : ", "Third suggestion : ",
        "Fourth suggestion : ", "Fifth suggestion : ",  "Sixth suggestion : "};

    addRow("training", "", "Entraînement à ULTRAZORMI", "Training");
    addRow("training", "timeCaption", "Temps écoulé :", "Time : ");
    addRow("training", "pointsCaption", "Nombre de points :", "Points : ");
    addRow("training", "wordCaption", "Mot proposé :", "Word suggested : ");
    addRow("training", "wordsCaption", "Nombre de mots trouvés :", "Number of words found : ");
    // Adds eight rows for a board: the two of the legend and one for each of the six proposals.
    const auto addBoardRows = [&](const char *board) {
        addRow(board, "wellPlacedText", "Lettre bien placée", "Letter well-positioned");
        addRow(board, "misplacedText", "Lettre mal placée", "Letter poorly-positioned");
        // The bytes behind qPrintable live until the end of this statement, which is long enough:
        // addRow copies them into a QString.
        for (int row = 0; row < 6; ++row)
            addRow(board, qPrintable(rowControls[row]), frenchRows[row], englishRows[row]);
    };
    addBoardRows("training");

    addRow("duel", "", "Face à face ULTRAZORMI", "Game");
    addRow("duel", "pointsCaption1", "Nombre de points :", "Points : ");
    addRow("duel", "pointsCaption2", "Nombre de points :", "Points : ");
    addRow("duel", "wordCaption1", "Mot proposé :", "Word suggested : ");
    addRow("duel", "wordCaption2", "Mot proposé :", "Word suggested : ");
    addRow("duel", "wordsCaption1", "Nombre de mots :", "Number of words : ");
    addRow("duel", "wordsCaption2", "Nombre de mots :", "Number of words : ");
    addBoardRows("duel");

    // The title window has no caption in French and gets one in English.
    addRow("title", "", "", "About ULTRAZORMI");
    addRow("title", "credit", "ULTRAZORMI, le jeu des mots cachés, par l'atelier Zormi",
           "ULTRAZORMI, the hidden word game, by the Zormi workshop");

    addRow("playerNameDialog", "prompt", "Entrez votre nom :", "Enter your name :");
    addRow("playerNameDialog", "cancelButton", "Annuler", "Cancel");
    addRow("duelNamesDialog", "prompt1",
           "Joueur 1, entrez votre nom :", "Enter your name, player 1 :");
    addRow("duelNamesDialog", "prompt2",
           "Joueur 2, entrez votre nom :", "Enter your name, player 2 :");
    addRow("duelNamesDialog", "cancelButton", "Annuler", "Cancel");

    addRow("trainingScores", "", "Table des scores", "High scores");
    addRow("trainingScores", "trainingTitle", "Les meilleurs joueurs à l'entrainement",
           "BEST PLAYERS AT TRAINING");
    addRow("duelScores", "", "Table des scores", "High scores");
    addRow("duelScores", "duelTitle", "Les meilleurs joueurs en partie", "BEST PLAYERS AT GAME");
}

// Captions the pass leaves as they are.
void addUnchangedRows()
{
    // Menu titles, found by the QMenu branch of captionOf; the same text is expected in both
    // languages.
    for (const auto &[menu, caption] :
         {std::pair{"gameMenu", "&ZORMI"}, std::pair{"optionsMenu", "&OPTIONS"},
          std::pair{"scoresMenu", "&SCORES"}, std::pair{"helpMenu", "?"}})
        addRow("main", menu, caption, caption);
    addRow("main", "", " ULTRAZORMI", " ULTRAZORMI");
    addRow("playerNameDialog", "", "ULTRAZORMI", "ULTRAZORMI");
    addRow("playerNameDialog", "okButton", "OK", "OK");
    addRow("duelNamesDialog", "", "ULTRAZORMI", "ULTRAZORMI");
    addRow("duelNamesDialog", "okButton", "OK", "OK");
    addRow("languageDialog", "", "Version", "Version");
    addRow("languageDialog", "frenchBanner", "CHOISISSEZ VOTRE VERSION",
           "CHOISISSEZ VOTRE VERSION");
    addRow("languageDialog", "englishBanner", "CHOOSE YOUR VERSION", "CHOOSE YOUR VERSION");
    addRow("languageDialog", "frenchButton", "Française", "Française");
    addRow("languageDialog", "englishButton", "English", "English");
    addRow("title", "versionLabel", " Version 1.0", " Version 1.0");
    addRow("trainingScores", "okButton", "OK", "OK");
    addRow("duelScores", "okButton", "OK", "OK");
    // The players' boxes keep their French titles in the English game too.
    addRow("duel", "group1", "Joueur 1", "Joueur 1");
    addRow("duel", "group2", "Joueur 2", "Joueur 2");
    for (const char *board : {"training", "duel"}) {
        addRow(board, "wellPlacedSample", "A", "A");
        addRow(board, "misplacedSample", "A", "A");
    }
}

} // namespace

// The fixtures are members because Qt Test runs the slots on one object: what initTestCase starts
// is still there for each caption row.
class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void choiceState_data();
    void choiceState();
    void captions_data();
    void captions();
    void closingDialogChoosesFrench();
    void helpPageOfLanguage_data();
    void helpPageOfLanguage();
    void helpWindowCloses_data();
    void helpWindowCloses();

private:
    // Empty until initTestCase; captions() uses both without a check.
    std::unique_ptr<ShellFixture> m_french;
    std::unique_ptr<ShellFixture> m_english;
};

void TestLanguage::choiceState_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("moved"); // the game directory renamed before the choice
    QTest::addColumn<QString>("helpFile");
    // How many word lists there are for 5, 6 and 7 letters, in that order.
    QTest::addColumn<QList<int>>("counts");
    // The file name of the first list of five letters.
    QTest::addColumn<QString>("firstList");

    QTest::newRow("French") << false << false << "ultraz.html" << QList<int>{4, 7, 7}
                            << "df5_ad.dct";
    QTest::newRow("English") << true << false << "ultang.html" << QList<int>{3, 4, 4}
                             << "da5_ah.dct";
    QTest::newRow("French, directory moved")
        << false << true << "ultraz.html" << QList<int>{4, 7, 7} << "df5_ad.dct";
    QTest::newRow("English, directory moved")
        << true << true << "ultang.html" << QList<int>{3, 4, 4} << "da5_ah.dct";
}

// Uses start(), which leaves the language dialog open, so that the directory can be renamed
// between the start of the game and the click that chooses.
void TestLanguage::choiceState()
{
    QFETCH(bool, english);
    QFETCH(bool, moved);
    QFETCH(QString, helpFile);
    QFETCH(QList<int>, counts);
    QFETCH(QString, firstList);

    ShellFixture shell;
    QVERIFY(shell.start());
    // The word lists and the score files stay in one directory: the one the
    // game runs in when the language is chosen.
    const QString directory = shell.directory() + (moved ? QStringLiteral("-moved") : QString());
    if (moved)
        QVERIFY(QDir().rename(shell.directory(), directory));
    // Runs on every way out, a failed check included. The guard is declared after the fixture and
    // so goes first: the fixture finds its directory under the old name when it is destroyed.
    const auto moveBack = qScopeGuard([&] {
        if (moved)
            QDir().rename(directory, shell.directory());
    });
    uz::LanguageDialog *dialog = shell.windows().languageDialog;
    (english ? dialog->englishButton : dialog->frenchButton)->click();
    const uz::GameContext &context = shell.context();
    QCOMPARE(context.englishMode, english);
    QCOMPARE(shell.windows().mainWindow->helpFile(), helpFile);
    QCOMPARE(context.gameDirectory, directory);
    // Five letters is the length after the choice, and the menu's check mark below must agree with
    // it.
    QCOMPARE(context.wordLength, 5);
    const uz::WordListTable &table = context.dictionary.table();
    // The parentheses around the list keep its commas from splitting the macro's arguments.
    QCOMPARE(
        (QList<int>{table.forLength(5).count, table.forLength(6).count, table.forLength(7).count}),
        counts);
    QCOMPARE(table.forLength(5).paths[0], uz::dataFilePath(directory, firstList));
    // The places after the last list must be empty. In French, five letters have 4 lists, so
    // places 4 to 6 are looked at; six letters have 7, so the inner loop does not run.
    for (int length = 5; length <= 7; ++length) {
        const uz::WordListEntry &entry = table.forLength(length);
        for (int index = entry.count; index < 7; ++index)
            QVERIFY(entry.paths[index].isEmpty());
    }
    QVERIFY(shell.windows().languageDialog->isHidden());
    QVERIFY(shell.windows().mainWindow->isEnabled());
    QVERIFY(shell.windows().mainWindow->fiveLettersAction->isChecked());
}

// If a check fails here, Qt Test runs none of the test functions, so none meets a fixture that was
// not started.
void TestLanguage::initTestCase()
{
    // One game per choice, each in its own directory, shared by the rows.
    // The windows not brought forward yet make their controls after the
    // choice, in its language (made here, while that game's translation is
    // the one installed).
    m_french = std::make_unique<ShellFixture>();
    QVERIFY(m_french->startIn(false));
    makeEveryControl(m_french->windows());
    m_english = std::make_unique<ShellFixture>();
    QVERIFY(m_english->startIn(true));
    makeEveryControl(m_english->windows());
}

// The games end in the reverse order of their start, while the QApplication of main() still
// exists. A fixture that was never made is null, and resetting it does nothing.
void TestLanguage::cleanupTestCase()
{
    m_english.reset();
    m_french.reset();
}

// Builds texts only and touches no window, so a wrong name shows up in captions() and not here.
void TestLanguage::captions_data()
{
    addCaptionColumns();
    addTranslatedRows();
    addUnchangedRows();
}

// The French choice keeps every caption of the windows as designed; the
// English one sets the English texts, trailing blanks included.
void TestLanguage::captions()
{
    // The comparison is exact: for "training timeCaption" the English game must show "Time : "
    // with its last blank. When the French text differs, the row ends before the English one is
    // read.
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, french);
    QFETCH(QString, english);
    QCOMPARE(captionOf(m_french->windows(), window, control), french);
    QCOMPARE(captionOf(m_english->windows(), window, control), english);
}

// Closes the dialog without pressing either button, which must count as choosing French and not
// leave the game without a language.
void TestLanguage::closingDialogChoosesFrench()
{
    ShellFixture shell;
    QVERIFY(shell.start());
    QVERIFY(shell.windows().languageDialog->close());
    QVERIFY(shell.windows().languageDialog->isHidden());
    QVERIFY(shell.windows().mainWindow->isEnabled());
    QCOMPARE(shell.context().englishMode, false);
    QCOMPARE(shell.windows().mainWindow->helpFile(), QStringLiteral("ultraz.html"));
    // Seven lists of six letters mark the French table; the English one has 4.
    QCOMPARE(shell.context().dictionary.table().forLength(6).count, 7);
}

void TestLanguage::helpPageOfLanguage_data()
{
    QTest::addColumn<bool>("english");
    // Also decides how the help is opened: 0 through the menu entry, 1 with F1 in the main window,
    // which must lead to the page on proposing a word.
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("French contents") << false << 0 << "ULTRAZORMI"
                                     << "Trouvez le mot caché";
    QTest::newRow("English contents") << true << 0 << "ULTRAZORMI"
                                      << "Find the hidden word";
    QTest::newRow("French topic 1") << false << 1 << "Proposer un mot"
                                    << "Tapez votre mot";
    QTest::newRow("English topic 1") << true << 1 << "Suggesting a word"
                                     << "Type your word";
}

// The help is a list of topics, each shown alone on a short page; the
// keyboard is in the list, whose arrows move from page to page, and a link
// to an anchor shows the topic holding it.
void TestLanguage::helpPageOfLanguage()
{
    QFETCH(bool, english);
    QFETCH(int, topic);
    QFETCH(QString, title);
    QFETCH(QString, text);
    ShellFixture shell;
    QVERIFY(shell.startIn(english));
    uz::MainWindow *main = shell.windows().mainWindow;
    if (topic == 0) {
        main->helpAction->trigger();
    } else {
        main->activateWindow();
        QTest::keyClick(main, Qt::Key_F1);
    }
    uz::HelpWindow *help = main->helpWindow();
    QVERIFY(help->isVisible());
    QListWidget *topics = help->topics();
    // The opening words, then the nine sections of the help file.
    QCOMPARE(topics->count(), 10);
    // The list, the name a screen reader gives the page and the page's text must all tell of the
    // same topic.
    QCOMPARE(topics->currentItem()->text(), title);
    QCOMPARE(help->browser()->accessibleName(), title);
    QVERIFY(help->browser()->toPlainText().contains(text));
    // Qt reports a focus widget only in an active window, so the wait comes before the focus is
    // checked.
    QVERIFY(QTest::qWaitForWindowActive(help));
    QCOMPARE(QApplication::focusWidget(), topics);

    // Each page is a part of the help, none of it most of it.
    qsizetype whole = 0;
    qsizetype longest = 0;
    for (int row = 0; row < topics->count(); ++row) {
        // The page is read straight after the row is set, with no wait between: the change of
        // topic must fill the browser at once.
        topics->setCurrentRow(row);
        const QString page = help->browser()->toPlainText();
        QVERIFY(page.contains(topics->item(row)->text()));
        whole += page.size();
        longest = std::max(longest, page.size());
    }
    // The longest page must stay under a quarter of the pages' total: with 8000 characters in all,
    // one of 2000 already fails.
    QVERIFY2(longest * 4 < whole, qPrintable(QStringLiteral("%1 of %2").arg(longest).arg(whole)));

    // The loop left the list on its last row, where the Down key has nowhere to go; from row 1 it
    // leads to row 2.
    topics->setCurrentRow(1);
    QTest::keyClick(topics, Qt::Key_Down);
    QCOMPARE(topics->currentRow(), 2);
    QVERIFY(help->browser()->toPlainText().contains(topics->item(2)->text()));
    // The menu's page links to the options' page.
    emit help->browser()->anchorClicked(QUrl(QStringLiteral("#options")));
    // The signal is emitted directly, so no link has to be found and clicked in the page. Rows
    // count from 0 and row 0 holds the opening words, so row 7 is the seventh section.
    QCOMPARE(topics->currentRow(), 7);
}

void TestLanguage::helpWindowCloses_data()
{
    QTest::addColumn<bool>("english");
    // Either the keys to press or, for a button, the caption it must bear before it is clicked.
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << false << "Esc";
    QTest::newRow("Ctrl+W") << false << "Ctrl+W";
    QTest::newRow("its French button") << false << "Fermer";
    QTest::newRow("its English button") << true << "Close";
}

// Each way of closing gets a fresh game. The keys go to the browser, not to the window, as they
// would for a reader who has clicked in the page: the browser must not swallow them.
void TestLanguage::helpWindowCloses()
{
    QFETCH(bool, english);
    QFETCH(QString, how);
    ShellFixture shell;
    QVERIFY(shell.startIn(english));
    uz::MainWindow *main = shell.windows().mainWindow;
    main->helpAction->trigger();
    uz::HelpWindow *help = main->helpWindow();
    QVERIFY(help->isVisible());
    // A window of its own that belongs to the main window, over its centre.
    QVERIFY(help->isWindow());
    // It has a parent although it is a window, so Qt destroys it with the main window.
    QCOMPARE(help->parentWidget(), main);
    QVERIFY(!help->isModal());
    // QRect::center() rounds to whole pixels, so two well-centred windows may differ by one pixel
    // across and one down, which makes 2.
    QVERIFY((help->geometry().center() - main->geometry().center()).manhattanLength() <= 2);
    if (how == QLatin1String("Esc")) {
        QTest::keyClick(help->browser(), Qt::Key_Escape);
    } else if (how == QLatin1String("Ctrl+W")) {
        // A Qt shortcut bound to a window is matched only while that window is active, hence the
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTest::keyClick(help->browser(), Qt::Key_W, Qt::ControlModifier);
    } else {
        QCOMPARE(help->closeButton()->text(), how);
        help->closeButton()->click();
    }
    // Closing hides the help window but must not delete it, as the pointer is still used here.
    QVERIFY(help->isHidden());
    QVERIFY(main->isVisible());
}

// The test object is declared after the application and is therefore destroyed before it, along
// with any fixture it still holds.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The tests close and hide windows; without this, closing the last visible one would ask the
    // application to quit in the middle of the run.
    QApplication::setQuitOnLastWindowClosed(false);
    TestLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_language.moc"
