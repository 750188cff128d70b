/*
 * Builds the program's windows, links them and runs the event loop. Every window receives the same
 * context and the same Windows table, through which the windows reach one another. The table holds
 * plain pointers: Game owns the top-level windows, and the main window owns the child forms.
 */
#include "shell/game.h"

#include "common/clock.h"
#include "shell/pictures.h"
#include "shell/services.h"

#include "duel/tpartie.h"
#include "scores/ui/ttablescores.h"
#include "shell/picturewindows.h"
#include "shell/tentete.h"
#include "shell/tnomj.h"
#include "shell/tnomj12.h"
#include "shell/tultrazormi.h"
#include "shell/tversion.h"
#include "training/tentrainement.h"

#include <QApplication>
#include <QIcon>
#include <QRandomGenerator>
#include <chrono>

namespace uz {

namespace {

template<typename Form>
Form *createChild(GameContext &context, Windows &windows)
{
    // No owner is kept here: the form goes to the main window, which must therefore exist already.
    auto *form = new Form(context, windows);
    windows.ultrazormi->addChild(form);
    return form;
}

} // namespace

Game::Game(const Clock &clock, QRandomGenerator &random, Messages &messages, Beeper &beeper)
    : m_context(clock, random, messages, beeper)
{
    // The main window is built and entered in the table first because createChild reads it from
    // there. The table fills up step by step, so a window's constructor can't count on the entries
    // of windows created after it.
    m_ultrazormi = std::make_unique<TULTRAZORMI>(m_context, m_windows);
    m_windows.ultrazormi = m_ultrazormi.get();
    m_windows.entrainement = createChild<Tentrainement>(m_context, m_windows);
    m_windows.entete = createChild<Tentete>(m_context, m_windows);
    m_windows.partie = createChild<Tpartie>(m_context, m_windows);
    m_windows.tableScores = createChild<Ttable_scores>(m_context, m_windows);
    m_windows.tableScoresPartie = createChild<Ttable_scores_partie>(m_context, m_windows);
    m_nomJ12 = std::make_unique<Tnom_j12>(m_context, m_windows);
    m_windows.nomJ12 = m_nomJ12.get();
    m_version = std::make_unique<Tversion>(m_context, m_windows);
    m_windows.version = m_version.get();
    m_nomJ = std::make_unique<Tnom_j>(m_context, m_windows);
    m_windows.nomJ = m_nomJ.get();
    m_reflexion = std::make_unique<TReflexion>(m_context, m_windows);
    m_windows.reflexion = m_reflexion.get();
    m_ajoutdic = std::make_unique<Tajoutdic>(m_context, m_windows);
    m_windows.ajoutdic = m_ajoutdic.get();
}

Game::~Game()
{
    // Top-level windows first, in reverse order of creation, then the main
    // window with its children.
    m_ajoutdic.reset();
    m_reflexion.reset();
    m_nomJ.reset();
    m_version.reset();
    m_nomJ12.reset();
    m_ultrazormi.reset();
}

void Game::show()
{
    m_ultrazormi->show();
}

int runGame(QApplication &app, const std::function<void(Windows &)> &beforeShow)
{
    QApplication::setApplicationName(QStringLiteral("ULTRAZORMI"));
    QApplication::setWindowIcon(programIcon());

    SteadyClock clock;
    // The seed is the steady clock's reading cut to 32 bits, so the words drawn vary from one
    // launch to another.
    QRandomGenerator random(static_cast<quint32>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    QtMessages messages;
    QtBeeper beeper;

    // Declared after the objects passed to it, so it is destroyed before them.
    Game game(clock, random, messages, beeper);
    messages.setParent(game.windows().ultrazormi);
    // The address is passed, not the value, so a language chosen later can still reach the message
    // boxes.
    messages.setEnglishMode(&game.context().englishMode);
    // An empty function is skipped, since calling it would throw.
    if (beforeShow)
        beforeShow(game.windows());
    game.show();
    return app.exec();
}

} // namespace uz
