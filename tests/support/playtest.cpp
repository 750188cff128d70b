/*
 * Gives each test function a game of its own, built in init() and deleted in cleanup(), and
 * answers real message boxes by polling for them from a timer.
 */
#include "playtest.h"

#include "core/common/datafile.h"
#include "core/dictionary/wordlists.h"
#include "play/gamecontext.h"
#include "support/boxkeys.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

namespace uz::test {

void PlayTest::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void PlayTest::init()
{
    m_play = new PlayFixture;
}

void PlayTest::cleanup()
{
    delete m_play;
    m_play = nullptr;
}

void PlayTest::playWith(Messages *boxes)
{
    // The old game goes before the new one is built, so references taken earlier from messages()
    // or context() no longer hold.
    delete m_play;
    m_play = new PlayFixture(boxes);
}

GameContext &PlayTest::context()
{
    return m_play->shell.context();
}

QList<ScoreRecord> PlayTest::scores(GameMode mode)
{
    return readScoreFile(scoreFilePath(m_play->shell.directory(), mode, context().language()));
}

void PlayTest::removeWordLists()
{
    for (const WordListFile &list : wordListFiles())
        QFile::remove(dataFilePath(m_play->shell.directory(), QLatin1String(list.fileName)));
}

// Call it before the box opens, as a modal box blocks its caller; texts must outlive the wait.
void enterInNextBox(QStringList &texts, std::function<void()> whileOpen)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &texts, whileOpen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped first, so that an event loop run by whileOpen cannot pick up the same box again.
        poll->stop();
        poll->deleteLater();
        texts << box->text();
        if (whileOpen)
            whileOpen();
        pressUntilClosed(box, Qt::Key_Return);
    });
    poll->start(10);
}

} // namespace uz::test
