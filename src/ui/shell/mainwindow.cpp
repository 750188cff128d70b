#include "ui/shell/mainwindow.h"

#include "play/gamecontext.h"
#include "ui/kit/childform.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gamepalette.h"
#include "ui/kit/screen.h"
#include "ui/shell/helpwindow.h"
#include "ui/shell/menuitemaccessible.h"
#include "ui/shell/services.h"

#include <QActionEvent>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace uz {

namespace {

// The frame's outer size, and the Windows frame it was measured with (a
// sizeable border of 4 pixels and a caption of 19), which the window
// manager adds around our client area.
constexpr QSize OuterSize(588, 437);
constexpr QSize FrameExtent(8, 27);

QAction *addItem(QMenu *menu, const char *name)
{
    QAction *action = menu->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction *addSeparator(QMenu *menu, const char *name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

// Keeps a menu opened by Alt and its letter from being closed by the Alt
// press of that same chord. With a screen reader on the accessibility bus,
// Qt holds each key until the reader has seen it, but matches the letter as
// the menu's shortcut at once: on a slow machine the held Alt press comes
// after the menu has opened, and a menu closes on an Alt press. An Alt press
// that comes before the menu has seen Alt released belongs to the chord
// that opened it; once Alt is released, Alt closes the menu as before.
class OpeningChordAltFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            m_chordHeld = QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
            break;
        case QEvent::Hide:
            m_chordHeld = false;
            break;
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt)
                m_chordHeld = false;
            break;
        case QEvent::KeyPress:
            if (m_chordHeld && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Alt)
                return true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_chordHeld = false;
};

QMenu *addMenu(QMenuBar *bar, const char *name, const QString &caption)
{
    auto *menu = new QMenu(caption, bar);
    menu->setObjectName(QString::fromLatin1(name));
    menu->installEventFilter(new OpeningChordAltFilter(menu));
    bar->addMenu(menu);
    return menu;
}

// Holds back the menu bar's handling of its titles' changes while it lives,
// and hands the bar one change at its end. Disabling the window disables
// each menu, and each menu then changes its title: the bar would lay out
// all its titles again for each of them. Not used with a native menu bar,
// which has each title's change passed on to it.
class MenuTitleChangesHeld : public QObject
{
public:
    explicit MenuTitleChangesHeld(QMenuBar *bar)
        : m_bar(bar->isNativeMenuBar() ? nullptr : bar)
    {
        if (m_bar)
            m_bar->installEventFilter(this);
    }

    ~MenuTitleChangesHeld() override
    {
        if (!m_bar)
            return;
        m_bar->removeEventFilter(this);
        if (m_lastChanged) {
            QActionEvent change(QEvent::ActionChanged, m_lastChanged);
            QCoreApplication::sendEvent(m_bar, &change);
        }
    }

    MenuTitleChangesHeld(const MenuTitleChangesHeld &) = delete;
    MenuTitleChangesHeld &operator=(const MenuTitleChangesHeld &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_bar && event->type() == QEvent::ActionChanged) {
            m_lastChanged = static_cast<QActionEvent *>(event)->action();
            return true;
        }
        return false;
    }

private:
    QMenuBar *m_bar;
    QPointer<QAction> m_lastChanged;
};

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral(" ULTRAZORMI"));
    resize(OuterSize - FrameExtent);
    setFont(serifFont(16, false));

    m_childFrame = new ChildFrame(this);
    m_childFrame->setObjectName(QStringLiteral("childFrame"));
    // The child windows draw with the game's colours; the menu keeps the
    // desktop's.
    useGamePalette(m_childFrame);
    setCentralWidget(m_childFrame);

    createMenu();
    centreOnScreen(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::createMenu()
{
    mainMenu = menuBar();
    mainMenu->setObjectName(QStringLiteral("mainMenu"));
    // The menu keeps the desktop's menu font, not the frame's serif: every
    // property of it, its style hint included, which it would otherwise take
    // from the frame's font (a serif hint that makes the desktop's font
    // another font to load, and may pick a serif fallback).
    QFont menuFont = QApplication::font(mainMenu);
    menuFont.setResolveMask(QFont::AllPropertiesResolved);
    mainMenu->setFont(menuFont);

    gameMenu = addMenu(mainMenu, "gameMenu", QStringLiteral("&ZORMI"));
    newTrainingAction = addItem(gameMenu, "newTrainingAction");
    endTrainingAction = addItem(gameMenu, "endTrainingAction");
    duelSeparator = addSeparator(gameMenu, "duelSeparator");
    newDuelAction = addItem(gameMenu, "newDuelAction");
    endDuelAction = addItem(gameMenu, "endDuelAction");
    quitSeparator = addSeparator(gameMenu, "quitSeparator");
    quitAction = addItem(gameMenu, "quitAction");

    optionsMenu = addMenu(mainMenu, "optionsMenu", QStringLiteral("&OPTIONS"));
    fiveLettersAction = addItem(optionsMenu, "fiveLettersAction");
    sixLettersAction = addItem(optionsMenu, "sixLettersAction");
    sevenLettersAction = addItem(optionsMenu, "sevenLettersAction");
    optionSeparator = addSeparator(optionsMenu, "optionSeparator");
    letterSummaryAction = addItem(optionsMenu, "letterSummaryAction");
    markShapesAction = addItem(optionsMenu, "markShapesAction");
    keepStatisticsAction = addItem(optionsMenu, "keepStatisticsAction");
    hardModeAction = addItem(optionsMenu, "hardModeAction");
    for (QAction *option :
         {letterSummaryAction, markShapesAction, keepStatisticsAction, hardModeAction})
        option->setCheckable(true);

    scoresMenu = addMenu(mainMenu, "scoresMenu", QStringLiteral("&SCORES"));
    trainingScoresAction = addItem(scoresMenu, "trainingScoresAction");
    duelScoresAction = addItem(scoresMenu, "duelScoresAction");
    statisticsAction = addItem(scoresMenu, "statisticsAction");

    helpMenu = addMenu(mainMenu, "helpMenu", QStringLiteral("?"));
    helpAction = addItem(helpMenu, "helpAction");

    wordLengths = new QActionGroup(this);
    // Qt 6.4 does not tell a reader that an item can be checked, only that
    // it is: the name says it.
    for (QAction *option : {letterSummaryAction, markShapesAction, keepStatisticsAction}) {
        exposeMenuItem(option,
                       tr("%1, case à cocher").arg(option->text().remove(QLatin1Char('&'))));
    }
    for (QAction *length : {fiveLettersAction, sixLettersAction, sevenLettersAction}) {
        length->setCheckable(true);
        wordLengths->addAction(length);
    }
    retranslateUi();

    connect(quitAction, &QAction::triggered, qApp, &QApplication::quit);
    connect(helpAction, &QAction::triggered, this, [this] { showHelpTopic(0); });
}

void MainWindow::showDialog(QWidget *dialog)
{
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void MainWindow::enableAfterDialog()
{
    setWindowEnabled(true);
    activateWindow();
}

void MainWindow::setWindowEnabled(bool enabled)
{
    const MenuTitleChangesHeld held(mainMenu);
    setEnabled(enabled);
}

void MainWindow::activateOnce()
{
    if (m_activated)
        return;
    m_activated = true;
    emit firstActivated();
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        activateOnce();
    return QMainWindow::event(event);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Without a window manager the frame may never be activated: the start-up
    // step then runs as soon as the loop has shown it.
    if (!m_activated)
        QTimer::singleShot(0, this, &MainWindow::activateOnce);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // F1 anywhere in the frame (a key no child uses reaches it) opens topic 1.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        showHelpTopic(1);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing the frame ends the program, like quitAction, also while a dialog
    // of the shell is open.
    event->accept();
    QApplication::quit();
}

void MainWindow::showOptions(const PlayOptions &options, int wordLength)
{
    // The group takes the check mark off the others.
    QAction *lengths[] = {fiveLettersAction, sixLettersAction, sevenLettersAction};
    lengths[std::clamp(wordLength, 5, 7) - 5]->setChecked(true);
    letterSummaryAction->setChecked(options.letterSummary);
    markShapesAction->setChecked(options.markShapes);
    keepStatisticsAction->setChecked(options.statistics);
    hardModeAction->setChecked(options.hardMode);
}

void MainWindow::showHelpTopic(int topic)
{
    // The browser is made at the first request for help: most runs never ask.
    if (!m_helpWindow)
        m_helpWindow = std::make_unique<HelpWindow>(this);
    m_helpWindow->showPage(m_helpFile, topic);
}

void MainWindow::retranslateUi()
{
    newTrainingAction->setText(tr("&Entrainement (1 joueur)"));
    endTrainingAction->setText(tr("&Fin entrainement"));
    newDuelAction->setText(tr("Nouvelle &partie (2 joueurs)"));
    endDuelAction->setText(tr("F&in de la partie"));
    quitAction->setText(tr("&Quitter"));
    fiveLettersAction->setText(tr("&5 lettres"));
    sixLettersAction->setText(tr("&6 lettres"));
    sevenLettersAction->setText(tr("&7 lettres"));
    trainingScoresAction->setText(tr("&Entrainement"));
    duelScoresAction->setText(tr("&Partie"));
    letterSummaryAction->setText(tr("&Résumé des lettres"));
    markShapesAction->setText(tr("Marques en &formes"));
    keepStatisticsAction->setText(tr("&Tenir les statistiques"));
    hardModeAction->setText(tr("Mode &difficile"));
    statisticsAction->setText(tr("&Statistiques"));
    helpAction->setText(tr("&Aide"));
    // The "?" caption stays; a reader is told what the menu holds.
    exposeMenuItem(helpMenu->menuAction(), tr("Aide"));
    // Qt 6.4 does not tell a reader that an item can be checked, only that
    // it is: the name says it.
    for (QAction *option : {letterSummaryAction, markShapesAction, keepStatisticsAction}) {
        exposeMenuItem(option,
                       tr("%1, case à cocher").arg(option->text().remove(QLatin1Char('&'))));
    }
    for (QAction *length : {fiveLettersAction, sixLettersAction, sevenLettersAction}) {
        exposeMenuItem(length,
                       tr("%1, longueur des mots : un choix parmi trois")
                           .arg(length->text().remove(QLatin1Char('&'))));
    }
    helpMenu->setAccessibleName(tr("Aide"));
}

} // namespace uz
