#include "ui/shell/tultrazormi.h"

#include "core/common/fileerror.h"
#include "core/common/nativepath.h"
#include "core/dictionary/listtools.h"
#include "core/scores/scorefile.h"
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

QMenu *addMenu(QMenuBar *bar, const char *name, const QString &caption)
{
    auto *menu = new QMenu(caption, bar);
    menu->setObjectName(QString::fromLatin1(name));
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

TULTRAZORMI::TULTRAZORMI(GameContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("ULTRAZORMI"));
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

    FormCreate();
}

TULTRAZORMI::~TULTRAZORMI() = default;

void TULTRAZORMI::createMenu()
{
    menu_princ = menuBar();
    menu_princ->setObjectName(QStringLiteral("menu_princ"));
    // The menu keeps the desktop's menu font, not the frame's serif: every
    // property of it, its style hint included, which it would otherwise take
    // from the frame's font (a serif hint that makes the desktop's font
    // another font to load, and may pick a serif fallback).
    QFont menuFont = QApplication::font(menu_princ);
    menuFont.setResolveMask(QFont::AllPropertiesResolved);
    menu_princ->setFont(menuFont);

    ZORMI1 = addMenu(menu_princ, "ZORMI1", QStringLiteral("&ZORMI"));
    Entrainementjeu = addItem(ZORMI1, "Entrainementjeu");
    Finentrainement = addItem(ZORMI1, "Finentrainement");
    Nouvellepartie2joueurs1 = addSeparator(ZORMI1, "Nouvellepartie2joueurs1");
    Nouvellepartie = addItem(ZORMI1, "Nouvellepartie");
    Findelapartie = addItem(ZORMI1, "Findelapartie");
    N1 = addSeparator(ZORMI1, "N1");
    Quitter = addItem(ZORMI1, "Quitter");

    Options1 = addMenu(menu_princ, "Options1", QStringLiteral("&OPTIONS"));
    N5lettres1 = addItem(Options1, "N5lettres1");
    N6lettres1 = addItem(Options1, "N6lettres1");
    N7lettres1 = addItem(Options1, "N7lettres1");
    N2 = addSeparator(Options1, "N2");
    Resumelettres1 = addItem(Options1, "Resumelettres1");
    Formesmarques1 = addItem(Options1, "Formesmarques1");
    Statistiques1 = addItem(Options1, "Statistiques1");
    hardMode = addItem(Options1, "hardMode");
    for (QAction *option : {Resumelettres1, Formesmarques1, Statistiques1, hardMode})
        option->setCheckable(true);

    scores = addMenu(menu_princ, "scores", QStringLiteral("&SCORES"));
    scentrainement = addItem(scores, "scentrainement");
    scpartie = addItem(scores, "scpartie");
    scstatistiques = addItem(scores, "scstatistiques");

    DIVERS = addMenu(menu_princ, "DIVERS", QStringLiteral("?"));
    AIDE1 = addItem(DIVERS, "AIDE1");

    wordLengths = new QActionGroup(this);
    // Qt 6.4 does not tell a reader that an item can be checked, only that
    // it is: the name says it.
    for (QAction *option : {Resumelettres1, Formesmarques1, Statistiques1}) {
        exposeMenuItem(option,
                       tr("%1, case à cocher").arg(option->text().remove(QLatin1Char('&'))));
    }
    for (QAction *length : {N5lettres1, N6lettres1, N7lettres1}) {
        length->setCheckable(true);
        wordLengths->addAction(length);
    }
    N5lettres1->setChecked(true);
    retranslateUi();

    connect(Quitter, &QAction::triggered, qApp, &QApplication::quit);
    connect(AIDE1, &QAction::triggered, this, [this] { showHelpTopic(0); });
}

void TULTRAZORMI::showDialog(QWidget *dialog)
{
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void TULTRAZORMI::enableAfterDialog()
{
    setWindowEnabled(true);
    activateWindow();
}

void TULTRAZORMI::setWindowEnabled(bool enabled)
{
    const MenuTitleChangesHeld held(menu_princ);
    setEnabled(enabled);
}

void TULTRAZORMI::FormCreate()
{
    try {
        // The directory's bytes, whatever their encoding.
        m_context.gameDirectory = currentDirectory();
    } catch (const FileError &error) {
        m_startupErrors.append(error);
        return;
    }
    // A build of the lists stopped midway is finished (or undone) before any
    // list is read.
    for (const auto &step : {completeStoppedBuild, ensureScoreFiles}) {
        try {
            step(m_context.gameDirectory);
        } catch (const FileError &error) {
            m_startupErrors.append(error);
        }
    }
}

void TULTRAZORMI::activateOnce()
{
    if (m_activated)
        return;
    m_activated = true;
    for (const FileError &error : std::exchange(m_startupErrors, {}))
        m_context.messages.showError(error);
    emit firstActivated();
}

bool TULTRAZORMI::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        activateOnce();
    return QMainWindow::event(event);
}

void TULTRAZORMI::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Without a window manager the frame may never be activated: the start-up
    // step then runs as soon as the loop has shown it.
    if (!m_activated)
        QTimer::singleShot(0, this, &TULTRAZORMI::activateOnce);
}

void TULTRAZORMI::keyPressEvent(QKeyEvent *event)
{
    // F1 anywhere in the frame (a key no child uses reaches it) opens topic 1.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        showHelpTopic(1);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TULTRAZORMI::closeEvent(QCloseEvent *event)
{
    // Closing the frame ends the program, like Quitter, also while a dialog
    // of the shell is open.
    event->accept();
    QApplication::quit();
}

int TULTRAZORMI::wordLengthFromMenu() const
{
    const QAction *checked = wordLengths->checkedAction();
    return checked == N5lettres1 ? 5 : checked == N6lettres1 ? 6 : 7;
}

void TULTRAZORMI::showHelpTopic(int topic)
{
    // The browser is made at the first request for help: most runs never ask.
    if (!m_helpWindow)
        m_helpWindow = std::make_unique<HelpWindow>(this);
    m_helpWindow->showPage(m_context.helpFile, topic);
}

void TULTRAZORMI::retranslateUi()
{
    Entrainementjeu->setText(tr("&Entrainement (1 joueur)"));
    Finentrainement->setText(tr("&Fin entrainement"));
    Nouvellepartie->setText(tr("Nouvelle &partie (2 joueurs)"));
    Findelapartie->setText(tr("F&in de la partie"));
    Quitter->setText(tr("&Quitter"));
    N5lettres1->setText(tr("&5 lettres"));
    N6lettres1->setText(tr("&6 lettres"));
    N7lettres1->setText(tr("&7 lettres"));
    scentrainement->setText(tr("&Entrainement"));
    scpartie->setText(tr("&Partie"));
    Resumelettres1->setText(tr("&Résumé des lettres"));
    Formesmarques1->setText(tr("Marques en &formes"));
    Statistiques1->setText(tr("&Tenir les statistiques"));
    hardMode->setText(tr("Mode &difficile"));
    scstatistiques->setText(tr("&Statistiques"));
    AIDE1->setText(tr("&Aide"));
    // The "?" caption stays; a reader is told what the menu holds.
    exposeMenuItem(DIVERS->menuAction(), tr("Aide"));
    // Qt 6.4 does not tell a reader that an item can be checked, only that
    // it is: the name says it.
    for (QAction *option : {Resumelettres1, Formesmarques1, Statistiques1}) {
        exposeMenuItem(option,
                       tr("%1, case à cocher").arg(option->text().remove(QLatin1Char('&'))));
    }
    for (QAction *length : {N5lettres1, N6lettres1, N7lettres1}) {
        exposeMenuItem(length,
                       tr("%1, longueur des mots : un choix parmi trois")
                           .arg(length->text().remove(QLatin1Char('&'))));
    }
    DIVERS->setAccessibleName(tr("Aide"));
}

} // namespace uz
