#include "playfixture.h"

#include "common/fileerror.h"
#include "dictionary/codec.h"
#include "dictionary/dictionary.h"
#include "dictionary/wordlists.h"
#include "duel/tpartie.h"
#include "shell/tnomj.h"
#include "shell/tnomj12.h"
#include "shell/tultrazormi.h"
#include "training/tentrainement.h"

#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace uz::test {

void ScriptedMessages::open(Kind kind, const QString &text)
{
    // Recorded before the callback runs, so whileOpen finds this box as the last of boxes.
    boxes.append({kind, text});
    if (whileOpen)
        whileOpen(boxes.last());
}

void ScriptedMessages::information(const QString &text)
{
    open(Kind::Information, text);
}

bool ScriptedMessages::confirm(const QString &text)
{
    // Opened before the answer is taken, so whileOpen can still supply one. With no answers left,
    // the reply is yes.
    open(Kind::Question, text);
    return answers.isEmpty() ? true : answers.takeFirst();
}

void ScriptedMessages::showError(const FileError &error)
{
    open(Kind::Error, error.text());
}

QStringList ScriptedMessages::log() const
{
    QStringList texts;
    for (const Box &box : boxes) {
        const QString prefix = box.kind == Kind::Question ? QStringLiteral("? ")
            : box.kind == Kind::Error                      ? QStringLiteral("! ")
                                                           : QString();
        texts << prefix + box.text;
    }
    return texts;
}

// Holds the box open in a nested event loop until the timer has fired the wanted number of times.
// texts gets its entry on opening, ticksInBox on closing; without ticks or a timer the box closes
// at once with 0.
void TickingMessages::stayOpen(const QString &text)
{
    texts << text;
    if (ticks <= 0 || !timer) {
        ticksInBox << 0;
        return;
    }
    QEventLoop loop;
    int seen = 0;
    const QMetaObject::Connection tick = QObject::connect(timer, &QTimer::timeout, &loop, [&] {
        ++seen;
        if (onTick)
            onTick();
        if (seen >= ticks)
            loop.quit();
    });
    // Ends the wait after five seconds if the timer stops firing, so the test fails on its count
    // and does not hang.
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

// Both the hidden word and the others begin with T, so the first letter shown fits them all.
// Lengths other than 6 and 7 get the five-letter set.
FixtureWords fixtureWords(int wordLength)
{
    switch (wordLength) {
    case 6:
        return {QStringLiteral("TOMATE"), {QStringLiteral("TALENT"), QStringLiteral("TOMBER")}};
    case 7:
        return {QStringLiteral("TABLEAU"), {QStringLiteral("TAILLER"), QStringLiteral("TONNEAU")}};
    default:
        return {QStringLiteral("TASSE"),
                {QStringLiteral("TARTE"), QStringLiteral("TESTS"), QStringLiteral("TOTEM"),
                 QStringLiteral("TIGRE"), QStringLiteral("TAPIS")}};
    }
}

namespace {

// The hidden word on every line the draw can reach (the whole 128-byte
// blocks), then the other words, which the draw never reaches.
void writeList(const QString &path, const FixtureWords &words)
{
    const int lineBytes = words.hidden.size() + 2;
    // Enough copies to cover one block: for five letters 128 / 7 + 1 = 19 lines, or 133 bytes. The
    // five other words bring it to 168, still one block, of which the draw reaches 128 / 7 = 18
    // lines. Enough further words to fill a second block would become drawable, which the
    // assertion below catches in debug builds.
    const int copies = 128 / lineBytes + 1;
    QByteArray content;
    for (int i = 0; i < copies; ++i)
        content += encodedWord(words.hidden).toLatin1() + "\r\n";
    for (const QString &word : words.others)
        content += encodedWord(word).toLatin1() + "\r\n";
    Q_ASSERT(drawableLineCount(content.size(), words.hidden.size()) <= copies);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the fixture list %s", qPrintable(path));
}

} // namespace

PlayFixture::PlayFixture(Messages *boxes)
    : shell(boxes ? boxes : &messages)
{
}

bool PlayFixture::start(bool english)
{
    // The same hidden word goes into each list of a given length, so it does not matter which of
    // them the draw picks.
    for (const WordListFile &list : wordListFiles())
        writeList(dataFilePath(shell.directory(), QLatin1String(list.fileName)),
                  fixtureWords(list.wordLength));
    return shell.startIn(english);
}

void PlayFixture::startTraining(const QString &name, int wordLength)
{
    TULTRAZORMI &main = *shell.windows().ultrazormi;
    QAction *lengths[] = {main.N5lettres1, main.N6lettres1, main.N7lettres1};
    // wordLength must be 5, 6 or 7, since it indexes the three actions unchecked. The length is
    // chosen before the game is opened.
    lengths[wordLength - 5]->trigger();
    main.Entrainementjeu->trigger();
    shell.windows().nomJ->nom->setText(name);
    shell.windows().nomJ->BitBtn1->click();
}

void PlayFixture::startDuel(const QString &first, const QString &second, int wordLength)
{
    TULTRAZORMI &main = *shell.windows().ultrazormi;
    QAction *lengths[] = {main.N5lettres1, main.N6lettres1, main.N7lettres1};
    lengths[wordLength - 5]->trigger();
    main.Nouvellepartie->trigger();
    shell.windows().nomJ12->nom1->setText(first);
    shell.windows().nomJ12->nom2->setText(second);
    shell.windows().nomJ12->BitBtn1->click();
}

Tentrainement &PlayFixture::training()
{
    return *shell.windows().entrainement;
}

Tpartie &PlayFixture::duel()
{
    return *shell.windows().partie;
}

bool PlayFixture::onlyChildInFront(QWidget *child)
{
    const QList<QMdiSubWindow *> stack =
        shell.windows().ultrazormi->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    int maximised = 0;
    for (const QMdiSubWindow *window : stack)
        maximised += window->isMaximized();
    // StackingOrder puts the topmost window last. A second maximised window fails the check even
    // when it lies behind the child.
    return maximised == 1 && !stack.isEmpty() && stack.constLast() == child && child->isEnabled();
}

void PlayFixture::trainingTick()
{
    training().minuterieTimer();
    runQueuedCalls(&training());
}

void PlayFixture::duelTick()
{
    duel().tempsTimer();
    runQueuedCalls(&duel());
}

// Delivers only queued calls waiting for this receiver; its other events and other objects' calls
// stay in the queue.
void runQueuedCalls(QObject *receiver)
{
    QCoreApplication::sendPostedEvents(receiver, QEvent::MetaCall);
}

void PlayFixture::propose(QLineEdit *edit, const QString &text)
{
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

QStringList PlayFixture::listWords(const QString &fileName) const
{
    QStringList words;
    for (const QString &line : readWordListLines(dataFilePath(shell.directory(), fileName)))
        words << decodedWord(line);
    return words;
}

void emitTimeout(QTimer *timer)
{
    // timeout() is a private signal: only the meta-object system may emit it
    // from outside the timer.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    // The queued calls flushed are those of the timer's parent. A timer without one would pass
    // null, which flushes the queued calls of all objects.
    runQueuedCalls(timer->parent());
}

} // namespace uz::test

namespace uz::test {

void fireDeadline(QTimer *timer)
{
    // Stopped first, as a single-shot timer is when it fires, so the real timeout cannot follow
    // the emitted one.
    timer->stop();
    emitTimeout(timer);
}

} // namespace uz::test
