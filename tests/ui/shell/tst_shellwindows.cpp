// The design of the shell's own windows: places, sizes, fonts and colours of
// the language dialog, the title window and the picture windows.

#include "support/shellfixture.h"

#include "ui/duel/duelboard.h"
#include "ui/scores/duelscoretable.h"
#include "ui/scores/scoretableform.h"
#include "ui/scores/trainingscoretable.h"
#include "ui/shell/duelnamesdialog.h"
#include "ui/shell/languagedialog.h"
#include "ui/shell/lookupwindow.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/playernamedialog.h"
#include "ui/shell/titlewindow.h"
#include "ui/shell/wordinsertionwindow.h"
#include "ui/training/trainingboard.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using uz::test::ShellFixture;

// Checks the shell's windows against fixed figures of their design, and checks what they report to
// the window system and to assistive technology. Qt Test runs initTestCase() first, then the slots
// in the order declared here, once per row where a slot has a _data() partner, and
// cleanupTestCase() last. The slots share one ShellFixture, so a window left shown, hidden or
// disabled by one slot is found that way by the next. namedForAssistiveTechnology() builds its own
// shell for each row instead, since the language differs from row to row. It and controls() find
// their widgets by the object names written in the rows.
class TestShellWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void controls_data();
    void controls();
    void languageDialogLook();
    void pictureWindows_data();
    void pictureWindows();
    void mainWindow();
    void ownedByTheMainWindow_data();
    void ownedByTheMainWindow();
    void namedForAssistiveTechnology_data();
    void namedForAssistiveTechnology();

private:
    // Owns the shared shell. Null before initTestCase() and after cleanupTestCase(), so only the
    // slots that run between them may use it.
    std::unique_ptr<ShellFixture> m_shell;
};

// The shell is created but no language is started, the same state that
// namedForAssistiveTechnology() uses for the language dialog.
void TestShellWindows::initTestCase()
{
    m_shell = std::make_unique<ShellFixture>();
    m_shell->create();
}

// Destroys the shell, with what it owns, while the QApplication of main() still exists, as widgets
// must not outlive it.
void TestShellWindows::cleanupTestCase()
{
    m_shell.reset();
}

// One row per control. Two values switch checks in controls(): an invalid geometry means that only
// the position is compared, and a pixel size of 0 means that the control's font and text colour
// are not looked at, as for the flags, the frame and the title picture.
void TestShellWindows::controls_data()
{
    // The column names and types must match the QFETCH lines of controls(), and each row must
    // stream its values in this order. A plain string literal is stored as a QString, so it fits
    // these columns.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("family");

    QTest::newRow("language dialog, French banner")
        << "languageDialog"
        << "frenchBanner" << QRect(48, 8, 329, 25) << 16 << "Liberation Serif";
    QTest::newRow("language dialog, English banner")
        << "languageDialog"
        << "englishBanner" << QRect(48, 40, 329, 25) << 16 << "Liberation Serif";
    QTest::newRow("language dialog, French flag")
        << "languageDialog"
        << "frenchFlag" << QRect(56, 96, 127, 74) << 0 << "";
    QTest::newRow("language dialog, British flag")
        << "languageDialog"
        << "englishFlag" << QRect(240, 96, 131, 72) << 0 << "";
    QTest::newRow("language dialog, French button")
        << "languageDialog"
        << "frenchButton" << QRect(56, 192, 129, 25) << 16 << "Liberation Serif";
    QTest::newRow("language dialog, English button")
        << "languageDialog"
        << "englishButton" << QRect(240, 192, 129, 25) << 16 << "Liberation Serif";
    // Any window name other than "languageDialog" selects the title window in controls().
    QTest::newRow("title window, frame") << "title"
                                         << "frame" << QRect(8, 8, 561, 353) << 0 << "";
    QTest::newRow("title window, picture") << "title"
                                           << "titlePicture" << QRect(8, 8, 545, 257) << 0 << "";
    QTest::newRow("title window, credit")
        << "title"
        << "credit" << QRect(8, 272, 545, 13) << 11 << "Liberation Sans";
    // QRect() has no width or height, so isValid() is false and controls() compares the position
    // with (8, 296) instead. The label's width follows its text, so no fixed rectangle could be
    // given.
    QTest::newRow("title window, version") << "title"
                                           << "versionLabel" << QRect() << 11 << "Liberation Sans";
}

void TestShellWindows::controls()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    QFETCH(int, pixelSize);
    QFETCH(QString, family);
    uz::Windows &w = m_shell->windows();
    // The casts give both branches the common type QWidget *, which the conditional operator
    // needs.
    QWidget *owner = window == "languageDialog" ? static_cast<QWidget *>(w.languageDialog)
                                                : static_cast<QWidget *>(w.titleWindow);
    // Searches the children at every depth by object name. The geometry compared below is relative
    // to the widget's direct parent, which need not be the window itself.
    auto *widget = owner->findChild<QWidget *>(control);
    QVERIFY(widget);
    if (geometry.isValid())
        QCOMPARE(widget->geometry(), geometry);
    else
        QCOMPARE(widget->pos(), QPoint(8, 296)); // as wide as its text
    // Font and colour go together: a row with a pixel size also expects bold black text. For
    // example, the credit row asks for 11 pixels of Liberation Sans, while the frame row with 0
    // skips all four checks.
    if (pixelSize) {
        QCOMPARE(widget->font().pixelSize(), pixelSize);
        // family() gives the family that was asked for, not the one the system found for it, so
        // this passes whether or not the font is installed.
        QCOMPARE(widget->font().family(), family);
        QVERIFY(widget->font().bold());
        // foregroundRole() names the palette entry the widget draws its text with, which differs
        // between a label and a button, so one line serves both.
        QCOMPARE(widget->palette().color(widget->foregroundRole()), QColor(Qt::black));
    }
    if (auto *label = qobject_cast<QLabel *>(widget); label && control.startsWith("Image")) {
        label->grab(); // a picture is drawn at its first paint
        QCOMPARE(label->pixmap().size(), geometry.size());
    }
}

// Covers what the rows of controls() have no column for: the banners' ground and alignment, the
// tab order and the window flags.
void TestShellWindows::languageDialogLook()
{
    uz::LanguageDialog *version = m_shell->windows().languageDialog;
    for (QLabel *banner : {version->frenchBanner, version->englishBanner}) {
        // A label does not paint its palette's Window colour by itself. Without the automatic fill
        // the yellow compared next would be set but not seen.
        QVERIFY(banner->autoFillBackground());
        QCOMPARE(banner->palette().color(QPalette::Window), QColor(255, 255, 0));
        QCOMPARE(banner->alignment(), Qt::AlignCenter);
    }
    QCOMPARE(version->frenchButton->text(), QStringLiteral("Française"));
    // The Tab key goes from the French button straight to the English one.
    QCOMPARE(version->frenchButton->nextInFocusChain(), version->englishButton);
    QVERIFY(version->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Qt::Dialog is made of more than one bit, and testFlag() asks for all of them, so a plain
    // window does not pass.
    QVERIFY(version->windowFlags().testFlag(Qt::Dialog));
}

// The "books" column picks the window: true for the word insertion window, false for the look-up
// window. "stretched" tells whether its label scales the picture to the label's size.
void TestShellWindows::pictureWindows_data()
{
    QTest::addColumn<bool>("books");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("stretched");
    QTest::newRow("look-up") << false << QSize(116, 147) << false;
    QTest::newRow("word insertion") << true << QSize(125, 164) << true;
}

// Shown and repainted without returning to the event loop, the window has
// its picture on aqua.
void TestShellWindows::pictureWindows()
{
    QFETCH(bool, books);
    QFETCH(QSize, size);
    QFETCH(bool, stretched);
    uz::Windows &w = m_shell->windows();
    uz::PictureWindow *window = books ? static_cast<uz::PictureWindow *>(w.wordInsertionWindow)
                                      : static_cast<uz::PictureWindow *>(w.lookUpWindow);
    QCOMPARE(window->size(), size);
    // The label covers the whole window, so any aqua seen in the grabbed image shows through or
    // around the picture, not beside the label.
    QCOMPARE(window->pictureLabel->geometry(), QRect(QPoint(0, 0), size));
    QCOMPARE(window->pictureLabel->hasScaledContents(), stretched);
    QCOMPARE(window->palette().color(QPalette::Window), QColor(0, 255, 255));
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    window->show();
    // repaint() paints at once, where update() would wait for the event loop, which this test does
    // not enter.
    window->repaint();
    QVERIFY(window->isVisible());
    const QImage painted = window->grab().toImage();
    // Hidden before the colours are compared: a failed QCOMPARE leaves the function at once, and
    // the shared window would stay on screen for the later slots.
    window->hide();
    // The top left corner must be ground, so the picture leaves it uncovered.
    QCOMPARE(painted.pixelColor(0, 0), QColor(0, 255, 255));
    // Some of the picture differs from the ground.
    bool drawn = false;
    // Samples every fourth pixel both ways and stops at the first that is not aqua. For the 116 x
    // 147 look-up window at one image pixel per unit that is at most 29 x 37 = 1073 samples.
    for (int y = 0; y < painted.height() && !drawn; y += 4)
        for (int x = 0; x < painted.width() && !drawn; x += 4)
            drawn = painted.pixelColor(x, y) != QColor(0, 255, 255);
    QVERIFY(drawn);
}

void TestShellWindows::ownedByTheMainWindow_data()
{
    QTest::addColumn<QString>("window");
    // Each name must also be a key of the hash in ownedByTheMainWindow(), because a lookup there
    // of an unknown key gives a null window.
    for (const char *name : {"languageDialog", "playerNameDialog", "duelNamesDialog",
                             "lookUpWindow", "wordInsertionWindow"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Each top-level window is shown transient for the main window (a Wayland
// shell maps it over it), without being its child: the shell disables the
// main window while a dialog is open, and the dialog stays enabled.
void TestShellWindows::ownedByTheMainWindow()
{
    QFETCH(QString, window);
    uz::Windows &w = m_shell->windows();
    QHash<QString, QWidget *> windows;
    windows.insert(QStringLiteral("languageDialog"), w.languageDialog);
    windows.insert(QStringLiteral("playerNameDialog"), w.playerNameDialog);
    windows.insert(QStringLiteral("duelNamesDialog"), w.duelNamesDialog);
    windows.insert(QStringLiteral("lookUpWindow"), w.lookUpWindow);
    windows.insert(QStringLiteral("wordInsertionWindow"), w.wordInsertionWindow);
    QWidget *shown = windows.value(window);
    uz::MainWindow *main = w.mainWindow;
    main->show();
    // The main window must have its native window before its handle can be compared with the
    // dialog's transient parent.
    QVERIFY(QTest::qWaitForWindowExposed(main));
    // Does what the shell does while a dialog is open. A child widget would be disabled along with
    // its parent, which is what the isEnabled() check below would catch.
    main->setEnabled(false);
    shown->show();
    // A top-level widget gets its window handle when it is first shown, so this can only be asked
    // after show().
    QVERIFY(shown->windowHandle());
    QCOMPARE(shown->windowHandle()->transientParent(), main->windowHandle());
    QCOMPARE(shown->parentWidget(), nullptr);
    QVERIFY(shown->isEnabled());
    // The link to the main window lasts only while the window is shown: the handle survives
    // hide(), but its transient parent must be null again.
    shown->hide();
    // The main window is shared by the rows and slots, so it is enabled again for the next one.
    main->setEnabled(true);
    QCOMPARE(shown->windowHandle()->transientParent(), nullptr);
}

// The expected size leaves 588 - 580 = 8 pixels of width and 437 - 410 = 27 of height to the
// window manager's frame. Being declared earlier, this slot runs before ownedByTheMainWindow()
// shows the same window.
void TestShellWindows::mainWindow()
{
    uz::MainWindow *main = m_shell->windows().mainWindow;
    QCOMPARE(main->font().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(main->font().pixelSize(), 16);
    // The outer 588 x 437 less the frame the window manager adds.
    QCOMPARE(main->size(), QSize(580, 410));
    // The menu has the desktop's font whole: nothing of the frame's serif,
    // not even its style hint.
    const QFont menuFont = main->mainMenu->font();
    // The font the application gives to widgets of the menu's class, which is what the menu would
    // have if it took nothing from the main window.
    const QFont desktopFont = QApplication::font(main->mainMenu);
    // QCOMPARE stops at the first mismatch, so a wrong family or style hint is reported by itself
    // before the whole fonts are compared.
    QCOMPARE(menuFont.family(), desktopFont.family());
    QCOMPARE(menuFont.styleHint(), desktopFont.styleHint());
    QCOMPARE(menuFont, desktopFont);
}

// A row with a labelledBy caption must name a QLabel, as the test puts "07" into it. The name must
// then be the caption, one space and the value: both "Temps écoulé :" and "Time : ", which ends
// with a space of its own, lead to a single space before 07.
void TestShellWindows::namedForAssistiveTechnology_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control"); // empty: the window itself
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("labelledBy"); // the caption of a value, which shows "07"

    // Roles are kept as int to fit the column. The value -1 is no accessible role and makes the
    // test skip the role check.
    const int dialog = QAccessible::Dialog;
    const int text = QAccessible::StaticText;
    const int bar = QAccessible::ProgressBar;
    const int table = QAccessible::Table;
    const int any = -1;
    // The language dialog serves both languages before one is chosen.
    QTest::newRow("language dialog") << false << "languageDialog"
                                     << "" << dialog << "Version"
                                     << "";
    QTest::newRow("French flag") << false << "languageDialog"
                                 << "frenchFlag" << any << "Drapeau français (French flag)"
                                 << "";
    QTest::newRow("British flag") << false << "languageDialog"
                                  << "englishFlag" << any << "Drapeau britannique (British flag)"
                                  << "";
    QTest::newRow("title picture") << false << "titleWindow"
                                   << "titlePicture" << any << "ULTRAZORMI, image du titre"
                                   << "";
    QTest::newRow("title picture, English") << true << "titleWindow"
                                            << "titlePicture" << any << "ULTRAZORMI, title picture"
                                            << "";
    QTest::newRow("training clock") << false << "trainingBoard"
                                    << "timeValue" << text << "Temps écoulé : 07"
                                    << "Temps écoulé :";
    QTest::newRow("training clock, English") << true << "trainingBoard"
                                             << "timeValue" << text << "Time : 07"
                                             << "Time : ";
    QTest::newRow("training points") << false << "trainingBoard"
                                     << "pointsValue" << text << "Nombre de points : 07"
                                     << "Nombre de points :";
    QTest::newRow("training bar") << false << "trainingBoard"
                                  << "timeBar" << bar
                                  << "Secondes de la proposition : 20 secondes restantes"
                                  << "";
    QTest::newRow("training bar, English")
        << true << "trainingBoard"
        << "timeBar" << bar << "Seconds of the suggestion : 20 seconds left"
        << "";
    QTest::newRow("duel bar 2") << false << "duelBoard"
                                << "timeBar2" << bar
                                << "Secondes de la proposition, joueur 2 : 20 secondes restantes"
                                << "";
    QTest::newRow("duel bar 1, English")
        << true << "duelBoard"
        << "timeBar1" << bar << "Seconds of the suggestion, player 1 : 20 seconds left"
        << "";
    QTest::newRow("duel points 2, English") << true << "duelBoard"
                                            << "pointsValue2" << text << "Points : 07"
                                            << "Points : ";
    QTest::newRow("training table") << false << "trainingScores"
                                    << "grid" << table << "Les meilleurs joueurs à l'entrainement"
                                    << "";
    QTest::newRow("duel table, English") << true << "duelScores"
                                         << "grid" << table << "BEST PLAYERS AT GAME"
                                         << "";
    QTest::newRow("trophy") << false << "trainingScores"
                            << "pictureLabel" << any << "Coupe des meilleurs joueurs"
                            << "";
    QTest::newRow("trophy, English") << true << "duelScores"
                                     << "pictureLabel" << any << "Trophy of the best players"
                                     << "";
}

// The role and name assistive technology reads for the windows' controls, in
// the language chosen, and the caption that labels a value.
void TestShellWindows::namedForAssistiveTechnology()
{
    QFETCH(bool, english);
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, labelledBy);
    // A new shell for each row, destroyed at its end, so neither the language nor the "07" reaches
    // another row.
    ShellFixture shell;
    // The language dialog is read before any language is started, so the "english" value of its
    // rows has no effect.
    if (window == "languageDialog")
        shell.create();
    else
        QVERIFY(shell.startIn(english));
    uz::Windows &w = shell.windows();
    const QList<QWidget *> windows{w.languageDialog, w.titleWindow,    w.trainingBoard,
                                   w.duelBoard,      w.trainingScores, w.duelScores};
    // Stays null if no window has the row's name, and the check after the loop then fails the row
    // instead of letting it use a null pointer.
    QWidget *owner = nullptr;
    for (QWidget *candidate : windows) {
        if (candidate->objectName() == window)
            owner = candidate;
    }
    QVERIFY(owner);
    uz::test::makeControls(owner);
    // An empty control name stands for the window itself, as in the row that expects the name
    // "Version" and the dialog role.
    QWidget *widget = control.isEmpty() ? owner : owner->findChild<QWidget *>(control);
    QVERIFY(widget);
    // A labelled value shows "07".
    if (!labelledBy.isEmpty())
        qobject_cast<QLabel *>(widget)->setText(QStringLiteral("07"));
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(reader);
    if (role != -1)
        QCOMPARE(int(reader->role()), role);
    // Read after "07" was set, so the name has to follow the value now shown and not one fixed
    // when the label was made.
    QCOMPARE(reader->text(QAccessible::Name), name);
    QStringList labels;
    // Each relation pairs another accessible object with its role towards this one. Asking for
    // Label gives the objects that label the value, and their names are the captions.
    for (const auto &relation : reader->relations(QAccessible::Label))
        labels << relation.first->text(QAccessible::Name);
    // A control in a group box is labelled by the box's title too.
    if (!labelledBy.isEmpty())
        QVERIFY2(labels.contains(labelledBy), qPrintable(labels.join(QStringLiteral(" | "))));
}

// Written out instead of using QTEST_MAIN so that the setting below can be made before the first
// test.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The tests show and hide windows one after another, and closing the last visible one must not
    // make the application quit.
    QApplication::setQuitOnLastWindowClosed(false);
    // Declared after the application, so it is destroyed before it.
    TestShellWindows test;
    // The number of failed tests becomes the exit code, 0 when all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shellwindows.moc"
