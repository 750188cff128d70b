/*
 * Plays the whole game from a test through its menu actions, name dialogs and typed proposals.
 * start() comes before the rest, since it writes the word lists and brings up the windows they
 * reach through the shell. Ticks are delivered by hand, each followed by the calls it queued.
 */
#include "playfixture.h"

#include "core/common/datafile.h"
#include "core/common/fileerror.h"
#include "core/dictionary/codec.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/wordlists.h"
#include "play/duel.h"
#include "play/trainingrun.h"
#include "ui/duel/duelboard.h"
#include "ui/kit/childform.h"
#include "ui/shell/duelnamesdialog.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/playernamedialog.h"
#include "ui/training/trainingboard.h"

#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace uz::test {

// Blocks the caller in a local event loop, as a modal box would: with ticks at 3, the third
// timeout quits the loop and 3 is logged.
void TickingMessages::stayOpen(const QString &text)
{
    texts << text;
    if (ticks <= 0 || !timer) {
        ticksInBox << 0;
        return;
    }
    QEventLoop loop;
    int seen = 0;
    // With loop as context object, the connection cannot outlive the locals the lambda captures by
    // reference.
    const QMetaObject::Connection tick = QObject::connect(timer, &QTimer::timeout, &loop, [&] {
        ++seen;
        if (onTick)
            onTick();
        if (seen >= ticks)
            loop.quit();
    });
    // If the timer is stopped while the box is open, this limit ends the loop, and the count
    // logged stays below ticks.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(tick);
    ticksInBox << seen;
}

void TickingMessages::information(const QString &text)
{
    stayOpen(text);
}

bool TickingMessages::confirm(const QString &text)
{
    stayOpen(QStringLiteral("? ") + text);
    return true;
}

void TickingMessages::showError(const FileError &error)
{
    stayOpen(QStringLiteral("! ") + error.text());
}

void TickingMessages::tickIn(QTimer &ticking, int boxTicks)
{
    texts.clear();
    ticksInBox.clear();
    // This does not start a stopped timer: ticking must be running when a box opens.
    ticking.setInterval(20);
    timer = &ticking;
    ticks = boxTicks;
}

PlayFixture::PlayFixture(Messages *boxes)
    : shell(boxes ? boxes : &messages)
{
}

bool PlayFixture::start(bool english)
{
    writeFixtureLists(shell.directory());
    return shell.startIn(english);
}

void PlayFixture::startTraining(const QString &name, int wordLength)
{
    MainWindow &main = *shell.windows().mainWindow;
    QAction *lengths[] = {main.fiveLettersAction, main.sixLettersAction, main.sevenLettersAction};
    // wordLength must be 5, 6 or 7: 7 - 5 = 2 picks the last action, and other values index
    // outside the array.
    lengths[wordLength - 5]->trigger();
    main.newTrainingAction->trigger();
    shell.windows().playerNameDialog->nameEdit->setText(name);
    shell.windows().playerNameDialog->okButton->click();
}

void PlayFixture::startDuel(const QString &first, const QString &second, int wordLength)
{
    MainWindow &main = *shell.windows().mainWindow;
    QAction *lengths[] = {main.fiveLettersAction, main.sixLettersAction, main.sevenLettersAction};
    lengths[wordLength - 5]->trigger();
    main.newDuelAction->trigger();
    shell.windows().duelNamesDialog->nameEdit1->setText(first);
    shell.windows().duelNamesDialog->nameEdit2->setText(second);
    shell.windows().duelNamesDialog->okButton->click();
}

TrainingBoard &PlayFixture::training()
{
    return *shell.windows().trainingBoard;
}

DuelBoard &PlayFixture::duel()
{
    return *shell.windows().duelBoard;
}

TrainingRun &PlayFixture::trainingRun()
{
    return shell.game().trainingRun();
}

Duel &PlayFixture::duelGame()
{
    return shell.game().duel();
}

// Hidden children count as maximised too, so a second maximised one gives false even when child is
// on top. front ends as the last visible ChildForm in stacking order.
bool PlayFixture::onlyChildInFront(QWidget *child)
{
    // The frame's stack: the last child is drawn on top.
    const ChildFrame *frame = shell.windows().mainWindow->childFrame();
    int maximised = 0;
    const ChildForm *front = nullptr;
    for (const QObject *object : frame->children()) {
        const auto *window = qobject_cast<const ChildForm *>(object);
        if (!window)
            continue;
        maximised += window->isMaximizedState();
        if (window->isVisible())
            front = window;
    }
    return maximised == 1 && front == child && child->isEnabled();
}

// Does not move the clock: call advance() first when the tick should see time pass.
void PlayFixture::trainingTick()
{
    trainingRun().tick();
    runQueuedCalls(&trainingRun());
}

void PlayFixture::duelTick()
{
    duelGame().tick();
    runQueuedCalls(&duelGame());
}

void PlayFixture::propose(QLineEdit *edit, const QString &text)
{
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

QStringList PlayFixture::listWords(const QString &fileName) const
{
    QStringList words;
    // Repeats are kept: for TASSE, writeList() wrote 128 / 7 + 1 = 19 copies ahead of the other
    // words.
    for (const QString &line : readWordListLines(dataFilePath(shell.directory(), fileName)))
        words << decodedWord(line);
    return words;
}

} // namespace uz::test
