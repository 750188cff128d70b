#include "ui/shell/game.h"

#include "core/common/clock.h"
#include "core/common/datafile.h"
#include "ui/kit/boarddictionaryaccess.h"
#include "ui/kit/childform.h"
#include "ui/kit/picturepixels.h"
#include "ui/kit/screen.h"
#include "ui/shell/services.h"
#include "ui/shell/settings.h"
#include "ui/shell/shellcontroller.h"
#include "ui/shell/translation.h"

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

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QScreen>
#include <algorithm>
#include <array>
#include <chrono>

namespace uz {

namespace {

// The top-level windows but the main window, in their order of creation.
std::array<QWidget *, 5> dialogsOf(const Windows &windows)
{
    return {windows.duelNamesDialog, windows.languageDialog, windows.playerNameDialog,
            windows.lookUpWindow, windows.wordInsertionWindow};
}

template<typename Form, typename... Args> Form *createChild(Windows &windows, Args &...args)
{
    // Made inside the frame, so that its controls take their fonts and
    // colours once, and not again when the window is moved into it.
    ChildFrame *frame = windows.mainWindow->childFrame();
    auto *form = new Form(args..., frame);
    frame->addChild(form);
    return form;
}

} // namespace

Game::Game(const Clock &clock, QRandomGenerator &random, Messages &messages, Beeper &beeper)
    : m_context(clock, random, messages, beeper)
    , m_trainingRun(clock, m_context.dictionary, messages, beeper)
    , m_duel(clock, m_context.dictionary, messages, beeper)
{
    m_windows.mainWindow = new MainWindow;
    m_windows.trainingBoard = createChild<TrainingBoard>(m_windows, m_trainingRun);
    m_windows.titleWindow = createChild<TitleWindow>(m_windows);
    m_windows.duelBoard = createChild<DuelBoard>(m_windows, m_duel);
    m_windows.trainingScores = createChild<TrainingScoreTable>(m_windows, m_context);
    m_windows.duelScores = createChild<DuelScoreTable>(m_windows, m_context);
    m_windows.duelNamesDialog = new DuelNamesDialog;
    m_windows.languageDialog = new LanguageDialog;
    m_windows.playerNameDialog = new PlayerNameDialog;
    m_windows.lookUpWindow = new LookUpWindow;
    m_windows.wordInsertionWindow = new WordInsertionWindow;
    // The top-level windows stand over the main window, as its dialogs.
    for (QWidget *window : dialogsOf(m_windows))
        setOwnerWindow(window, m_windows.mainWindow);

    m_trainingAccess = std::make_unique<BoardDictionaryAccess>(
        m_context.dictionary, messages, m_windows.lookUpWindow, m_windows.wordInsertionWindow,
        m_windows.trainingBoard);
    m_trainingRun.setDictionaryAccess(m_trainingAccess.get());
    m_duelAccess = std::make_unique<BoardDictionaryAccess>(
        m_context.dictionary, messages, m_windows.lookUpWindow, m_windows.wordInsertionWindow,
        m_windows.duelBoard);
    m_duel.setDictionaryAccess(m_duelAccess.get());
    m_controller = std::make_unique<ShellController>(m_context, m_windows, m_trainingRun, m_duel);
    // While a write waits for another program's lock, the windows go on
    // being painted and the clocks ticking; no key or click is taken.
    setLockWaitHandler([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
}

Game::~Game()
{
    setLockWaitHandler({});
    // The controller first, then the top-level windows in reverse order of
    // creation, then the main window with its children.
    m_controller.reset();
    // The language chosen lasts as long as the game.
    removeTranslation();
    const std::array<QWidget *, 5> dialogs = dialogsOf(m_windows);
    std::for_each(dialogs.rbegin(), dialogs.rend(), [](QWidget *window) { delete window; });
    delete m_windows.mainWindow;
    m_windows = {};
}

void Game::show()
{
    m_windows.mainWindow->show();
}

int runGame(QApplication &app, const std::function<void(Windows &)> &beforeShow)
{
    QApplication::setApplicationName(QStringLiteral("ULTRAZORMI"));
    // The name of the installed desktop entry, less ".desktop": on Wayland
    // it is the windows' app_id, by which the shell matches them to the
    // entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ultrazormi.Ultrazormi"));
    const QScreen *screen = QGuiApplication::primaryScreen();
    QApplication::setWindowIcon(programIcon(screen ? screen->devicePixelRatio() : 1.0));

    SteadyClock clock;
    QRandomGenerator random(
        static_cast<quint32>(std::chrono::steady_clock::now().time_since_epoch().count()));
    QtMessages messages;
    QtBeeper beeper;

    Game game(clock, random, messages, beeper);
    messages.setParent(game.windows().mainWindow);
    // The options remembered from the last start; each change of the menu is
    // remembered at once.
    RememberedOptions options(messages);
    game.controller().setOptions(options.load());
    QObject::connect(&game.controller(), &ShellController::optionsChanged, &game.controller(),
                     [&options](const PlayOptions &changed) { options.save(changed); });
    if (beforeShow)
        beforeShow(game.windows());
    game.show();
    return app.exec();
}

int showStartFailure(const QString &why)
{
    QApplication::setApplicationName(QStringLiteral("ULTRAZORMI"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ultrazormi.Ultrazormi"));
    const QScreen *screen = QGuiApplication::primaryScreen();
    QApplication::setWindowIcon(programIcon(screen ? screen->devicePixelRatio() : 1.0));
    QMessageBox box(
        QMessageBox::Critical, QStringLiteral("ULTRAZORMI"),
        QCoreApplication::translate("uz::Game",
                                    "ULTRAZORMI ne peut pas démarrer : son dossier de jeu "
                                    "n'a pas pu être préparé."),
        QMessageBox::Ok);
    box.setInformativeText(why);
    box.exec();
    return 1;
}

} // namespace uz
